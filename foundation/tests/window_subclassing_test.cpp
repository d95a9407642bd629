/*
 * Tests how subscribers take part in chosen messages of a window, and how a pair of scroll bars
 * turns such messages into values and signals. A widget is known by a number, its handle; a
 * message sent to that handle passes through the attached subscribers and, depending on their
 * responses, the window's own procedure. The first fixture logs these calls in one list, so that
 * their order can be compared as well as the result. The second sends scroll requests or works the
 * bars directly, and logs each signal with the value at that moment. Subscribers and bars have to
 * leave a window while it still exists, which sets the order of the clean-up.
 */
#include "GSubclass.h"
#include "ISubclass.h"
#include "MSubclass.h"
#include "cScrollBars.h"
#include "foundation_test_support.h"
#include "vb/vb_values.h"
#include "window_messages/window_messages.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWidget>

#include <memory>

namespace veltra {
namespace {

using winmsg::WM_HSCROLL;
using winmsg::WM_VSCROLL;

// A subscriber that writes down when it is called and answers as set.
class Listener : public ISubclass {
public:
    // The list belongs to the test and is only pointed to. Sharing it with the window's own
    // procedure is what puts all calls in one sequence.
    Listener(QStringList* log, QString name, int32_t response, int32_t answer = 0)
        : log_(log), name_(std::move(name)), response_(response), answer_(answer) {}
    // This response decides whether the previous procedure runs before the subscribers, after them
    // or not at all; WindowProc's return value is a separate matter.
    int32_t MsgResponse() const override { return response_; }
    void setMsgResponse(int32_t r) override { response_ = r; }
    int32_t WindowProc(int32_t, int32_t, int32_t, int32_t) override {
        // The number comes from CurrentMessage() and not from the parameter, so the log also
        // proves that it is set while a subscriber runs.
        log_->append(name_ + QStringLiteral(":%1").arg(CurrentMessage()));
        return answer_;
    }

private:
    QStringList* log_;
    QString name_;
    int32_t response_;
    int32_t answer_;
};

class WindowSubclassingTest : public testing::FoundationTest {
protected:
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    int32_t hWnd = 0;
    QStringList log;

    void SetUp() override {
        FoundationTest::SetUp();
        hWnd = winmsg::handleOf(window.get());
        // The window's own procedure: written down, answering 7.
        winmsg::setProcedure(hWnd, [this](int32_t, int32_t msg, int32_t, int32_t) {
            log.append(QStringLiteral("own:%1").arg(msg));
            // No listener answers 7, so a result of 7 shows that this procedure had the last word.
            return 7;
        });
    }

    QStringList subscriptionProperties() const {
        QStringList names;
        for (const QByteArray& n : window->dynamicPropertyNames())
            names << QString::fromLatin1(n);
        // Sorted, so that the expected lists don't depend on the order in which the properties
        // were added.
        names.sort();
        return names;
    }

    // Runs the call and gives its error number less vbObjectError, which is the form of the ee
    // constants, or 0 if nothing was raised. The source is filled in only when there is an error;
    // exceptions of other types pass through.
    static int errorOf(const std::function<void()>& call, QString* source = nullptr) {
        try {
            call();
        } catch (const vb::VbError& e) {
            if (source)
                *source = e.source();
            return e.number() - vbObjectError;
        }
        return 0;
    }
};

TEST_F(WindowSubclassingTest, SubscribersAndThePreviousProcedureRunInTheOrderTheirAnswersAsk) {
    // The last procedure to run gives the result. In the first row the window's procedure has
    // already run before A, so B's wish to have it afterwards is not met a second time and B's 2
    // stands. In the second it runs after B and its 7 replaces the 2. In the third A's 1 is
    // replaced by B's 2.
    const struct {
        const char* what;
        int32_t first, last;
        QStringList order;
        int32_t result;
    } cases[] = {
        {"first answers 2, last 1: the previous procedure runs once, first", emrPreprocess, emrPostProcess,
         {"own:277", "A:277", "B:277"}, 2},
        {"last answers 1: the previous procedure runs after it and gives the result", 0, emrPostProcess,
         {"A:277", "B:277", "own:277"}, 7},
        {"neither asks: the previous procedure does not run", 0, 0, {"A:277", "B:277"}, 2},
    };
    for (const auto& c : cases) {
        log.clear();
        Listener a(&log, QStringLiteral("A"), c.first, 1);
        Listener b(&log, QStringLiteral("B"), c.last, 2);
        // Subscribers are called in the order they were attached, so A has to come before B here.
        AttachMessage(&a, hWnd, WM_VSCROLL);
        AttachMessage(&b, hWnd, WM_VSCROLL);
        EXPECT_EQ(winmsg::sendMessage(hWnd, WM_VSCROLL, 0, 0), c.result) << c.what;
        EXPECT_EQ(log, c.order) << c.what;
        // Another message of the window goes only to its own procedure.
        log.clear();
        EXPECT_EQ(winmsg::sendMessage(hWnd, WM_HSCROLL, 0, 0), 7);
        EXPECT_EQ(log, QStringList{"own:276"}) << c.what;
        // Both listeners end with this round of the loop, so they must leave before the window
        // could call them again, and the next row needs a window without subscribers.
        DetachMessage(&a, hWnd, WM_VSCROLL);
        DetachMessage(&b, hWnd, WM_VSCROLL);
    }
}

TEST_F(WindowSubclassingTest, TheSubscriptionsAreNamedPropertiesOfTheWindowAndGoWithTheLast) {
    Listener a(&log, QStringLiteral("A"), emrPostProcess);
    Listener b(&log, QStringLiteral("B"), emrPostProcess);
    const QString h = QString::number(hWnd);
    AttachMessage(&a, hWnd, WM_VSCROLL);
    AttachMessage(&b, hWnd, WM_VSCROLL);
    // The names after #277# number the subscribers of message 277 from 1, and the property C with
    // the handle counts the window's subscriptions, 2 here. The list is written in sorted order.
    EXPECT_EQ(subscriptionProperties(),
              (QStringList{h, h + "#277#1", h + "#277#2", h + "#277C", "C" + h}));
    EXPECT_EQ(window->property(("C" + h).toLatin1()).toInt(), 2);

    // The first leaves: the second moves up.
    DetachMessage(&a, hWnd, WM_VSCROLL);
    EXPECT_EQ(subscriptionProperties(), (QStringList{h, h + "#277#1", h + "#277C", "C" + h}));
    log.clear();
    // The property names would look the same if A had stayed and B had gone; only a message shows
    // who holds number 1 now.
    winmsg::sendMessage(hWnd, WM_VSCROLL, 0, 0);
    EXPECT_EQ(log, (QStringList{"B:277", "own:277"}));

    DetachMessage(&b, hWnd, WM_VSCROLL);
    EXPECT_TRUE(subscriptionProperties().isEmpty());
    log.clear();
    EXPECT_EQ(winmsg::sendMessage(hWnd, WM_VSCROLL, 0, 0), 7) << "the window's own procedure is back";
    EXPECT_EQ(log, QStringList{"own:277"});

    // Leaving a window without subscriptions changes nothing.
    DetachMessage(&b, hWnd, WM_VSCROLL);
    EXPECT_TRUE(subscriptionProperties().isEmpty());
}

TEST_F(WindowSubclassingTest, RefusedSubscriptionsRaiseTheirErrors) {
    Listener a(&log, QStringLiteral("A"), emrPostProcess);
    GSubclass byName;
    // This one has to succeed, so that the next, with the same subscriber, window and message, is
    // refused as a duplicate.
    byName.AttachMessage(&a, hWnd, WM_VSCROLL);
    QString source;
    EXPECT_EQ(errorOf([&] { byName.AttachMessage(&a, hWnd, WM_VSCROLL); }, &source), eeAlreadyAttached);
    EXPECT_TRUE(source.endsWith(QStringLiteral(".WindowProc"))) << source.toStdString();
    EXPECT_EQ(errorOf([&] { AttachMessage(&a, 12345, WM_VSCROLL); }), eeInvalidWindow);
    // A gone window is no window either.
    auto other = std::make_unique<QWidget>();
    const int32_t gone = winmsg::handleOf(other.get());
    // Deleting the widget makes its handle stale, although it was valid when it was taken.
    other.reset();
    EXPECT_EQ(errorOf([&] { AttachMessage(&a, gone, WM_VSCROLL); }), eeInvalidWindow);
    // The refused second subscription has counted on the window: two
    // leaves are needed before the window's procedure is back.
    byName.DetachMessage(&a, hWnd, WM_VSCROLL);
    byName.DetachMessage(&a, hWnd, WM_VSCROLL);
    EXPECT_TRUE(subscriptionProperties().isEmpty());
}

TEST_F(WindowSubclassingTest, ASubscriberCanCallThePreviousProcedureItself) {
    // A response of 0 means that the window's procedure is not run for this subscriber, so the
    // single own:276 in the log comes from CallOldWindowProc. Its 7 comes back to the subscriber,
    // which makes 107 of it.
    struct Forwarder : ISubclass {
        int32_t MsgResponse() const override { return 0; }
        void setMsgResponse(int32_t) override {}
        int32_t WindowProc(int32_t h, int32_t m, int32_t w, int32_t l) override {
            return CallOldWindowProc(h, m, w, l) + 100;
        }
    } forwarder;
    AttachMessage(&forwarder, hWnd, WM_HSCROLL);
    EXPECT_EQ(winmsg::sendMessage(hWnd, WM_HSCROLL, 0, 0), 107);
    EXPECT_EQ(log, QStringList{"own:276"});
    DetachMessage(&forwarder, hWnd, WM_HSCROLL);
}

// Bar 1 is the vertical one and bar 0 the horizontal one. The tests start with the vertical bar at
// 0, a range up to 100, a page of 10 and a line of 3.
class ScrollBarsTest : public testing::FoundationTest {
protected:
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    std::unique_ptr<cScrollBars> bars = std::make_unique<cScrollBars>();
    int32_t hWnd = 0;
    QStringList events;

    void SetUp() override {
        FoundationTest::SetUp();
        window->resize(300, 200);
        hWnd = winmsg::handleOf(window.get());
        // The bars need their window first; the range and steps below are set on the bars made
        // here.
        bars->Create(hWnd);
        // The handler reads the value back during the signal, so the log also shows that the new
        // value is in place before the signal is sent.
        QObject::connect(bars.get(), &cScrollBars::Scroll, [this](int32_t bar) {
            events << QStringLiteral("Scroll %1 %2").arg(bar).arg(bars->Value(bar));
        });
        QObject::connect(bars.get(), &cScrollBars::Change, [this](int32_t bar) {
            events << QStringLiteral("Change %1 %2").arg(bar).arg(bars->Value(bar));
        });
        bars->setLargeChange(1, 10);
        bars->setMax(1, 100);
        bars->setSmallChange(1, 3);
        // Drops whatever the settings above may have told, so each test sees its own events only.
        events.clear();
    }
    void TearDown() override {
        // The bars go first, while the window they are attached to still exists, and both go
        // before the base fixture is taken down.
        bars.reset();
        window.reset();
        FoundationTest::TearDown();
    }
    // The request travels as the third argument of the message, and the vertical bar's message is
    // the default.
    void send(int32_t request, int32_t msg = WM_VSCROLL) { winmsg::sendMessage(hWnd, msg, request, 0); }
};

// A larger page moves the range end and not the highest value that can be reached: 100 + 10 is
// 110, and with a page of 20 it is 120, while Max stays 100. Raising Min to 5 takes the value
// along from 0 to 5.
TEST_F(ScrollBarsTest, TheRangeKeepsItsReachableMaximumWhenThePageChanges) {
    EXPECT_EQ(bars->Max(1), 100);
    EXPECT_EQ(bars->LargeChange(1), 10);
    // The system's range end is the maximum plus the page.
    QScrollBar* v = bars->bar(1);
    EXPECT_EQ(v->maximum() + v->pageStep(), 110);
    bars->setLargeChange(1, 20);
    EXPECT_EQ(bars->Max(1), 100);
    EXPECT_EQ(v->maximum() + v->pageStep(), 120);
    bars->setMin(1, 5);
    EXPECT_EQ(bars->Min(1), 5);
    EXPECT_EQ(bars->Max(1), 100);
    EXPECT_EQ(bars->Value(1), 5) << "the position follows into the range";
    EXPECT_EQ(bars->Max(0), 0) << "the other bar has a range of its own";
}

TEST_F(ScrollBarsTest, EachRequestMovesTheValueAndTellsAChangeOnlyWhenThereIsOne) {
    // The rows build on each other, so their order matters: the value goes 0, 3, 13, 3, then 3 -
    // 10 is held at 0, then 100, and back to 0. Requests that leave the value where it is send no
    // signal.
    const struct {
        int32_t request;
        const char* event; // "" for none
    } steps[] = {
        {0, ""},            // line up at Min
        {1, "Change 1 3"},  // line down by SmallChange
        {3, "Change 1 13"}, // page down
        {2, "Change 1 3"},  // page up
        {2, "Change 1 0"},  // page up, limited at Min
        {7, "Change 1 100"}, // bottom
        {1, ""},            // line down at Max
        {6, "Change 1 0"},  // top
        {4, ""},            // thumb position: nothing
        {8, ""},            // end scroll without a change since
        {99, ""},           // not a request
    };
    for (const auto& s : steps) {
        events.clear();
        send(s.request);
        // An empty text stands for an empty list, not for a list with one empty entry.
        EXPECT_EQ(events, *s.event ? QStringList{QString::fromLatin1(s.event)} : QStringList()) << s.request;
    }
    send(1, WM_HSCROLL);
    EXPECT_TRUE(events.isEmpty()) << "the horizontal bar has nothing to scroll";
}

TEST_F(ScrollBarsTest, DraggingTheThumbScrollsOncePerValueAndLettingGoTellsNothingMore) {
    QScrollBar* v = bars->bar(1);
    // Qt reports a moved slider only while it is held down, so without this the positions would
    // not count as dragging.
    v->setSliderDown(true);
    for (int position : {30, 40, 40, 55})
        v->setSliderPosition(position);
    v->setSliderDown(false);
    // The end of scrolling follows the release. All values were already told by Scroll, so no
    // Change may come after them; the second 40 is silent because nothing moved.
    send(8);
    EXPECT_EQ(events, (QStringList{"Scroll 1 30", "Scroll 1 40", "Scroll 1 55"}));
    EXPECT_EQ(bars->Value(1), 55);
}

// Four calls give three signals: the second 40 changes nothing, 500 is held at 100, and the new
// maximum of 20 pulls the value down from 100.
TEST_F(ScrollBarsTest, ValueAndMaxSetByTheProgramTellAChange) {
    bars->setValue(1, 40);
    bars->setValue(1, 40);
    bars->setValue(1, 500); // limited to the range
    bars->setMax(1, 20);    // the value follows the smaller range
    EXPECT_EQ(events, (QStringList{"Change 1 40", "Change 1 100", "Change 1 20"}));
}

TEST_F(ScrollBarsTest, ClickingTheBarsArrowIsALineRequest) {
    // The click needs a bar with its real size and place, so the window is shown and waited for.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QScrollBar* v = bars->bar(1);
    ASSERT_TRUE(v->isVisible());
    // The option is filled by hand because QScrollBar's own method for it is protected. The style
    // needs it to work out where the arrow lies.
    QStyleOptionSlider option;
    option.initFrom(v);
    option.orientation = Qt::Vertical;
    option.minimum = v->minimum();
    option.maximum = v->maximum();
    option.pageStep = v->pageStep();
    option.sliderPosition = v->sliderPosition();
    option.sliderValue = v->value();
    const QRect down = v->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, v);
    // A style may draw no arrows; the test then stops instead of clicking at some other spot.
    ASSERT_TRUE(down.isValid());
    QTest::mouseClick(v, Qt::LeftButton, {}, down.center());
    EXPECT_EQ(events, QStringList{"Change 1 3"}) << "one step of SmallChange, and end scroll adds nothing";
    EXPECT_EQ(bars->Value(1), 3);
}

TEST_F(ScrollBarsTest, VisibilityOrientationAndFlatStyle) {
    EXPECT_FALSE(bars->Visible(1)) << "what was set last, false before";
    bars->setVisible(1, true);
    EXPECT_TRUE(bars->Visible(1));
    bars->setOrientation(cScrollBars::efsHorizontal);
    // isHidden is asked because this window is never shown: isVisible would be false for both bars
    // and prove nothing.
    EXPECT_TRUE(bars->bar(1)->isHidden());
    EXPECT_FALSE(bars->bar(0)->isHidden());
    EXPECT_TRUE(bars->Visible(1)) << "the stored flag is not the window's state";
    bars->setEnabled(0, false);
    EXPECT_FALSE(bars->bar(0)->isEnabled());
    EXPECT_FALSE(bars->CanBeFlat());
    bars->setStyle(2);
    EXPECT_EQ(bars->Style(), 0) << "a flat style is ignored without flat bars";
}

TEST_F(ScrollBarsTest, ANewWindowOrTheEndLeavesTheOldWindowAsItWas) {
    // Makes sure that the bars did leave properties on the window, or the check for none below
    // would pass without meaning.
    EXPECT_FALSE(window->dynamicPropertyNames().isEmpty());
    QWidget other;
    bars->Create(winmsg::handleOf(&other));
    EXPECT_TRUE(window->dynamicPropertyNames().isEmpty());
    EXPECT_TRUE(window->findChildren<QScrollBar*>().isEmpty());
    EXPECT_EQ(other.findChildren<QScrollBar*>().size(), 2);
    // Done here and not left to TearDown, because the second window is local and ends with this
    // test.
    bars.reset();
    EXPECT_TRUE(other.dynamicPropertyNames().isEmpty());
}

} // namespace
} // namespace veltra
