/*
 * Checks which print, report and signing commands the shell shows and enables, and how the toolbar
 * and status bar around them behave. idkun_print_icons turns the letters of a print mode into
 * enabled states. visible_hadpasa picks the visible commands from a print letter and a program
 * name padded to 20 characters, where blanks stand for no program; with a program, the stored
 * print mode is applied too. tipul_enter_or_exit_bizua then depends on the print button that
 * visible_hadpasa left behind. Settings, print mode and the status bar choice sit in shared state
 * objects, which the tests set before the calls.
 */
#include "shell_test_support.h"

#include "folders/folders.h"
#include "main_commands.h"
#include "mdl_screen_event.h"
#include "station_settings.h"

#include <QStatusBar>

namespace veltra::testing {
namespace {

class PrintStateTest : public ShellTest {
protected:
    // The report commands' enabled states, in a fixed order.
    QString reportCommands() const {
        // The digits stand for f_bizua and t_bizua, the two print commands, f_text_doch,
        // f_print_doch_tikshoret and the two e-mail commands, so "11000100" has digits 1, 2 and 6
        // on.
        QString s;
        for (const char* name : {"f_bizua", "t_bizua", "f_print_doch", "t_print_doch", "f_text_doch",
                                 "f_print_doch_tikshoret", "f_email_doch", "t_email_doch"})
            s += state(name).enabled ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }

    void allReportCommands(bool on) {
        for (const char* name : {"f_bizua", "t_bizua", "f_print_doch", "t_print_doch", "f_text_doch",
                                 "f_print_doch_tikshoret", "f_email_doch", "t_email_doch"})
            screen_event(QStringLiteral("enabled"), mainCommand(QString::fromLatin1(name)), on);
    }
};

TEST_F(PrintStateTest, PrintModeEnablesTheReportCommandsLetterByLetter) {
    struct Case {
        const char* mode;
        const char* commands;
    };
    // The first letter drives digits 1-2, the second 3-5, the third 6 and the fourth 7-8, so
    // "כלכל" gives 11, 000, 1 and 00. A missing or blank letter counts as yes, another letter such
    // as "x" as no, and letters after the fourth change nothing.
    const Case cases[] = {
        {"", "11111111"},     {"ללככ", "00000111"}, {"כלכל", "11000100"},
        {"  ל", "11111011"},  {"ל", "00111111"},    {"ללללככ", "00000000"},
        {"xכ", "00111111"},
    };
    for (const Case& c : cases) {
        // The commands start opposite to the first expected digit, so the call has to change that
        // digit itself: before "00111111" they are all on, before "11000100" all off.
        allReportCommands(!QString::fromLatin1(c.commands).startsWith(QLatin1Char('1')));
        idkun_print_icons(QString::fromUtf8(c.mode));
        EXPECT_EQ(reportCommands(), QString::fromLatin1(c.commands)) << c.mode;
    }
}

TEST_F(PrintStateTest, SigningFollowsTheFirstLetterOnly) {
    stationSettings().sw_electronic_signature_visible = true;
    screen_event(QStringLiteral("enabled"), mainCommand(QStringLiteral("t_signPdf")), false);
    idkun_print_icons(QStringLiteral("ל"));
    EXPECT_FALSE(state("t_signPdf").enabled) << "a no in the first place leaves signing as it was";
    // An empty mode counts as yes in the first place, and signing then takes over
    // sw_electronic_signature_visible, which is true here and false below.
    idkun_print_icons(QString());
    EXPECT_TRUE(state("t_signPdf").enabled);
    EXPECT_TRUE(state("f_signPdf").enabled);
    stationSettings().sw_electronic_signature_visible = false;
    idkun_print_icons(QString());
    EXPECT_FALSE(state("t_signPdf").enabled);
    EXPECT_FALSE(state("f_signPdf").enabled);
}

TEST_F(PrintStateTest, WindowWithoutPrintingHidesThePrintCommands) {
    const QString program = QStringLiteral("prog").leftJustified(20);
    const QString none(20, QLatin1Char(' '));
    for (const QString& letter : {QStringLiteral("ל"), QStringLiteral(" ")}) {
        visible_hadpasa(letter, none);
        EXPECT_FALSE(state("f_doch").visible);
        for (const char* name : {"t_print_doch", "t_direct_bizua", "t_bizua", "t_signPdf", "t_email_doch"})
            EXPECT_FALSE(state(name).visible) << name;
        EXPECT_FALSE(state("f_email_doch").enabled);
        EXPECT_FALSE(state("f_print_doch_tikshoret").enabled);
        EXPECT_FALSE(state("f_printer_to_doch").enabled);
    }
    // With a report program the host's print mode still reaches the hidden
    // commands.
    shellState().print_mode = QStringLiteral("ללככ");
    visible_hadpasa(QStringLiteral("ל"), program);
    EXPECT_EQ(reportCommands(), QStringLiteral("00000111"));
    EXPECT_TRUE(state("f_printer_to_doch").enabled);
    EXPECT_FALSE(state("f_doch").visible);
}

TEST_F(PrintStateTest, PrintSwitchesWithoutAReportProgram) {
    const QString none(20, QLatin1Char(' '));
    struct Case {
        const char* letter;
        bool full;
    };
    // "כ" gives the drop-down print button, t_direct_bizua and the three menu commands; "ח" leaves
    // a plain button without them. The remaining checks hold for both letters.
    for (const Case c : {Case{"כ", true}, Case{"ח", false}}) {
        SCOPED_TRACE(c.letter);
        visible_hadpasa(QString::fromUtf8(c.letter), none);
        EXPECT_TRUE(state("f_doch").visible);
        EXPECT_TRUE(state("f_doch").enabled);
        EXPECT_TRUE(state("t_print_doch").visible);
        EXPECT_TRUE(state("t_print_doch").enabled);
        EXPECT_EQ(button("t_print_doch")->Style(), c.full ? ToolbarButton::tbrDropdown : ToolbarButton::tbrDefault);
        EXPECT_EQ(state("t_direct_bizua").visible, c.full);
        for (const char* name : {"f_bizua", "f_print_doch", "f_text_doch"})
            EXPECT_EQ(state(name).enabled, c.full) << name;
        EXPECT_FALSE(state("t_bizua").visible);
        EXPECT_FALSE(state("t_signPdf").visible);
        EXPECT_FALSE(state("t_email_doch").visible);
        EXPECT_TRUE(state("f_email_doch").enabled);
        EXPECT_TRUE(button("t_print_doch")->ButtonMenus(QStringLiteral("t_direct_email_doch"))->Enabled());
        EXPECT_FALSE(state("f_print_doch_tikshoret").enabled);
        // f_print_prog and f_printer_to_doch change places with the program: without one the first
        // is on and the second off, and the next test, with a program, expects the reverse.
        EXPECT_TRUE(state("f_print_prog").enabled);
        EXPECT_FALSE(state("f_printer_to_doch").enabled);
    }
}

TEST_F(PrintStateTest, WithAReportProgramBothPrintLettersActAlike) {
    const QString program = QStringLiteral("prog").leftJustified(20);
    for (const char* letter : {"כ", "ח"}) {
        SCOPED_TRACE(letter);
        visible_hadpasa(QString::fromUtf8(letter), program);
        EXPECT_TRUE(state("f_doch").visible);
        for (const char* name : {"t_print_doch", "t_bizua", "t_email_doch"}) {
            EXPECT_TRUE(state(name).visible) << name;
            EXPECT_TRUE(state(name).enabled) << name;
        }
        EXPECT_EQ(button("t_print_doch")->Style(), ToolbarButton::tbrDefault);
        EXPECT_FALSE(state("t_direct_bizua").visible);
        EXPECT_FALSE(state("t_signPdf").visible) << "signing is not offered here";
        EXPECT_FALSE(state("f_signPdf").visible);
        // The test sets no print mode, and the result is the one an empty mode gives in the table
        // above.
        EXPECT_EQ(reportCommands(), QStringLiteral("11111111"));
        EXPECT_FALSE(state("f_print_prog").enabled);
        EXPECT_TRUE(state("f_printer_to_doch").enabled);
    }
}

TEST_F(PrintStateTest, OfferedSigningShowsTheChoiceAndStoresIt) {
    StationSettings& s = stationSettings();
    s.sw_electronic_signature_visible = true;
    const QString program = QStringLiteral("prog").leftJustified(20);
    const QString station = folders::programFolder() + QStringLiteral("veltra_ws/dana_details.ini");

    visible_hadpasa(QStringLiteral("כ"), program);
    EXPECT_TRUE(state("t_signPdf").visible);
    EXPECT_TRUE(state("t_signPdf").enabled);
    EXPECT_TRUE(state("f_signPdf").visible);
    // The "dis_" picture marks signing as switched off here, not the command as disabled:
    // t_signPdf is enabled just above.
    EXPECT_EQ(state("t_signPdf").picture, QStringLiteral("dis_t_signPdf"));
    EXPECT_EQ(button("t_signPdf")->ToolTipText(), QStringLiteral("יצירת מסמכי PDF ללא חתימה"));
    EXPECT_TRUE(state("f_dontSignPdf").checked);
    // visible_hadpasa itself writes the choice to the station's ini file, so the file follows the
    // settings without a menu click.
    EXPECT_EQ(general().ReadFromIniFile(QStringLiteral("Pdf"), QStringLiteral("SignPdfOn"), station),
              QStringLiteral("False"));

    // On only with a signing password.
    s.sw_sign_pdf_on = true;
    visible_hadpasa(QStringLiteral("כ"), program);
    EXPECT_EQ(state("t_signPdf").picture, QStringLiteral("dis_t_signPdf"));
    s.g_sign_pdf_password = QStringLiteral("secret");
    visible_hadpasa(QStringLiteral("כ"), program);
    EXPECT_EQ(state("t_signPdf").picture, QStringLiteral("t_signPdf"));
    EXPECT_EQ(button("t_signPdf")->ToolTipText(), QStringLiteral("יצירת מסמכי PDF חתומים"));
    EXPECT_TRUE(state("f_signThePdf").checked);
    EXPECT_FALSE(state("f_dontSignPdf").checked);
    EXPECT_EQ(general().ReadFromIniFile(QStringLiteral("Pdf"), QStringLiteral("SignPdfOn"), station),
              QStringLiteral("True"));
}

TEST_F(PrintStateTest, RunModeReportHidesToolbarAndStatusBarUntilItEnds) {
    main->SetToolBarMain(true, false);
    // "ח" leaves the plain print button, and that decides at the end of the run whether f_bizua
    // comes back: off here, on after "כ" below.
    visible_hadpasa(QStringLiteral("ח"), QString(20, QLatin1Char(' ')));
    tipul_enter_or_exit_bizua(QStringLiteral("enter_bizua"));
    EXPECT_TRUE(main->Toolbar_main->isHidden());
    EXPECT_TRUE(main->StatusBar1->isHidden());
    // The menu item's check mark follows the bar, while sw_status_bar_visible keeps the user's
    // choice for the way back.
    EXPECT_FALSE(item("f_status_bar")->isChecked());
    EXPECT_FALSE(state("f_status_bar").enabled);
    EXPECT_TRUE(foundationState().sw_status_bar_visible) << "the user's choice stays";

    tipul_enter_or_exit_bizua(QStringLiteral("exit_bizua"));
    EXPECT_FALSE(main->Toolbar_main->isHidden());
    EXPECT_FALSE(main->StatusBar1->isHidden());
    EXPECT_TRUE(item("f_status_bar")->isChecked());
    EXPECT_TRUE(state("f_status_bar").enabled);
    EXPECT_FALSE(state("f_bizua").enabled) << "the plain print button keeps the run off";
    EXPECT_TRUE(state("f_data").enabled);

    visible_hadpasa(QStringLiteral("כ"), QString(20, QLatin1Char(' ')));
    // Switched off by hand, so that the check below proves the run's own calls enabled it again.
    item("f_bizua")->setEnabled(false);
    tipul_enter_or_exit_bizua(QStringLiteral("enter_bizua"));
    // The choice changes during the run, which shows that the exit reads it at that moment and not
    // a copy taken on entry.
    foundationState().sw_status_bar_visible = false;
    tipul_enter_or_exit_bizua(QStringLiteral("exit_bizua"));
    EXPECT_TRUE(state("f_bizua").enabled) << "the drop-down print button brings the run back";
    EXPECT_TRUE(main->StatusBar1->isHidden()) << "the user had switched the bar off";

    // A word other than the two above leaves the toolbar as it was.
    tipul_enter_or_exit_bizua(QStringLiteral("other"));
    EXPECT_FALSE(main->Toolbar_main->isHidden());
}

TEST_F(PrintStateTest, ShowButtonPictureByRowCount) {
    kelet* screen = openScreen(yesRecord(1));
    // The count 100 gets its caption from the ini file, under a section ending in the count and a
    // key named after the language; the other counts have no section here and show the default
    // text.
    writeText(foundationState().g_caption_ini_path, QStringLiteral("[toolbarSqlMoreRows100]\nhebrew=מאה\n"));
    foundationState().g_language = QStringLiteral("hebrew");
    struct Case {
        const char* count;
        const char* picture;
        const char* toolTip;
    };
    // Counts without a picture of their own, such as "250" or an empty one, get t_sql_st_other and
    // a tool tip without a number.
    const Case cases[] = {
        {"10", "t_sql_st_ten", "שורות נוספות - 10"},
        {"30", "t_sql_st_thirty", "שורות נוספות - 30"},
        {"100", "t_sql_st_hundred", "מאה"},
        {"all", "t_sql_st_all", "שורות נוספות - הכל"},
        {"9999", "t_sql_st_other", "שורות נוספות"},
        {"250", "t_sql_st_other", "שורות נוספות"},
        {"", "t_sql_st_other", "שורות נוספות"},
    };
    for (const Case& c : cases) {
        screen->t_num_rec_to_show = QString::fromLatin1(c.count);
        set_sql_st_icon();
        EXPECT_EQ(state("t_sql_st").picture, QString::fromLatin1(c.picture)) << c.count;
        EXPECT_EQ(button("t_sql_st")->ToolTipText(), QString::fromUtf8(c.toolTip)) << c.count;
    }
}

} // namespace
} // namespace veltra::testing
