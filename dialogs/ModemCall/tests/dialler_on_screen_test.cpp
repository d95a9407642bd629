// What the X server shows of the dialler's buttons: their drawn captions
// reach the screen. The test starts a private X server and runs itself
// there as a child on the X platform; the child shows the dialler and holds
// the X server's picture of each button against the button's own drawing.

#include "caption_pixels.h"
#include "frm_dailer.h"
#include "mdl_dailer.h"
#include "tipul_dailer.h"

#include "object_factory/object_factory.h"
#include "picture_match.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace veltra::modem_call {
namespace {

// The parent sets this variable for its child, and only its presence is checked, so one test body
// serves both processes without the child starting another child.
constexpr char kChildSwitch[] = "VELTRA_DIALLER_ON_X";

// The child's part: on the X server.
void checkButtonsOnTheScreen() {
    register_ModemCall();
    const std::unique_ptr<QObject> dialler(ObjectFactory::create(QStringLiteral("ModemCall.tipul_dailer")));
    // Setting the number loads the window; without this step loaded() below would give null.
    dialler->setProperty("Text", QStringLiteral("050-1234567"));
    frm_dailer* window = mdl_dailer::form().loaded();
    ASSERT_NE(window, nullptr);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // The X server's picture of a button once it shows what the button draws.
    auto shownAsDrawn = [&](QPushButton* button) {
        // The grab below takes the whole screen (window 0), so the button's corner must be in
        // global coordinates.
        const QPoint at = button->mapToGlobal(QPoint(0, 0));
        const QImage shown = screen->grabWindow(0, at.x(), at.y(), button->width(), button->height()).toImage();
        return screen_check::comparePictures(shown, button->grab().toImage()).matches();
    };
    // An exposed window may not have its buttons painted yet, so both are compared again and again
    // for up to 5 seconds. The loop below then takes fresh pictures, to name the button that
    // differs and by how much.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownAsDrawn(window->DialButton) && shownAsDrawn(window->CancelButton); },
                                5000))
        << "the buttons reach the screen";
    for (QPushButton* button : {window->DialButton, window->CancelButton}) {
        const QPoint at = button->mapToGlobal(QPoint(0, 0));
        const QImage shown = screen->grabWindow(0, at.x(), at.y(), button->width(), button->height()).toImage();
        const QImage drawn = button->grab().toImage();
        const screen_check::PictureMatch match = screen_check::comparePictures(shown, drawn);
        EXPECT_TRUE(match.matches()) << button->accessibleName().toStdString() << ": " << match.differing;
    }
    // Two equally blank pictures would match as well, so the caption must also leave more than 10
    // dark pixels on the screen.
    const QPoint at = window->DialButton->mapToGlobal(QPoint(0, 0));
    EXPECT_GT(darkPixels(screen->grabWindow(0, at.x(), at.y(), window->DialButton->width(),
                                            window->DialButton->height()).toImage()),
              10)
        << "the caption \"חייג\" on the screen";
    delete window;
}

TEST(DiallerOnScreen, TheButtonsShowTheirCaptionsOnTheXServer) {
    if (qEnvironmentVariableIsSet(kChildSwitch)) {
        checkButtonsOnTheScreen();
        return;
    }
    QProcess display;
    // With -displayfd 1 the server picks a free display number itself and writes it to its
    // standard output, so it cannot collide with a display already running.
    display.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
    ASSERT_TRUE(display.waitForStarted(5000)) << "Xvfb is missing (tools/deps installs it)";
    QByteArray number;
    // The number may arrive in pieces; only the newline shows that it is whole. The wait fails
    // after 10 seconds without output or when the server ends, which leaves the newline missing
    // for the check below.
    while (!number.contains('\n') && display.waitForReadyRead(10000))
        number += display.readAllStandardOutput();
    ASSERT_TRUE(number.contains('\n')) << "the private X server did not start";

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The output "99\n" becomes the display name ":99".
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(number.trimmed()));
    env.insert(QString::fromLatin1(kChildSwitch), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    // Both output channels go into one, so that a failure message below carries whatever the child
    // wrote.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=DiallerOnScreen.TheButtonsShowTheirCaptionsOnTheXServer")});
    const bool ended = child.waitForFinished(60000);
    const QByteArray output = child.readAll();
    EXPECT_TRUE(ended);
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // An exit code of 0 is not enough: a filter that matches no test also ends with 0. This line
    // proves that the one test ran.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    // The server does not end by itself; it is killed and then waited for, so that the QProcess is
    // not destroyed while its process runs.
    display.kill();
    display.waitForFinished(5000);
}

} // namespace
} // namespace veltra::modem_call
