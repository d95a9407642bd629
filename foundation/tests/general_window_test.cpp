/*
 * Opens the general window in its different modes and checks the captions, the placing of the
 * controls and the effect of the buttons. The modes arrange the child windows, set the look of
 * negative numbers or start another program entry; a mode it does not know gets the common part
 * alone. open_general_window() returns only after the window closes, so open() queues the test's
 * steps on a timer that runs while the window is up. Client starts and the colour dialog are
 * answered by the tests, except where a real child process is started.
 */
#include "CaptionModule.h"
#include "form_dimensions.h"
#include "frm_general_window.h"
#include "geometry/twips.h"
#include "mdl_Maintenance.h"
#include "message_paths_test_support.h"

#include "common_dialog/common_dialog.h"
#include "vb/vb_color.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QApplication>

namespace veltra {
namespace {

using testing::MessagePathsTest;

class GeneralWindowTest : public MessagePathsTest {
protected:
    QList<ClientLaunch> starts;

    void SetUp() override {
        MessagePathsTest::SetUp();
        foundationState().g_language = QStringLiteral("hebrew");
        foundationState().sw_rtl = true;
        SetDefaultCaptions();
        sessionState().exe_path = veltra::testing::launchRecorderProgram();
        // This is the running entry, the one that the open_program mode must refuse to start
        // again.
        sessionState().curr_knisa = QStringLiteral("231");
        setClientStarter([this](const ClientLaunch& l) {
            starts.append(l);
            return true;
        });
    }
    void TearDown() override {
        // The starter captures this fixture, and a colour answer left in place would serve later
        // tests, so both are removed.
        setClientStarter({});
        commondialog::setAnswerer({});
        MessagePathsTest::TearDown();
    }

    // Opens the window in a mode and acts on it while it is shown.
    void open(const QString& mode, const std::function<void(frm_general_window&)>& act) {
        bool seen = false;
        // Queued before the blocking call below, the lambda runs inside the window's own event
        // loop. If its ASSERT fails, only the lambda is left; seen then stays false and the check
        // after the call reports it.
        QTimer::singleShot(0, [&] {
            frm_general_window* w = frm_general_window::loaded();
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(w->isModal());
            seen = true;
            act(*w);
            // The step may have closed and unloaded the window by clicking a button, so w is
            // touched again only if a window is still loaded. Hiding it ends the modal loop for
            // steps that left it open.
            if (frm_general_window::loaded())
                w->hide();
        });
        open_general_window(mode);
        EXPECT_TRUE(seen);
        EXPECT_EQ(frm_general_window::loaded(), nullptr) << "unloaded when it closes";
    }

    // Left in twips, to the pixel the widget edge keeps.
    static double left(QWidget* w) { return std::round(getDimension(w, "Left") / 15.0); }
    // A pixel is 15 twips. Expected values are rounded the same way as measured ones, so 2600
    // twips, or 173.33 pixels, compares as 173.
    static double px(double twipsValue) { return std::round(twipsValue / 15.0); }
    static void expectCentred(QWidget& w, double width, double height) {
        // The widget edge holds whole pixels.
        EXPECT_NEAR(getDimension(&w, "Width"), width, 15);
        EXPECT_NEAR(getDimension(&w, "Height"), height, 15);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        EXPECT_NEAR(getDimension(&w, "Left") + width / 2, twips::fromPixels(screen.x() + screen.width() / 2), 15);
        EXPECT_NEAR(getDimension(&w, "Top") + height / 2, twips::fromPixels(screen.y() + screen.height() / 2), 15);
    }
};

TEST_F(GeneralWindowTest, ArrangeModePlacesByDirectionAndArrangesTheChildren) {
    for (const bool rtl : {true, false}) {
        SCOPED_TRACE(rtl);
        foundationState().sw_rtl = rtl;
        open(QStringLiteral("arrange_window"), [&](frm_general_window& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("סידור חלונות"));
            EXPECT_EQ(w.fram_win->title(), QStringLiteral("סדר"));
            EXPECT_EQ(w.Option1[1]->text(), QStringLiteral("אופקית"));
            EXPECT_EQ(w.cmd_op[0]->text(), QStringLiteral("אישור"));
            EXPECT_EQ(w.cmd_op[1]->text(), QStringLiteral("ביטול"));
            // The same control has a different place in each direction: 1440 twips is pixel 96 and
            // 120 twips is pixel 8.
            EXPECT_EQ(left(w.Option1[2]), px(rtl ? 1440 : 120));
            EXPECT_EQ(left(w.fram_win), px(rtl ? 960 : 120));
            EXPECT_EQ(left(w.cmd_op[1]), px(rtl ? 0 : 2880));
            EXPECT_EQ(w.Option1[0]->property("Alignment").toInt(), rtl ? 1 : 0);
            EXPECT_EQ(w.layoutDirection(), rtl ? Qt::RightToLeft : Qt::LeftToRight);
            expectCentred(w, 4030, 3330);
            w.cmd_op[1]->click();
        });
    }

    // Horizontal: one child above the other, each the full width.
    main->show();
    kelet* first = openScreen();
    kelet* second = openScreen();
    open(QStringLiteral("arrange_window"), [](frm_general_window& w) {
        w.Option1[1]->click();
        w.cmd_op[0]->click();
    });
    // The parent of a screen is its frame in the MDI area, and it is the frame that arranging
    // moves and sizes.
    const QRect a = first->parentWidget()->geometry();
    const QRect b = second->parentWidget()->geometry();
    EXPECT_EQ(a.width(), main->mdi->viewport()->width());
    EXPECT_EQ(b.width(), a.width());
    EXPECT_NE(a.top(), b.top());
    EXPECT_EQ(a.left(), b.left());

    // No option clicked: cascaded.
    open(QStringLiteral("arrange_window"), [](frm_general_window& w) { w.cmd_op[0]->click(); });
    // The left edges are the telling check, since the horizontal layout just before left them
    // equal. The option clicked in that opening is not remembered, because the window was
    // unloaded.
    EXPECT_NE(first->parentWidget()->geometry().topLeft(), second->parentWidget()->geometry().topLeft());
    EXPECT_NE(first->parentWidget()->geometry().left(), second->parentWidget()->geometry().left());
}

TEST_F(GeneralWindowTest, DesignModeShowsTheStoredLookAndItsConfirmKeepsTheChoice) {
    // The colour is stored as the text of its number, so the test converts in both directions
    // through vb::colorNumber().
    stationSettings().g_display_negative_numbers = QString::number(vb::colorNumber(QColor(255, 0, 0)));
    inputScreenState().sw_bracket_nag = true;
    // Called when cmd_color_nag is clicked. It accepts the dialog with blue, so the change from
    // red can be followed in the sample and then in the stored setting.
    commondialog::setAnswerer([](const commondialog::Request& r) {
        EXPECT_EQ(r.kind, commondialog::Kind::Color);
        EXPECT_EQ(r.color, QColor(255, 0, 0)) << "the dialog opens on the colour in use";
        return commondialog::Answer{true, QString(), QColor(0, 0, 255)};
    });
    open(QStringLiteral("design_fields"), [&](frm_general_window& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("עיצוב תאים"));
        EXPECT_EQ(w.fram_win->title(), QStringLiteral("עיצוב למסםרים שליליים"));
        EXPECT_EQ(w.chk_bracket_nag->text(), QStringLiteral("סוגריים"));
        EXPECT_EQ(w.lbl_color_nag->text(), QStringLiteral("צבע מספרים שליליים"));
        EXPECT_FALSE(w.Option1[0]->isVisibleTo(&w));
        EXPECT_TRUE(w.chk_bracket_nag->isVisibleTo(&w));
        EXPECT_TRUE(w.chk_bracket_nag->isChecked());
        EXPECT_EQ(w.lbl_example->text(), QStringLiteral("(12)"));
        EXPECT_EQ(w.lbl_example->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_EQ(left(w.cmd_color_nag), px(2160));
        EXPECT_EQ(left(w.chk_bracket_nag), px(1200));
        EXPECT_EQ(w.lbl_example->property("Alignment").toInt(), 1);
        // The sample follows the check box at once, from (12) to -12, but the stored switch is
        // checked only after the confirm button.
        w.chk_bracket_nag->click();
        EXPECT_EQ(w.lbl_example->text(), QStringLiteral("-12"));
        w.cmd_color_nag->click();
        EXPECT_EQ(w.lbl_example->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        w.cmd_op[0]->click();
    });
    EXPECT_FALSE(inputScreenState().sw_bracket_nag);
    EXPECT_EQ(stationSettings().g_display_negative_numbers, QString::number(vb::colorNumber(QColor(0, 0, 255))));

    // Clicked and cancelled: the next opening shows what was stored.
    open(QStringLiteral("design_fields"), [](frm_general_window& w) {
        EXPECT_FALSE(w.chk_bracket_nag->isChecked());
        // Changes the box and then cancels. The next opening must show it unchecked again, which
        // proves that the click never reached the stored switch.
        w.chk_bracket_nag->click();
        w.cmd_op[1]->click();
    });
    open(QStringLiteral("design_fields"), [](frm_general_window& w) {
        EXPECT_FALSE(w.chk_bracket_nag->isChecked());
        EXPECT_EQ(w.lbl_example->text(), QStringLiteral("-12"));
        w.cmd_op[1]->click();
    });
}

TEST_F(GeneralWindowTest, OpenProgramModeStartsTheTypedEntryOrRefusesTheRunningOne) {
    open(QStringLiteral("open_program"), [&](frm_general_window& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("פתיחת תוכנית"));
        expectCentred(w, 6000, 2000);
        // Right to left, the three buttons stand 1300 twips apart, with confirm furthest to the
        // right at 3900.
        EXPECT_EQ(left(w.cmd_op[0]), px(3900));
        EXPECT_EQ(left(w.cmd_op[1]), px(2600));
        EXPECT_EQ(left(w.cmd_op[2]), px(1300));
        EXPECT_EQ(px(getDimension(w.cmd_op[2], "Top")), px(1100));
        EXPECT_EQ(w.cmd_op[2]->text(), QStringLiteral("תפריט"));
        EXPECT_TRUE(w.txt_op->isVisibleTo(&w));
        EXPECT_FALSE(w.fram_win->isVisibleTo(&w));
        // The running entry: refused, the window stays.
        w.txt_op->setText(QStringLiteral(" 231 "));
        w.cmd_op[0]->click();
        EXPECT_EQ(main->Status_Msg_text->text(), QStringLiteral("פעולה לא חוקית, לא ניתן להכנס שנית לתכנית"));
        EXPECT_EQ(frm_general_window::loaded(), &w);
        EXPECT_TRUE(starts.isEmpty());
        w.txt_op->setText(QString());
        w.cmd_op[0]->click();
    });
    ASSERT_EQ(starts.size(), 1) << "an empty code is another entry: the menu";
    EXPECT_EQ(starts[0].arguments.value(1), QString());

    starts.clear();
    // The menu button gives the same start as confirming an empty code.
    open(QStringLiteral("open_program"), [](frm_general_window& w) { w.cmd_op[2]->click(); });
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].arguments.value(1), QString());
}

TEST_F(GeneralWindowTest, EnterOnAnotherCodeStartsAChildWithThePasswordOnItsInputOnly) {
    SessionState& s = sessionState();
    s.login_user = QStringLiteral("dana").leftJustified(20);
    // Padded to 10 characters here, yet the child must read it trimmed, followed by CR LF.
    s.login_password = QStringLiteral("s3cret").leftJustified(10);
    const QString record = folders.path(QStringLiteral("launch"));
    // The recorder program inherits this variable and writes its arguments and input to the file
    // it names.
    qputenv("VELTRA_LAUNCH_RECORD", record.toLocal8Bit());
    // Removes the fixture's fake starter, so the start below creates a real process.
    setClientStarter({});
    // The menu cache knows the entry typed.
    const QString obj = QStringLiteral("NULL 00012 d").leftJustified(20);
    // The cached line is one quoted text of fixed columns: 20 characters for the object, which
    // holds the entry 00012, then 50 for the name, then 123.
    veltra::testing::writeFileBytes(folders.temp() + QStringLiteral("dana_menu_tree.z2u"),
                                    codepage::encode(QLatin1Char('"') + obj + QStringLiteral("Orders").leftJustified(50) +
                                                     QStringLiteral("123\"\r\n")));
    open(QStringLiteral("open_program"), [&](frm_general_window& w) {
        EXPECT_EQ(w.focusWidget(), w.txt_op) << "the code box takes the focus";
        w.txt_op->setText(QStringLiteral(" 00012 "));
        QTest::keyClick(w.txt_op, Qt::Key_Return);
    });
    // The child runs on its own, so its record is awaited for up to five seconds.
    const auto child = veltra::testing::waitForLaunchRecord(record, 5000);
    // Unset before the ASSERT, which may leave the test early and would otherwise pass the
    // variable on to later tests.
    qunsetenv("VELTRA_LAUNCH_RECORD");
    ASSERT_TRUE(child.has_value()) << "a real child was started";
    // The typed blanks are gone but the leading zeros stay: an entry is a text, not a number.
    EXPECT_EQ(child->arguments.mid(0, 2), (QStringList{"/E", "00012"}));
    EXPECT_EQ(child->input, QByteArray("s3cret\r\n")) << "the password on its input, once";
    // Other processes can read a command line, so the password must not appear in any argument.
    EXPECT_FALSE(child->arguments.join(QLatin1Char(' ')).contains(QStringLiteral("s3cret")));
}

TEST_F(GeneralWindowTest, AnotherModeOnlySetsTheCommonPart) {
    open(QStringLiteral("something"), [](frm_general_window& w) {
        // These are the same measures as in the arrange mode, so they belong to the common part;
        // open_program replaces them with its own.
        expectCentred(w, 4030, 3330);
        EXPECT_EQ(w.cmd_op[0]->text(), QStringLiteral("אישור"));
        EXPECT_TRUE(w.windowTitle().isEmpty());
        EXPECT_TRUE(w.fram_win->title().isEmpty());
        EXPECT_FALSE(w.cmd_op[2]->isVisibleTo(&w));
        w.cmd_op[1]->click();
    });
}

TEST_F(GeneralWindowTest, TheSampleShowsBracketsOnlyForTrueOrAChecked) {
    // set_prop_lbl_example() is not given a window and works on the one that exists, so this one
    // must be built first, though it is never shown.
    frm_general_window window;
    const struct {
        QVariant brackets;
        const char* text;
    } cases[] = {{true, "(12)"}, {-1, "(12)"}, {1, "(12)"}, {2, "-12"}, {0, "-12"}, {false, "-12"}};
    for (const auto& c : cases) {
        // The value is not tested for being non-zero: true, -1 and 1 give brackets, while 2 gives
        // -12 just as 0 does.
        set_prop_lbl_example(c.brackets, vb::colorNumber(QColor(0, 128, 0)));
        EXPECT_EQ(window.lbl_example->text(), QString::fromLatin1(c.text)) << c.brackets.toString().toStdString();
        EXPECT_EQ(window.lbl_example->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    }
}

} // namespace
} // namespace veltra
