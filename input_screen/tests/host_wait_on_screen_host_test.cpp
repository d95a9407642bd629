// A row dialogue the host answers late, over loopback: once the input has
// been locked a moment the message line on the screen says that the client
// is waiting for the server and the pointer is the wait cursor, though the
// main window's drawing is held from BEFORE_ROW to CONTINUE; both go when
// the host answers.

#include "host_screen_test_support.h"

#include "VORIREV.h"
#include "host_wait_sign.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace veltra {
namespace {

// What the screen shows where the widget is.
QImage onScreen(QWidget* widget) {
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), widget->width(), widget->height()).toImage();
}

// The number of pixels of a picture unlike its first one: the marks drawn
// on a plain ground.
int marks(const QImage& picture) {
    int n = 0;
    const QRgb ground = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            n += picture.pixel(x, y) != ground;
    return n;
}

class HostWaitOnScreen : public testing::HostScreenTest {};

TEST_F(HostWaitOnScreen, ALateRowDialogueShowsTheWaitOnTheMessageLineUntilTheHostAnswers) {
    ASSERT_TRUE(connect(QStringLiteral("timeout 8000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") +
                        testing::hostOpensNumberedRows(2) + testing::numberedRowDialogue(1, QStringLiteral("fld_1")) +
                        // Down: the host takes its time over row 2.
                        testing::numberedRowDialogue(2, QStringLiteral("fld_1"))
                            .replace(QStringLiteral("record CONTINUE"), QStringLiteral("pause 2500\nrecord CONTINUE"))))
        << sim.report().toStdString();
    kelet* screen = nullptr;
    ASSERT_TRUE(openedScreen(QStringLiteral("W_ROWS"), 7, screen));
    VORIREV& window = VORIREV::get();
    QLabel* line = window.Status_Msg_text;

    key(*screen->flex, Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.received().size() >= 11; }, 8000)) << sim.report().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([] { return host_wait_sign::shown(); }, 2000)) << "the sign after the delay";
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(line->text(), QStringLiteral("מתבצעת תקשורת עם השרת"));
    // On the screen, where the user looks: the line's text is drawn while
    // the host is still late (it answers only after its pause).
    const auto drawnAsItIs = [&] {
        const QImage now = onScreen(line);
        return marks(now) > 30 && now == line->grab().toImage().convertToFormat(now.format());
    };
    EXPECT_TRUE(QTest::qWaitFor(drawnAsItIs, 2000)) << "the line's text reaches the screen";
    ASSERT_TRUE(sessionState().sw_wait_continue) << "still waiting for the host";
    const QImage shown = onScreen(line);
    EXPECT_GT(marks(shown), 30) << "the message line's text is on the screen";
    EXPECT_EQ(shown, line->grab().toImage().convertToFormat(shown.format())) << "the screen shows the line as it is";

    ASSERT_TRUE(hostDone()) << sim.report().toStdString();
    EXPECT_FALSE(host_wait_sign::shown());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
}

} // namespace
} // namespace veltra
