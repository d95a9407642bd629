/*
 * Writes a station settings file for a user, has ReadStationSettings read it and checks where the
 * values land: the station, shell, foundation and session states, the communication form and the
 * main window. These states outlive a single reading, so tests preset a value before reading when
 * they must tell a key that was read from one that was left alone. Some readings also act outside
 * the states: they complete the file, delete leftover mail files, write to the error log or show a
 * box. The last two tests call GetWindowDimensions and CheckDirectory directly and need no
 * settings file.
 */
#include "session_start_test_support.h"

#include "folders/folders.h"
#include "print/printer_registry.h"
#include "security/security.h"
#include "vb/vb_values.h"

#include <QAction>

using namespace veltra;
using veltra::testing::SessionStartTest;
using veltra::testing::readFileBytes;
using veltra::testing::writeFileBytes;

namespace {

// The base fixture loads the form before any reading, and the reader puts host and port into it.
class StationSettingsReader : public SessionStartTest {
protected:
    // The lines every file here starts with: a host, and a printer named so
    // that no default printer is asked for.
    QStringList base() const {
        // PageOffset is given so that the reader has no reason to add it to the file. Platform=1
        // matters too: with 0 the [FastFind] keys are not read, and the case without WsUrl expects
        // an address built from hostA.
        return {"[UserDefine]", "Host=hostA", "Port=7001", "Platform=1", "[Printers]", "Name=Office Laser",
                "[PrintPage]", "PageOffset=300"};
    }
    // Replaces the whole file each time. The extra lines follow [PrintPage], so they must open
    // with their own section header or they would be taken as keys of that section.
    bool read(const QStringList& extra) {
        writeStation(QStringLiteral("clerk7"), base() + extra);
        return ReadStationSettings(QStringLiteral("clerk7"));
    }
};

TEST_F(StationSettingsReader, AFileWithoutPageOffsetGainsItOnce) {
    writeStation(QStringLiteral("clerk7"), {"[UserDefine]", "Host=hostA", "[Printers]", "Name=Office Laser"});
    ASSERT_TRUE(ReadStationSettings(QStringLiteral("clerk7")));
    // 275 is the reader's own default, as the file names no offset; the reader also writes it
    // back, creating the [PrintPage] section with it.
    EXPECT_EQ(stationSettings().g_page_offset, 275);
    const QString text = fileText(stationPath("clerk7"));
    EXPECT_TRUE(text.contains(QStringLiteral("[PrintPage]\r\nPageOffset=275"))) << text.toStdString();

    const QByteArray before = readFileBytes(stationPath("clerk7"));
    // Cleared so that the 275 after the second reading must come from that reading and not be left
    // over from the first.
    stationSettings().g_page_offset = 0;
    ASSERT_TRUE(ReadStationSettings(QStringLiteral("clerk7")));
    EXPECT_EQ(stationSettings().g_page_offset, 275);
    // Comparing the bytes shows that a file which already has the key is not changed, so the
    // section is not added a second time.
    EXPECT_EQ(readFileBytes(stationPath("clerk7")), before);
}

// Each key has its own fallback. A GatewayPort that is empty or not numeric gives 25, whereas
// DisplayNegativeFormat gives 2 when missing but 0 when not numeric. WinStyle keeps 3, while 5, 7
// and a missing key all end as 6. Letter case counts for Language, where only hebrew in small
// letters sets sw_rtl, but TRUE is accepted for ToPrintColorTable and yes is not.
TEST_F(StationSettingsReader, KeysAndTheirRules) {
    const QString program = folders.program();
    // Section numbers start at 1 and the array at 0, so [Shortcut2] is checked in arr_shortcuts[1]
    // and [Shortcut6] in arr_shortcuts[5].
    const struct {
        const char* what;
        QStringList lines;
        // Run only after the reading, so it sees the new values. Flags are turned into 0 or 1, and
        // several values may be joined into one text: the IsBuffer case expects 111 for three
        // flags set by one key.
        std::function<QString()> got;
        QString expected;
    } cases[] = {
        {"host and port", {}, [&] { return form->host + ":" + QString::number(form->port); }, "hostA:7001"},
        {"GatewayPort abc", {"[Email]", "GatewayPort=abc"}, [] { return QString::number(stationSettings().g_gateway_port); }, "25"},
        {"GatewayPort 587", {"[Email]", "GatewayPort=587"}, [] { return QString::number(stationSettings().g_gateway_port); }, "587"},
        {"GatewayPort empty", {"[Email]", "GatewayPort="}, [] { return QString::number(stationSettings().g_gateway_port); }, "25"},
        {"WinStyle 3", {"[Shortcut2]", "WinStyle=3"}, [] { return QString::number(shellState().arr_shortcuts[1].WinStyle); }, "3"},
        {"WinStyle 5", {"[Shortcut2]", "WinStyle=5"}, [] { return QString::number(shellState().arr_shortcuts[1].WinStyle); }, "6"},
        {"WinStyle 7", {"[Shortcut2]", "WinStyle=7"}, [] { return QString::number(shellState().arr_shortcuts[1].WinStyle); }, "6"},
        {"WinStyle missing", {}, [] { return QString::number(shellState().arr_shortcuts[1].WinStyle); }, "6"},
        {"WaitInSeconds x", {"[Shortcut6]", "WaitInSeconds=x", "Key=+"}, [] { return QString::number(shellState().arr_shortcuts[5].WaitInSeconds) + shellState().g_shortcut6_key; }, "0+"},
        {"DisplayNegativeFormat missing", {}, [] { return QString::number(stationSettings().g_display_negative_format); }, "2"},
        {"DisplayNegativeFormat 1", {"[Design]", "DisplayNegativeFormat=1"}, [] { return QString::number(stationSettings().g_display_negative_format); }, "1"},
        {"DisplayNegativeFormat x", {"[Design]", "DisplayNegativeFormat=x"}, [] { return QString::number(stationSettings().g_display_negative_format); }, "0"},
        {"FaxStyle 1", {"[Design]", "FaxStyle= 1"}, [] { return stationSettings().g_design_mode; }, "DESIGN"},
        {"FaxStyle missing", {}, [] { return stationSettings().g_design_mode; }, "REGULAR"},
        {"ToPrintColorTable yes", {"[Design]", "ToPrintColorTable=yes"}, [] { return QString::number(stationSettings().sw_to_print_color_table); }, "0"},
        {"ToPrintColorTable TRUE", {"[Design]", "ToPrintColorTable=TRUE"}, [] { return QString::number(stationSettings().sw_to_print_color_table); }, "1"},
        {"Language Hebrew", {"[International]", "Language=Hebrew"}, [] { return QString::number(foundationState().sw_rtl); }, "0"},
        {"Language hebrew", {"[International]", "Language=hebrew"}, [] { return QString::number(foundationState().sw_rtl); }, "1"},
        {"Language missing", {}, [] { return foundationState().g_language + QString::number(foundationState().sw_rtl); }, "hebrew1"},
        {"Platform 1 without WsUrl", {}, [] { return stationSettings().g_ws_url; }, "http://hostA:91/Service.asmx"},
        {"NumRecords not numeric", {"[FastFind]", "NumRecordsToGetFromIturit=many"}, [] { return stationSettings().g_num_records_to_get_from_iturit; }, "30"},
        {"FavoritesMenu 1", {"[CollectionPath]", "FavoritesMenu=1"}, [] { return stationSettings().g_favorites_ini_path; }, program + "clerk7Favorites.ini"},
        {"FavoritesMenu 0", {}, [] { return stationSettings().g_favorites_ini_path; }, program + "Favorites.ini"},
        {"BelongingPath missing folder", {"[CollectionPath]", "BelongingPath=/no/such/folder"}, [] { return stationSettings().g_belonging_path; }, folders::privateTempFolder()},
        {"BelongingPath existing", {"[CollectionPath]", "BelongingPath=" + program + "veltra_ws"}, [] { return stationSettings().g_belonging_path; }, program + "veltra_ws/"},
        {"MyFilesPath missing", {"[CollectionPath]", "BelongingPath=" + program + "veltra_ws"}, [] { return stationSettings().g_my_files_path; }, program + "veltra_ws/"},
        {"Subject in Hebrew", {"[Email]", "Subject=דואר מהמערכת"}, [] { return stationSettings().g_email_subject; }, "דואר מהמערכת"},
        {"Subject missing", {}, [] { return stationSettings().g_email_subject; }, "mail from veltra application"},
        {"distribution with pauses", {"[Email]", "DistributionOption=1", "DistributeStandbyTime=2.5"}, [] { return QString::number(stationSettings().g_distribute_standby_time) + "/" + QString::number(stationSettings().g_number_of_pages_to_distribute); }, "2.5/10"},
        {"IsBuffer 1", {"[General]", "IsBuffer=1"}, [] { return QString::number(foundationState().sw_is_buffer) + QString::number(stationSettings().sw_record_buffer) + QString::number(foundationState().sw_buffer_stopped); }, "111"},
        {"RunningAutomatically", {"[General]", "RunningAutomatically=1"}, [] { return sessionState().sw_relaunch; }, "1"},
        {"SignPdfType 2 keeps the type", {"[Pdf]", "SignPdfType=2"}, [] { return QString::number(stationSettings().g_sign_pdf_type); }, "7"},
        {"FontName installed", {"[International]", "FontName=DejaVu Serif"}, [] { return stationSettings().g_font_name; }, "DejaVu Serif"},
        {"FontName empty", {"[International]", "FontName="}, [] { return stationSettings().g_font_name; }, ""},
        {"g_gtw420_klt_2 blank", {"[International]", "g_gtw420_klt_2=  "}, [] { return stationSettings().g_gtw420_klt_2; }, ""},
        {"ShowFavToolbar checked", {"[ShowFavToolbar]", "checked=True"}, [] { return QString::number(VORIREV::get().f_showFavToolbar->isChecked()) + QString::number(VORIREV::get().PicBarFav->isVisibleTo(&VORIREV::get())); }, "11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the resets a case about a missing key could pass or fail on what the case before
        // it had read.
        stationSettings().reset();
        // The SignPdfType 2 case expects this 7 back: a type that is not taken over leaves the
        // setting as it was, instead of clearing it.
        stationSettings().g_sign_pdf_type = 7;
        shellState().reset();
        // The foundation state is not reset between cases, so a 1 from an earlier hebrew case
        // would otherwise reach the Language Hebrew case, which expects 0.
        foundationState().sw_rtl = false;
        ASSERT_TRUE(read(c.lines));
        EXPECT_EQ(c.got(), c.expected);
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(StationSettingsReader, PlatformZeroReadsNoFastFind) {
    writeStation(QStringLiteral("clerk7"), {"[UserDefine]", "Host=hostA", "Platform=0", "[FastFind]", "FindWithWS=1",
                                            "FindBy=teur", "[Printers]", "Name=Office Laser"});
    // Both presets differ from what the test expects of a full reading or of none: the flag must
    // be switched off although the file says FindWithWS=1, while g_find_by must keep eteur and not
    // become the file's teur.
    stationSettings().sw_find_with_ws = true;
    stationSettings().g_find_by = QStringLiteral("eteur");
    ASSERT_TRUE(ReadStationSettings(QStringLiteral("clerk7")));
    EXPECT_FALSE(stationSettings().sw_find_with_ws);
    EXPECT_EQ(stationSettings().g_find_by, QStringLiteral("eteur"));
}

TEST_F(StationSettingsReader, AnEmptyPrinterNameIsTheClientsDefaultPrinter) {
    const veltra::testing::FilePrinters printers({QStringLiteral("Back Office"), QStringLiteral("Front Desk")});
    // The name is a single blank, which counts as empty.
    writeStation(QStringLiteral("clerk7"), {"[UserDefine]", "Host=hostA", "[Printers]", "Name= "});
    ASSERT_TRUE(ReadStationSettings(QStringLiteral("clerk7")));
    EXPECT_EQ(stationSettings().g_printer_name, QStringLiteral("Back Office")) << "the system's default at start";
    // Given in small letters on purpose: the printer is found regardless of case, and the setting
    // then holds the name as the printer list spells it, Front Desk.
    ASSERT_TRUE(print::setDefaultPrinter(QStringLiteral("front desk")));
    // Emptied so that the name checked next can only come from the second reading.
    stationSettings().g_printer_name.clear();
    ASSERT_TRUE(ReadStationSettings(QStringLiteral("clerk7")));
    print::setDefaultPrinter(QString());
    EXPECT_EQ(stationSettings().g_printer_name, QStringLiteral("Front Desk"));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(StationSettingsReader, NoPrinterIsToldOnceAndTheRestIsStillRead) {
    const veltra::testing::FilePrinters none({});
    // The keys for the PDF printer, language, fonts and tool bar are there to show that the
    // reading goes on after the box about the missing printer.
    const QStringList lines = {"[UserDefine]", "Host=hostA", "[Printers]", "Name=  ", "[Pdf]",
                               "PrinterName=PDF24", "[International]", "Language=english", "FontSize=12",
                               "GridFontBold=1", "[ShowFavToolbar]", "checked=1"};
    writeStation(QStringLiteral("clerk7"), lines);
    // Starts as true so that the switch to left to right by Language=english can be seen.
    foundationState().sw_rtl = true;
    ASSERT_TRUE(ReadStationSettings(QStringLiteral("clerk7")));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("שים לב, לא מוגדרת מדפסת במחשב !!!"));
    // The low three bits of the style hold the button set; an icon or other flags may be added
    // without failing this.
    EXPECT_EQ(boxes[0].style & 7, int(msgbox::OkOnly));
    EXPECT_TRUE(stationSettings().g_printer_name.isEmpty());
    EXPECT_EQ(foundationState().g_language, QStringLiteral("english"));
    EXPECT_FALSE(foundationState().sw_rtl);
    EXPECT_EQ(VORIREV::get().layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(stationSettings().g_pdf_printer_name, QStringLiteral("PDF24"));
    EXPECT_EQ(stationSettings().g_font_size, QStringLiteral("12"));
    EXPECT_TRUE(stationSettings().sw_grid_font_bold);
    EXPECT_TRUE(VORIREV::get().f_showFavToolbar->isChecked());
    EXPECT_TRUE(VORIREV::get().f_scan->isEnabled());

    // The printer is still missing at this second reading, but the box count must stay at one.
    ASSERT_TRUE(ReadStationSettings(QStringLiteral("clerk7")));
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(StationSettingsReader, StoredPasswordsAreDecipheredAndBadOnesAreEmpty) {
    // Encrypted during the test with the station settings folder, so the file holds the stored
    // form and the clear text can only come back through the reader's deciphering.
    const QString gateway = *security::encrypt(QStringLiteral("smtpSecret1"), station_settings_folder());
    const QString signing = *security::encrypt(QStringLiteral("signIt22"), station_settings_folder());
    ASSERT_TRUE(read({"[Email]", "GatewayPwd=" + gateway, "[Pdf]", "SignPdfPassword=" + signing}));
    EXPECT_EQ(stationSettings().g_gateway_pwd, QStringLiteral("smtpSecret1"));
    EXPECT_EQ(stationSettings().g_sign_pdf_password, QStringLiteral("signIt22"));

    // Two kinds of bad value: a text that was never encrypted, and a proper one cut to its first
    // 30 characters. Nothing is reset in between, so the empty results also show that the
    // passwords of the first reading are not kept.
    ASSERT_TRUE(read({"[Email]", "GatewayPwd=plainSecret9", "[Pdf]", "SignPdfPassword=" + gateway.left(30)}));
    EXPECT_TRUE(stationSettings().g_gateway_pwd.isEmpty());
    EXPECT_TRUE(stationSettings().g_sign_pdf_password.isEmpty());
    const QString errors = fileText(foundationState().path_err_log);
    EXPECT_TRUE(errors.contains(QStringLiteral("GatewayPwd")));
    EXPECT_TRUE(errors.contains(QStringLiteral("SignPdfPassword")));
    // The log may name the key that failed, but must not repeat the value, which can be a password
    // typed in clear.
    EXPECT_FALSE(errors.contains(QStringLiteral("plainSecret9")));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(StationSettingsReader, SigningIsOfferedOnlyWithItsProgram) {
    // The file asks for signing in both readings; only the presence of the program differs.
    // Without it both flags stay off, and the error log names the program instead of a box being
    // shown.
    ASSERT_TRUE(read({"[Pdf]", "SignPdfType=1", "SignPdfOn=TRUE"}));
    EXPECT_FALSE(stationSettings().sw_electronic_signature_visible);
    EXPECT_FALSE(stationSettings().sw_sign_pdf_on);
    EXPECT_TRUE(fileText(foundationState().path_err_log).contains(QStringLiteral("SignBridge.exe")));

    // An empty file will do, as the reading only needs the program to be there.
    writeFileBytes(folders.program() + "SignBridge.exe", "");
    ASSERT_TRUE(read({"[Pdf]", "SignPdfType=1", "SignPdfOn=TRUE"}));
    EXPECT_TRUE(stationSettings().sw_electronic_signature_visible);
    EXPECT_TRUE(stationSettings().sw_sign_pdf_on);
}

TEST_F(StationSettingsReader, LeftoverMailPdfsGo) {
    // Only the first name has the Veltra_email_ beginning; the second shares just Veltra_ and must
    // survive, so the clearing may not match more widely.
    writeFileBytes(folders.temp() + "Veltra_email_1.pdf", "%PDF");
    writeFileBytes(folders.temp() + "Veltra_report.pdf", "%PDF");
    ASSERT_TRUE(read({}));
    EXPECT_FALSE(QFile::exists(folders.temp() + "Veltra_email_1.pdf"));
    EXPECT_TRUE(QFile::exists(folders.temp() + "Veltra_report.pdf"));
}

TEST_F(StationSettingsReader, MissingFileAndRefusedNamesReadNothing) {
    form->host = QStringLiteral("before");
    // For the user ../evil the path veltra_ws/../evil_details.ini leads to exactly this file.
    // Since it exists, a false result there comes from the name being refused and not from a
    // missing file.
    writeText(folders.program() + "evil_details.ini", "[UserDefine]\r\nHost=evil\r\n");
    for (const char* user : {"nobody", "../evil", "clerk]7", "a\\b", "tab\tuser"}) {
        SCOPED_TRACE(user);
        EXPECT_FALSE(ReadStationSettings(QString::fromUtf8(user)));
    }
    // A host other than before would mean that one of the calls had read a file in spite of
    // returning false.
    EXPECT_EQ(form->host, QStringLiteral("before"));
}

TEST_F(StationSettingsReader, AValueThatDoesNotConvertStopsTheReading) {
    // Language follows the bad value, so if the reading went on after the fault, the language
    // would become english.
    writeStation(QStringLiteral("clerk7"), base() + QStringList{"[Email]", "SendingEmailOptions=many", "[International]", "Language=english"});
    foundationState().g_language = QStringLiteral("hebrew");
    try {
        // The result is not used, because the call must leave by throwing; reaching the next line
        // is the failure.
        ReadStationSettings(QStringLiteral("clerk7"));
        FAIL() << "no fault";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), vb::TypeMismatch);
    }
    EXPECT_EQ(foundationState().g_language, QStringLiteral("hebrew"));
}

TEST(WindowDimensions, ColumnsOfTheWindowDefinition) {
    // Four fields of five columns each: 1-5 the height 300, 6-10 400, 11-15 500 and 16-20 the
    // width 600.
    const QString numbers = QStringLiteral("  300  400  500  600");
    // Thirteen blanks after the 20 columns of numbers put the program name in columns 34 to 53.
    // With a name there and left to right layout, the 500 of columns 11-15 gives way to 3780;
    // right to left keeps the 500.
    const QString program = QString(13, QLatin1Char(' ')) + QStringLiteral("gcg05").leftJustified(20);
    const struct {
        const char* what;
        QString definition;
        bool rtl;
        int height, cols6_10, cols11_15, width;
    } cases[] = {
        {"no program named", numbers, false, 300, 400, 500, 600},
        {"program named, left to right", numbers + program, false, 300, 400, 3780, 600},
        {"program named, right to left", numbers + program, true, 300, 400, 500, 600},
        {"no numbers", QStringLiteral("abcde"), false, 0, 0, 0, 0},
        {"short definition", QStringLiteral("  120"), false, 120, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Must be set before the call, which reads the direction from the shared state and not
        // from an argument.
        foundationState().sw_rtl = c.rtl;
        window_dimensions d;
        GetWindowDimensions(d, c.definition);
        EXPECT_EQ(d.height, c.height);
        EXPECT_EQ(d.def_cols6_10, c.cols6_10);
        EXPECT_EQ(d.def_cols11_15, c.cols11_15);
        EXPECT_EQ(d.width, c.width);
    }
    // This test has no fixture to reset the state, so it puts the direction back itself for the
    // tests that follow.
    foundationState().sw_rtl = false;
}

TEST(CheckDirectoryFolders, KeptWhenThereElseTheFallback) {
    veltra::testing::ScratchFolders scratch;
    const QString there = scratch.temp() + "files";
    QDir().mkpath(there);
    // The result ends in a separator, so callers can append a file name directly; one that is
    // already there is not doubled.
    EXPECT_EQ(CheckDirectory(there, "/fallback"), there + "/");
    EXPECT_EQ(CheckDirectory(there + "/", "/fallback"), there + "/");
    EXPECT_EQ(CheckDirectory("/no/such", "/fallback"), QStringLiteral("/fallback/"));
    // With both empty the result stays empty: a lone separator would point to the root folder.
    EXPECT_EQ(CheckDirectory("", ""), QString());
    // The separator added follows the path's own style, a backslash here, where /fallback got a
    // slash.
    EXPECT_EQ(CheckDirectory("/no/such", "c:\\veltra"), QStringLiteral("c:\\veltra\\"));
}

} // namespace
