// The client and the settings program over one station settings file: what
// the program writes the client reads, and the client's workstation command
// starts the built program for its user.

#include "../../shell/tests/shell_test_support.h"
#include "station_setup_test_support.h"

#include "GetGlobalsModule.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "menu.h"
#include "option_group.h"
#include "shell_state.h"
#include "station_settings.h"

#include "common_dialog/common_dialog.h"
#include "message_box/input_box.h"
#include "profile/profile_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <csignal>

namespace veltra::testing {
namespace {

// Fixture with helpers that work the window's fields the way a user does, so that the handlers
// behind the widgets run too.
class ClientReadsTest : public ShellTest {
protected:
    // The printer name both tests rely on: the first picks it in combo_printer, the second writes
    // it under [Printers].
    FilePrinters printers{{QStringLiteral("Office Laser")}};

    QString stationFile(const QString& name) const {
        // The parts are joined without a separator, so folders.program() has to end in one.
        return folders.program() + QStringLiteral("veltra_ws/") + name + QStringLiteral("_details.ini");
    }
    static void type(QLineEdit* box, const QString& text) {
        // Selecting everything and pressing Delete empties the box first, so the typed text
        // replaces the old value instead of joining it.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        keyClicksText(box, text);
    }
    static void choose(QComboBox* list, const QString& item) {
        const int at = list->findText(item);
        // A failed ASSERT leaves only this helper; the test that called it carries on, with the
        // failure recorded.
        ASSERT_GE(at, 0) << item.toStdString();
        list->setCurrentIndex(at);
        // setCurrentIndex() does not emit activated, which Qt keeps for a choice by the user, so
        // it is emitted here for handlers that listen to it.
        emit list->activated(at);
    }
};

// Opens the window on R1, changes fields through the widgets, saves under the new name U2 and then
// looks at U2 in three ways: through the client's reader, as raw bytes, and in a second window.
TEST_F(ClientReadsTest, WhatTheProgramSavesTheClientReads) {
    // Keys the window carries without showing them.
    writeText(stationFile("R1"), QStringLiteral("[UserDefine]\r\nHost=old\r\nPort=1\r\n[Design]\r\nFaxStyle=1\r\nFont=0\r\n"
                                                "[CollectionPath]\r\nFaxFilePath=/fax\r\n[Email]\r\nFileAttachmentType=1\r\n"
                                                "[Version2000]\r\nStretchingFirstColumn=1\r\n[General]\r\nSecondDb=otherdb\r\n"));
    station::menu w({QStringLiteral("R1")});
    w.show();
    ASSERT_TRUE(boxes.isEmpty());
    const QString belonging = folders.program() + QStringLiteral("docs");
    QDir().mkpath(belonging);

    type(w.txt_host, QStringLiteral("hostQ"));
    type(w.txt_port, QStringLiteral("7005"));
    // click() emits clicked, so held and the group's handler follow; setChecked() on the button
    // would move only the mark.
    w.opt_db->button(1)->click();
    w.opt_excel_show->button(1)->click();
    w.opt_excel_des->button(0)->click();
    w.opt_active_cell->button(1)->click();
    w.opt_neg_disp->button(1)->click();
    w.opt_display_menu_ToolTip->button(1)->click();
    w.opt_open_process->button(1)->click();
    w.opt_stop_process->button(1)->click();
    w.opt_buffer->button(1)->click();
    w.opt_SendKey->button(1)->click();
    w.opt_Favorites->button(1)->click();
    type(w.txt_path_Shayech, belonging);
    type(w.txt_gateway, QStringLiteral("smtp.example"));
    type(w.txt_ServerPort, QStringLiteral("587"));
    type(w.txtGatwayUser, QStringLiteral("mailer"));
    // The non-ASCII letter makes the later comparisons cover the text encoding as well as the
    // password's stored form.
    type(w.txtGatwayPwd, QStringLiteral("pässword1"));
    w.chkSsl->click();
    type(w.txtMailSubject, QStringLiteral("נושא"));
    type(w.txt_my_email, QStringLiteral("me@example"));
    w.opt_copy_email->button(2)->click();
    w.opt_by->button(1)->click();
    w.opt_Distribution_Option->button(1)->click();
    type(w.txtStandbyTime, QStringLiteral("45"));
    type(w.txtNumberOfPages, QStringLiteral("6"));
    choose(w.combo_modem_com, QStringLiteral("COM3"));
    choose(w.combo_printer, QStringLiteral("Office Laser"));
    w.opt_PrinterDialog->button(1)->click();
    w.DynamicFileNameflg->click();
    w.FileHevraflg->click();
    type(w.txtPdfPrinterName, QStringLiteral("PDF24"));
    choose(w.cmbSignTypes, QStringLiteral("ComSign"));
    // The list shows a Hebrew label, but the client is expected to read the word "english" from
    // the file. FastFindBy below works alike: its label comes back as "teur".
    choose(w.cmbLanguage, QStringLiteral("אנגלית"));
    w.FastFindFlg->click();
    type(w.FastFindWsUrl, QStringLiteral("http://hostQ/ws"));
    choose(w.FastFindBy, QStringLiteral("תאור"));
    type(w.txtNumRecordsFromIturit, QStringLiteral("50"));
    w.opt_ShowCloseObjects->button(0)->click();
    w.opt_DoHarshaot->button(1)->click();
    // Rows count from 0, so index 1 is the second shortcut, the one shortcut_section() calls
    // Shortcut2. The client's arr_shortcuts uses the same index.
    type(w.txtBatchExe[1], QStringLiteral("READ_ONLY_INI_FILE"));
    type(w.txtWait[1], QStringLiteral("-1"));
    type(w.txtComment[1], QStringLiteral("הערה"));
    w.cmbWinStyle[1]->setCurrentIndex(3);
    type(w.txtScreenParm[1], QStringLiteral("kod,teur"));
    choose(w.cmbSc, QStringLiteral("*"));
    // Has to be set before the save is triggered, because it supplies the new name, U2, in place
    // of a user at the input box.
    msgbox::setInputAnswerer([](const msgbox::InputRequest&) { return std::optional<QString>(QStringLiteral("U2")); });
    w.f_save_as->trigger();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();

    // The checks below depend on this read, so a failure ends the test here. Results are spread
    // over the session, the station settings, the foundation state and the shell state.
    ASSERT_TRUE(ReadStationSettings(QStringLiteral("U2")));
    const StationSettings& s = stationSettings();
    EXPECT_EQ(session->host, QStringLiteral("hostQ"));
    EXPECT_EQ(session->port, 7005);
    EXPECT_EQ(s.g_platform, QStringLiteral("1"));
    EXPECT_EQ(s.g_background, QStringLiteral("1"));
    EXPECT_EQ(s.g_transfer_to_excel, QStringLiteral("0"));
    EXPECT_EQ(s.g_design_mode, QStringLiteral("DESIGN"));
    EXPECT_TRUE(s.g_active_cell_type);
    EXPECT_EQ(s.g_display_negative_format, 1);
    EXPECT_TRUE(s.sw_display_menu_tooltip);
    EXPECT_TRUE(s.sw_possibility_to_stop_application);
    EXPECT_TRUE(s.sw_send_key_option);
    EXPECT_NE(s.g_favorites_ini_path, folders.program() + QStringLiteral("Favorites.ini"));
    // The folder was typed without a trailing slash; the client's value is expected to end in one.
    EXPECT_EQ(s.g_belonging_path, belonging + QLatin1Char('/'));
    EXPECT_EQ(s.g_gateway, QStringLiteral("smtp.example"));
    EXPECT_EQ(s.g_gateway_port, 587);
    EXPECT_EQ(s.g_gateway_user, QStringLiteral("mailer"));
    EXPECT_EQ(s.g_gateway_pwd, QStringLiteral("pässword1"));
    EXPECT_TRUE(s.sw_gateway_ssl);
    EXPECT_EQ(s.g_email_subject, QStringLiteral("נושא"));
    EXPECT_EQ(s.g_my_mail, QStringLiteral("me@example"));
    EXPECT_EQ(s.g_sending_email_options, 2);
    EXPECT_EQ(s.g_sending_email_by, 1);
    EXPECT_EQ(s.g_distribution_option, 1);
    EXPECT_EQ(s.g_distribute_standby_time, 45);
    EXPECT_EQ(s.g_number_of_pages_to_distribute, 6);
    // The list item was "COM3", and only its number is expected back.
    EXPECT_EQ(s.g_com_num, QStringLiteral("3"));
    EXPECT_EQ(s.g_printer_name, QStringLiteral("Office Laser"));
    EXPECT_EQ(s.g_printer_dialog, 1);
    EXPECT_EQ(s.g_dynamic_file_name, QStringLiteral("1"));
    // Follows from the click on FileHevraflg; no file name text was typed.
    EXPECT_EQ(s.g_txt_file_name, QStringLiteral("[Hevra]"));
    // Not touched in the window, so this 1 came from R1's file and passed through the save into
    // U2.
    EXPECT_EQ(s.g_stretching_first_column, QStringLiteral("1"));
    EXPECT_EQ(s.g_pdf_printer_name, QStringLiteral("PDF24"));
    EXPECT_EQ(s.g_sign_pdf_type, 1);
    EXPECT_EQ(foundationState().g_language, QStringLiteral("english"));
    EXPECT_TRUE(s.sw_find_with_ws);
    EXPECT_EQ(s.g_find_by, QStringLiteral("teur"));
    EXPECT_EQ(s.g_ws_url, QStringLiteral("http://hostQ/ws"));
    EXPECT_EQ(s.g_num_records_to_get_from_iturit, QStringLiteral("50"));
    EXPECT_FALSE(s.sw_check_sagur);
    EXPECT_TRUE(s.sw_check_harshaot);
    const shortcut_slot& slot = shellState().arr_shortcuts[1];
    EXPECT_EQ(slot.ExeBatchFile, QStringLiteral("READ_ONLY_INI_FILE"));
    EXPECT_EQ(slot.WaitInSeconds, -1);
    EXPECT_EQ(slot.Comments, QStringLiteral("הערה"));
    EXPECT_EQ(slot.WinStyle, 3);
    EXPECT_EQ(slot.ScreenParm, QStringLiteral("kod,teur"));
    EXPECT_EQ(shellState().g_shortcut6_key, QStringLiteral("*"));

    // On disk: the Hebrew subject in the code page, the password not as typed.
    const QByteArray bytes = readFileBytes(stationFile("U2"));
    // The four Hebrew letters take one byte each in the code page; in UTF-8 they would take two
    // each and this search would fail.
    EXPECT_TRUE(bytes.contains("Subject=\xF0\xE5\xF9\xE0\r\n"));
    // The searched piece starts after the non-ASCII letter, so the check holds whatever encoding
    // that letter would have had.
    EXPECT_FALSE(bytes.contains("ssword1"));

    // The keys the client does not read, through a fresh window.
    station::menu fresh({QStringLiteral("U2")});
    // This value and the next five, down to otherdb, were only in R1's file; the two after them
    // were clicked in the first window.
    EXPECT_EQ(fresh.opt_fax_des->held, 1);
    EXPECT_EQ(fresh.opt_font_grid->held, 0);
    EXPECT_EQ(fresh.txt_path_zeta_fax->text(), QStringLiteral("/fax"));
    EXPECT_EQ(fresh.opt_attachment_type->held, 1);
    EXPECT_EQ(fresh.opt_stretch->held, 1);
    EXPECT_EQ(fresh.FastFindSecondDb->text(), QStringLiteral("otherdb"));
    EXPECT_EQ(fresh.opt_open_process->held, 1);
    EXPECT_EQ(fresh.opt_buffer->held, 1);
    EXPECT_TRUE(fresh.FileHevraflg->isChecked());
    EXPECT_EQ(fresh.txtGatwayPwd->text(), QStringLiteral("pässword1"));
    EXPECT_EQ(fresh.cmbLanguage->currentText(), QStringLiteral("אנגלית"));
    EXPECT_EQ(fresh.txt_user->text(), QStringLiteral("U2"));
    EXPECT_TRUE(boxes.isEmpty());
}

// The id of the running process whose command line is exactly these words.
qint64 processWithCommandLine(const QStringList& words) {
    // Linux lists each running process as a directory under /proc named by its id, so entries that
    // are not numbers are skipped.
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        bool number = false;
        const qint64 pid = it.fileName().toLongLong(&number);
        if (!number)
            continue;
        const QStringList got = processArguments(pid);
        // The whole list must match, program path included, so the same program started for
        // another user or with further arguments does not count.
        if (got == words)
            return pid;
    }
    // Zero is not the id of an ordinary process, so it can stand for "not found".
    return 0;
}

// Triggers the menu command with a real child process. A timer watches for the child, changes the
// file in the user's place and ends it; the client must then be visible again with the new
// language.
TEST_F(ClientReadsTest, TheWorkstationCommandRunsTheBuiltProgramForItsUser) {
    // With VELTRA_BUILD_DIR unset the path becomes "/bin/veltra_WS", and the next check normally
    // stops the test.
    const QString built = QString::fromLocal8Bit(qgetenv("VELTRA_BUILD_DIR")) + QStringLiteral("/bin/veltra_WS");
    ASSERT_TRUE(QFile::exists(built)) << built.toStdString();
    const QString program = folders.program() + QStringLiteral("veltra_WS");
    // The link puts the program in the test's program folder, and its path there is the first word
    // the poll looks for.
    ASSERT_TRUE(QFile::link(built, program));
    // The started program finds its settings in the same program folder.
    qputenv("VELTRA_PROGRAM_DIR", QFile::encodeName(folders.program()));
    // The file starts with hebrew, so english at the end can only come from reading it again after
    // the change.
    writeText(stationFile("dana"), QStringLiteral("[UserDefine]\r\nHost=h\r\nPort=1\r\n[Printers]\r\nName=Office Laser\r\n"
                                                  "[International]\r\nLanguage=hebrew\r\n"));
    main->show();
    bool hidden = false;
    qint64 child = 0;
    QTimer poll;
    // The timer can fire only while an event loop runs, which here means during trigger() below.
    // child and hidden are captured by reference and read after it returns.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        child = processWithCommandLine({program, QStringLiteral("dana")});
        if (!child)
            return;
        // Stops first so that this part runs once. Visibility is sampled while the child is still
        // alive, and the language is written before SIGTERM so that it is in the file when the
        // client carries on.
        poll.stop();
        hidden = !main->isVisible();
        // What the user would have saved there.
        profile::writeString(QStringLiteral("International"), QStringLiteral("Language"), QStringLiteral("english"),
                             stationFile("dana"));
        ::kill(pid_t(child), SIGTERM);
    });
    poll.start(50);
    // Gives up after 20 seconds, about 400 polls, and leaves child at 0. With poll as the context
    // object, the call is dropped if the timer is destroyed first.
    QTimer::singleShot(20000, &poll, [&] { poll.stop(); });
    // Tools › "הגדרת תחנת עבודה".
    item("f_work_station")->trigger();
    // Comes before the assertions, since a failed ASSERT returns at once and would leave the
    // variable set for later tests.
    qunsetenv("VELTRA_PROGRAM_DIR");
    ASSERT_NE(child, 0) << "the program was not seen running";
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(foundationState().g_language, QStringLiteral("english"));
    // The layout direction has to follow the language: left to right for english.
    EXPECT_EQ(main->layoutDirection(), Qt::LeftToRight);
}

} // namespace
} // namespace veltra::testing
