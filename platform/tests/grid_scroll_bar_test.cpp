// The grid's scroll bars: drawn with the groove kept from the paint before,
// they look exactly as the program's style draws them, in every state and
// after any change of size, palette or direction, and a scroll repaints
// them without handing any drawing to Qt's pool of threads.

#include "grid/flex_grid.h"
#include "grid/scroll_bar_groove_cache.h"
#include "grid_test_support.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using veltra::grid::FlexGrid;
using veltra::grid::ScrollBarGrooveCache;

// The bar as the style draws it into an image of the bar's size.
QImage drawn(const QStyle& style, const QStyleOptionSlider& option) {
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    // Both images start from the same opaque magenta, so a pixel that one drawing leaves
    // unpainted, or blends differently with what lies beneath, shows up as a difference.
    image.fill(Qt::magenta);
    QPainter p(&image);
    style.drawComplexControl(QStyle::CC_ScrollBar, &option, &p);
    return image;
}

// An empty grid of that many rows, shown at that height.
std::unique_ptr<FlexGrid> shownEmptyGrid(int rows, int height) {
    auto g = std::make_unique<FlexGrid>();
    g->resize(420, height);
    g->setRows(rows);
    g->setCols(4);
    g->show();
    // Lets the pending show and layout events run, so that the scroll bars have their size and
    // range before a test reads them.
    QApplication::processEvents();
    return g;
}

// One look of a bar to compare. The state leaves out State_Horizontal, which the loop adds from
// the orientation.
struct BarCase {
    const char* name;
    Qt::Orientation orientation;
    Qt::LayoutDirection direction;
    QSize size;
    QStyle::State state;
    QStyle::SubControls active;
    QColor button; // the palette's button and window colours; none keeps the style's
};

TEST(GridScrollBar, DrawsTheSamePixelsAsTheStyleInEveryStateBothTheFirstTimeAndFromTheKeptGroove) {
    // The reference is a separate instance of the same style, so nothing the cache keeps can reach
    // the expected image.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(fusion);
    ScrollBarGrooveCache cached(QStringLiteral("Fusion"));
    const QStyle::State on = QStyle::State_Enabled | QStyle::State_Active;
    const BarCase cases[] = {
        {"vertical", Qt::Vertical, Qt::LeftToRight, {17, 420}, on, QStyle::SC_None, {}},
        {"vertical, right to left", Qt::Vertical, Qt::RightToLeft, {17, 420}, on, QStyle::SC_None, {}},
        {"horizontal", Qt::Horizontal, Qt::LeftToRight, {640, 17}, on, QStyle::SC_None, {}},
        {"horizontal, right to left", Qt::Horizontal, Qt::RightToLeft, {640, 17}, on, QStyle::SC_None, {}},
        {"slider under the mouse", Qt::Vertical, Qt::LeftToRight, {17, 420}, on | QStyle::State_MouseOver,
         QStyle::SC_ScrollBarSlider, {}},
        {"slider pressed", Qt::Vertical, Qt::LeftToRight, {17, 420}, on | QStyle::State_Sunken,
         QStyle::SC_ScrollBarSlider, {}},
        {"down button pressed", Qt::Vertical, Qt::LeftToRight, {17, 420}, on | QStyle::State_Sunken,
         QStyle::SC_ScrollBarAddLine, {}},
        {"disabled", Qt::Vertical, Qt::LeftToRight, {17, 420}, QStyle::State_None, QStyle::SC_None, {}},
        {"inactive window", Qt::Vertical, Qt::LeftToRight, {17, 420}, QStyle::State_Enabled, QStyle::SC_None, {}},
        {"dark palette", Qt::Vertical, Qt::LeftToRight, {17, 420}, on, QStyle::SC_None, QColor(40, 40, 48)},
        {"half transparent palette", Qt::Horizontal, Qt::LeftToRight, {300, 17}, on, QStyle::SC_None,
         QColor(200, 120, 60, 128)},
        {"wider and shorter", Qt::Vertical, Qt::LeftToRight, {23, 120}, on, QStyle::SC_None, {}},
    };
    // One cache serves all the cases, so a groove kept from one case must not show up in a later
    // one that differs in size, state or palette.
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        QStyleOptionSlider option;
        option.rect = QRect(QPoint(0, 0), c.size);
        option.orientation = c.orientation;
        option.direction = c.direction;
        option.state = c.state | (c.orientation == Qt::Horizontal ? QStyle::State_Horizontal : QStyle::State_None);
        option.activeSubControls = c.active;
        option.subControls = QStyle::SC_All;
        option.palette = fusion->standardPalette();
        // A default QColor is invalid, so cases with {} keep the standard palette. Otherwise the
        // window colour is the button colour with its brightness divided by 1.2.
        if (c.button.isValid()) {
            option.palette.setColor(QPalette::Button, c.button);
            option.palette.setColor(QPalette::Window, c.button.darker(120));
        }
        // Enabled is checked first because State_None lacks both flags: the disabled case must get
        // the Disabled colours, not the Inactive ones.
        if (!(c.state & QStyle::State_Enabled))
            option.palette.setCurrentColorGroup(QPalette::Disabled);
        else if (!(c.state & QStyle::State_Active))
            option.palette.setCurrentColorGroup(QPalette::Inactive);
        option.minimum = 0;
        option.maximum = 1000;
        option.pageStep = 40;
        // The slider stands at the start, part of the way along and at the end. Only its position
        // changes between these draws, so the later ones can use the groove kept from the first.
        for (int value : {0, 430, 1000}) {
            option.sliderPosition = option.sliderValue = value;
            const QImage expected = drawn(*fusion, option);
            EXPECT_EQ(drawn(cached, option), expected) << "at " << value;
        }
    }
}

TEST(GridScrollBar, AGridsBarLooksAsAPlainBarOfTheStyleThroughResizesPaletteChangesAndDirection) {
    const auto grid = shownEmptyGrid(5000, 460);
    FlexGrid& g = *grid;
    QScrollBar* bar = veltra::testing::gridScrollBar(g, Qt::Vertical);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(bar->isVisible());
    ASSERT_GT(bar->maximum(), 0);

    // The same bar without the grid's style, beside it.
    std::unique_ptr<QStyle> plainStyle(QStyleFactory::create(QApplication::style()->name()));
    // A child of the grid, but not shown; grab() renders it all the same. It is declared after its
    // style and so destroyed before it, which matters because setStyle() does not take ownership.
    QScrollBar plain(Qt::Vertical, &g);
    plain.setStyle(plainStyle.get());
    plain.setGeometry(0, 0, bar->width(), bar->height());
    // Copies everything that affects the look from the grid's bar to the plain one, then compares
    // twice, so that a repaint with nothing changed is checked too.
    auto expectSameLook = [&](const char* when) {
        // The range goes before the value, since setValue() clamps to the current range: with a
        // new bar's 0 to 99, a value of 2500 would end up as 99.
        plain.setRange(bar->minimum(), bar->maximum());
        plain.setPageStep(bar->pageStep());
        plain.setValue(bar->value());
        plain.resize(bar->size());
        plain.setPalette(bar->palette());
        plain.setLayoutDirection(bar->layoutDirection());
        plain.setEnabled(bar->isEnabled());
        const QImage expected = plain.grab().toImage();
        EXPECT_EQ(bar->grab().toImage(), expected) << when;
        EXPECT_EQ(bar->grab().toImage(), expected) << when << ", drawn again";
    };
    expectSameLook("shown");
    g.setTopRow(2500);
    expectSameLook("scrolled");
    g.resize(420, 300);
    QApplication::processEvents();
    expectSameLook("made shorter");
    QPalette red = bar->palette();
    red.setColor(QPalette::Button, QColor(220, 60, 60));
    bar->setPalette(red);
    expectSameLook("in another palette");
    g.setLayoutDirection(Qt::RightToLeft);
    QApplication::processEvents();
    expectSameLook("right to left");
    g.setEnabled(false);
    expectSameLook("disabled");
    // Takes this bar, which lives on the stack, out of the grid's children, since a parent deletes
    // the children it still has.
    plain.setParent(nullptr);
}

// Holds the only thread of Qt's pool until released, or until a bound has
// passed: then it lets go by itself and says so.
class PoolHold {
public:
    // Remembers the thread limit before lowering it to one, then fills that one thread with a job
    // that sleeps on the condition.
    PoolHold() : pool_(*QThreadPool::globalInstance()), threads_(pool_.maxThreadCount()) {
        pool_.setMaxThreadCount(1);
        pool_.start([this] {
            std::unique_lock<std::mutex> lock(mutex_);
            // wait_for() gives false only if ten seconds pass with released_ still unset. A
            // release made before the job starts waiting is not lost, because the predicate is
            // checked first.
            if (!cv_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; }))
                lapsed_ = true;
        });
    }
    // The job uses this object's members, so it must have finished before they go. The old thread
    // limit comes back last, also when a test returns early.
    ~PoolHold() {
        release();
        pool_.waitForDone();
        pool_.setMaxThreadCount(threads_);
    }
    // Whether the hold had to end by itself.
    bool release() {
        {
            // The lock ends with this block: the job needs the mutex to wake up, so holding it
            // through waitForDone() would deadlock.
            std::lock_guard<std::mutex> lock(mutex_);
            released_ = true;
        }
        cv_.notify_all();
        pool_.waitForDone();
        // Read without the lock, as the job has ended by now. A second call, such as the
        // destructor's, gives the same answer.
        return lapsed_;
    }

private:
    QThreadPool& pool_;
    const int threads_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool released_ = false;
    bool lapsed_ = false;
};

// With the pool's one thread held, a repaint that gave the pool work and waited for it could go on
// only once the hold lapsed, and release() would then return true. The test thus tells by that
// flag, not by measuring time.
TEST(GridScrollBar, AScrollRepaintsTheTallBarWithoutWaitingForQtsPoolOfThreads) {
    const auto grid = shownEmptyGrid(100000, 700);
    FlexGrid& g = *grid;
    QScrollBar* bar = veltra::testing::gridScrollBar(g, Qt::Vertical);
    ASSERT_TRUE(bar);
    ASSERT_GT(bar->height(), 400); // tall enough that the style's fill is cut into jobs
    const QImage atTop = bar->grab().toImage(); // the first paint of this size keeps the groove

    QImage scrolled;
    // The hold begins only after the first grab, because painting the groove for the first time
    // may use the pool. The scroll and the repaint after it both fall within the hold.
    PoolHold hold;
    g.setTopRow(40000);
    scrolled = bar->grab().toImage();
    EXPECT_FALSE(hold.release()) << "the bar's repaint waited for the pool until the hold lapsed";
    EXPECT_FALSE(scrolled.isNull());
    // Guards against passing for the wrong reason: a bar that was not repainted at all would not
    // wait for the pool either.
    EXPECT_NE(scrolled, atTop) << "the slider was not drawn where the scroll took it";
}

} // namespace
