// What the X server shows of the report preview: the page drawn with its
// text, the tool bar's buttons, and the page drawn larger after the zoom-in
// button. The test starts a private X server and runs itself there as a
// child on the X platform; the child holds the X server's picture of the
// preview against the preview's own drawing.

#include "preview_window_test_support.h"

#include "foundation_state.h"
#include "picture_match.h"
#include "report_stream.h"

#include <QApplication>
#include <QGuiApplication>
#include <QToolButton>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QToolTip>

#include <functional>

using namespace veltra;
using veltra::testing::PreviewWindowTest;

namespace {

constexpr char kPreviewOnXSwitch[] = "VELTRA_PREVIEW_ON_X";

class PreviewOnScreen : public PreviewWindowTest {};

QImage shownOnScreen(QWidget* widget) {
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), widget->width(), widget->height()).toImage();
}

// The widest run of white pixels across the picture's middle row: the page's
// width as drawn.
int whiteRunAcross(const QImage& picture) {
    const int y = picture.height() / 2;
    int widest = 0, run = 0;
    for (int x = 0; x < picture.width(); ++x) {
        run = picture.pixelColor(x, y) == QColor(Qt::white) ? run + 1 : 0;
        widest = std::max(widest, run);
    }
    return widest;
}

int darkPixelsIn(const QImage& picture) {
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            dark += qGray(picture.pixel(x, y)) < 80 ? 1 : 0;
    return dark;
}

// The X server shows what the widget draws, within a bound.
bool waitUntilShownAsDrawn(QWidget* widget) {
    return QTest::qWaitFor(
        [&] { return screen_check::comparePictures(shownOnScreen(widget), widget->grab().toImage()).matches(); }, 5000);
}

void expectShownAsDrawn(QWidget* widget, const char* what) {
    const screen_check::PictureMatch match = screen_check::comparePictures(shownOnScreen(widget), widget->grab().toImage());
    EXPECT_TRUE(match.matches()) << what << ": " << match.differing;
}

void checkPreviewOnTheScreen(PreviewWindowTest& test, frm_print* window) {
    Q_UNUSED(test);
    window->ConfigureButtons();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->vp->setZoom(50);
    QWidget* view = window->vp->viewport();
    EXPECT_TRUE(waitUntilShownAsDrawn(view)) << "the page at 50% reaches the screen";
    const QImage before = shownOnScreen(view);
    expectShownAsDrawn(view, "the page at 50%");
    expectShownAsDrawn(window->picBtn[9], "the print button");
    expectShownAsDrawn(window->picBtn[0], "the zoom-in button");
    EXPECT_GT(darkPixelsIn(before), 30) << "the page's text on the screen";
    const int narrow = whiteRunAcross(before);
    EXPECT_GT(narrow, 100) << "the page on the screen";

    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(window->picBtn[0], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(window->vp->Zoom(), 75);
    EXPECT_TRUE(waitUntilShownAsDrawn(view)) << "the page at 75% reaches the screen";
    const QImage after = shownOnScreen(view);
    expectShownAsDrawn(view, "the page at 75%");
    EXPECT_GT(whiteRunAcross(after), narrow * 5 / 4) << "the page is drawn larger on the screen";
}

// Every tool button the bar shows, the preview's own page buttons as well,
// shows its own picture where it stands, in either interface.
void checkToolBarOnTheScreen(const std::function<frm_print*(int, QSize)>& previewOf) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        QApplication::setLayoutDirection(direction);
        frm_print* window = previewOf(3, QSize(640, 480));
        window->vp->setNavBar(print::PrintPreview::NavBar::WithPrint);
        window->ConfigureButtons();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        for (PreviewPictureButton* button : window->picBtn) {
            if (button->isVisible()) {
                EXPECT_TRUE(waitUntilShownAsDrawn(button)) << button->objectName().toStdString();
            }
        }
        for (QToolButton* button : window->vp->findChildren<QToolButton*>()) {
            if (button->isVisible()) {
                EXPECT_TRUE(waitUntilShownAsDrawn(button)) << button->objectName().toStdString();
            }
        }
        delete window;
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

// The X server's pointer, moved as the user's mouse moves it.
bool movePointer(QPoint to) {
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())}) == 0;
}

QWidget* shownTipLabel() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            return w;
    return nullptr;
}

// The pointer resting on a tool button of the bar shows its tip on the X
// server, with the catalogue's text in the interface's language (the
// Hebrew is the bar's own, which the catalogue leaves alone), also while
// the preview is not the active window, as a preview shown beside the main
// window is on a desktop without a window manager.
void checkToolTipsOnTheScreen(PreviewWindowTest& test, const std::function<frm_print*(int, QSize)>& previewOf) {
    Q_UNUSED(test);
    QFile::remove(reportsState().g_toolbar_print_ini_path);
    ASSERT_TRUE(QFile::copy(veltra::testing::sourceDir() + QStringLiteral("/app/catalogue/toolbar_print.ini"),
                            reportsState().g_toolbar_print_ini_path));
    const struct {
        const char* language;
        int button;
        const char* tip;
    } cases[] = {{"english", 0, "Zoom in"}, {"english", 12, "To PDF"}, {"hebrew", 9, "שלח למדפסת"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        foundationState().g_language = QString::fromLatin1(c.language);
        frm_print* window = previewOf(1, QSize(640, 480));
        window->ConfigureButtons();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        PreviewPictureButton* button = window->picBtn[size_t(c.button)];
        ASSERT_TRUE(button->isVisible());
        EXPECT_FALSE(window->isActiveWindow()) << "the case of a preview beside the active window";
        ASSERT_TRUE(movePointer(window->mapToGlobal(QPoint(window->width() / 2, window->height() / 2))))
            << "xdotool is missing (tools/deps installs it)";
        ASSERT_TRUE(movePointer(button->mapToGlobal(QPoint(button->width() / 2, button->height() / 2))));
        EXPECT_TRUE(QTest::qWaitFor([] { return shownTipLabel() != nullptr; }, 5000)) << "no tip on hover";
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(c.tip));
        if (QWidget* tip = shownTipLabel()) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(tip->windowHandle()));
            EXPECT_TRUE(waitUntilShownAsDrawn(tip)) << "the tip reaches the X server";
        }
        QToolTip::hideText();
        delete window;
    }
}

TEST_F(PreviewOnScreen, ThePageAndItsZoomReachTheXServer) {
    if (qEnvironmentVariableIsSet(kPreviewOnXSwitch)) {
        checkToolBarOnTheScreen([this](int pages, QSize size) { return previewOf(pages, size); });
        checkToolTipsOnTheScreen(*this, [this](int pages, QSize size) { return previewOf(pages, size); });
        // A report's document makes the window fill the work area, with no
        // window manager to maximize it.
        frm_print* report = previewOf(1, QSize(640, 480));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(report));
        start_doc(QStringLiteral("80"));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return report->geometry().size() == report->screen()->availableGeometry().size(); }, 5000))
            << "the preview fills the work area";
        EXPECT_EQ(report->geometry().size(), report->screen()->availableGeometry().size());
        delete report;
        frm_print* window = previewOf(2, QSize(900, 700));
        print::PageDocument& doc = window->vp->doc();
        doc.StartOverlay(1);
        doc.Font.size = 28;
        doc.CurrentX = 1440;
        doc.CurrentY = 3000;
        doc.Text(QStringLiteral("דו\"ח מכירות"));
        doc.EndOverlay();
        window->vp->refresh();
        checkPreviewOnTheScreen(*this, window);
        return;
    }
    QProcess display;
    display.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
    ASSERT_TRUE(display.waitForStarted(5000)) << "Xvfb is missing (tools/deps installs it)";
    QByteArray number;
    while (!number.contains('\n') && display.waitForReadyRead(10000))
        number += display.readAllStandardOutput();
    ASSERT_TRUE(number.contains('\n')) << "the private X server did not start";

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(number.trimmed()));
    env.insert(QString::fromLatin1(kPreviewOnXSwitch), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=PreviewOnScreen.ThePageAndItsZoomReachTheXServer")});
    const bool ended = child.waitForFinished(60000);
    const QByteArray output = child.readAll();
    EXPECT_TRUE(ended);
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    display.kill();
    display.waitForFinished(5000);
}

} // namespace
