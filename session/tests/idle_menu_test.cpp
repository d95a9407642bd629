// The client at rest: logged in against the stand-in host, the menu shown,
// the link closed and nothing arriving. What the main window paints then is
// only what visibly moves: the caret of the recent-entries box, which has
// the focus, and the message line's icon while the host's greeting shows.
// Once the user has put the greeting away, nothing but the caret is painted.

#include "session_start_test_support.h"

#include "Tree.h"

#include "host_sim.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QStatusBar>
#include <QTest>

namespace veltra {
namespace {

using testing::SessionStartTest;

// Every paint of the main window and its children that shows nothing new.
// A paint within the caret's box is the caret blinking; one within the
// message icon counts only when the icon shows the picture it showed at the
// widget's paint before.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* window, QWidget* caretBox, QLabel* icon) : window_(window), caretBox_(caretBox), icon_(icon) {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    QStringList unchanged;
    int iconPictures = 0; // paints of the icon that showed a new picture

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != window_)
            return false;
        const QRect painted = static_cast<QPaintEvent*>(event)->rect();
        const QRect onScreen(widget->mapToGlobal(painted.topLeft()), painted.size());
        if (globalRect(caretBox_).contains(onScreen))
            return false;
        if (icon_->isVisible() && globalRect(icon_).contains(onScreen)) {
            const QImage shown = icon_->pixmap().toImage();
            QImage& before = iconShown_[widget];
            if (shown != before) {
                before = shown;
                ++iconPictures;
                return false;
            }
        }
        unchanged << QStringLiteral("%1 (%2) %3,%4 %5x%6")
                         .arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()))
                         .arg(painted.x())
                         .arg(painted.y())
                         .arg(painted.width())
                         .arg(painted.height());
        return false;
    }

private:
    static QRect globalRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

    QWidget* window_;
    QWidget* caretBox_;
    QLabel* icon_;
    QHash<QWidget*, QImage> iconShown_;
};

class IdleMenu : public SessionStartTest {};

TEST_F(IdleMenu, TheMainWindowPaintsOnlyWhatMoves) {
    // The host greets the user (in visual order, as it writes it) and sends
    // its menu; the client shows it and closes the link.
    host_sim::HostSim sim;
    ASSERT_TRUE(sim.loadScript(QStringLiteral("timeout 5000\nrecord USER|1.0.0\nsend\nexpect kos048|clerk7|כ\n"
                                              "record OPEN|||תכרעמל םיאבה םיכורב\nsend\n"
                                              "expect-raw EDIT_MENU~824~menu_tree\n"
                                              "record LOOP\nrecord MENU|NULL 00001 m||ראשי\n"
                                              "record MENU|0000100002 d||הזמנות") +
                               QString(44, ' ') +
                               QStringLiteral("x1h\nrecord LOOP_EOF\nsend\n"
                                              "expect CLOSE_MENU\nexpect CLOSE_MENU\nexpect-close\n")))
        << sim.scriptError().toStdString();
    ASSERT_TRUE(sim.start());
    writeStation(QStringLiteral("clerk7"), {"[UserDefine]", "Host=127.0.0.1", "Port=" + QString::number(sim.port()),
                                            "[Printers]", "Name=Office Laser"});
    form->Form_Load(QStringLiteral("/U clerk7 /P abc123"));
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    Tree* tree = Tree::loaded();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree->isVisible(); }, 3000));
    VORIREV* main = VORIREV::loaded();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    // The menu's recent-entries box has the focus; its caret blinks in the
    // box's text field.
    ASSERT_EQ(QApplication::focusWidget(), tree->combo_knisot);
    QLineEdit* caretBox = tree->combo_knisot->lineEdit();
    ASSERT_NE(caretBox, nullptr);
    ASSERT_FALSE(main->Status_Msg->isHidden()) << "the greeting is on the message line";
    // What the start itself draws is drawn.
    QTest::qWait(300);

    {
        PaintWatch watch(main, caretBox, main->Status_Msg_icon);
        QTest::qWait(2000);
        EXPECT_TRUE(watch.unchanged.isEmpty()) << watch.unchanged.join(QStringLiteral("\n")).toStdString();
        EXPECT_GT(watch.iconPictures, 0) << "the greeting's icon turns";
    }

    // The user puts the greeting away: nothing moves but the caret.
    QTest::mouseClick(main->Status_Msg, Qt::LeftButton);
    ASSERT_TRUE(main->Status_Msg->isHidden());
    QTest::qWait(300);
    PaintWatch watch(main, caretBox, main->Status_Msg_icon);
    QTest::qWait(2000);
    EXPECT_TRUE(watch.unchanged.isEmpty()) << watch.unchanged.join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(watch.iconPictures, 0);
}

} // namespace
} // namespace veltra
