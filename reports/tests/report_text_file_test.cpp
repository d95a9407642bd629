// The text file of a report: a text report streamed from the stand-in host
// written in code page 1255 byte for byte and printed on the station's file
// printer; the placing of fields on the 600-column line; the file's name
// from the station's settings; and where the file is printed.

#include "report_stream_test_support.h"

#include "../../foundation/tests/fixed_clock.h"

#include "foundation_state.h"
#include "mdl_text_file_doch.h"
#include "program_end.h"
#include "session_state.h"
#include "station_settings.h"

#include "codepage/codepage.h"
#include "print/printer_registry.h"

#include <QDir>
#include <QFile>

using namespace veltra;
using veltra::testing::FixedClock;
using veltra::testing::ReportStreamTest;
using veltra::testing::nothingMoreThenAnAcknowledgedMessage;
using veltra::testing::runProgram;

namespace {

// The tests look for this text in g_hodaa_text once a report is done. It is also expected when the
// station keeps the file only, so it proves no printing; the jobs in the printers' folders are
// counted for that.
const QString kPrintedMessage = QStringLiteral("הדפסת הדוח הסתיימה");

// Each test gets its own printers and an export folder. Reports come in two ways: streamed through
// playReport, or built directly by startTextReport, file_text_set_sade, file_text_new_line and
// file_text_create_file, in that order.
class ReportTextFile : public ReportStreamTest {
protected:
    QString printers;
    QString exports;

    void SetUp() override {
        ReportStreamTest::SetUp();
        printers = folders.path(QStringLiteral("printers"));
        // A file printer is a subfolder bearing its name, and its jobs are the PDF files inside.
        // The tests take "stam" as the printer used when none is named, so the ones about a
        // missing printer remove that folder first.
        for (const char* name : {"Office Laser", "P", "stam"})
            QDir().mkpath(printers + QLatin1Char('/') + QLatin1String(name));
        print::setFilePrintersFolder(printers);
        exports = folders.path(QStringLiteral("exports"));
        QDir().mkpath(exports);
    }
    void TearDown() override {
        // The printers' folder is set through a free function and not held by the fixture, so it
        // is cleared here to keep it from reaching the next test.
        print::setFilePrintersFolder(QString());
        ReportStreamTest::TearDown();
    }

    QStringList jobsOf(const QString& printer) const { return printerJobs(printers, printer); }

    // A file that cannot be opened gives an empty array, the same as an empty file. The callers
    // compare with text that is not empty, so a missing file fails their check.
    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A text file's line of 600 columns with the pieces at their columns.
    static QByteArray line600(const QList<std::pair<int, QByteArray>>& pieces) {
        // Columns count from 1, so column 597 is index 596 and "last" fills indexes 596 to 599. A
        // piece must end by column 600, because a longer one would make the line grow; callers cut
        // it themselves.
        QByteArray line(600, ' ');
        for (const auto& [col, bytes] : pieces)
            line.replace(col - 1, bytes.size(), bytes);
        return line;
    }

    // A unit's own report: the text state started, fields placed on rows.
    void startTextReport() {
        reportsState().g_doch_output = QStringLiteral("direct_text");
        // Drops what an earlier case collected. The tests that loop over cases expect exactly one
        // line each time, so without this the lines of the cases before would be counted in.
        file_text_clear_variable();
    }
};

TEST_F(ReportTextFile, ATextReportFromTheHostIsWrittenByteForByteAndPrintedOnTheStationPrinter) {
    const QByteArray hebrew = QByteArray("\xF9\xEC\xE5\xED", 4); // the letters shin lamed vav final mem
    // The script carries the word as Unicode text while the file is checked against the original
    // bytes, so the report code has to encode it back to the code page.
    const QString hebrewText = codepage::decode(hebrew);
    // The last two fields of a print record are the row and the column: ABC goes to row 1, column
    // 1, and 12.50 to row 1, column 10, so both share the first line. The station's settings name
    // the file and its folder; the printer is the Office Laser that playReports writes for every
    // station.
    playReport(QStringLiteral("direct_text"),
               QStringLiteral("record LOOP\nrecord ROHAV|80\n"
                              "print ABC|0|3|1|1\nprint 12.50|0|5|1|10\n"
                              "print ") + hebrewText + QStringLiteral("|14|4|2|20\n"
                              "record NEW_PAGE\n"
                              "print last|0|4|5|597\n"
                              "send\n") + loopEnd() + nothingMoreThenAnAcknowledgedMessage(QStringLiteral("the end")),
               {"ToFileOnly=0", "txtFileName=doch_out", "[CollectionPath]", "MyFilesPath=" + exports});

    const QByteArray file = bytesOf(exports + QStringLiteral("/doch_out.txt"));
    // 4 x (600 + 2) = 2408. The size is checked first because the loop below looks at four slices
    // only and would not notice anything after them.
    ASSERT_EQ(file.size(), 2408) << "four lines of 600 columns, each with its CR LF";
    // The Hebrew field is the code page's bytes of the word; a word of one
    // run keeps its order through FixTeur_doch.
    const QByteArray hebrewInFile = hebrew;
    // Rows are not line numbers of the file: going from row 2 over NEW_PAGE to row 5 leaves one
    // blank line, so "last" is on the fourth line.
    const QByteArray expected = line600({{1, "ABC"}, {10, "12.50"}}) + "\r\n" +
                                line600({{20, hebrewInFile}}) + "\r\n" + line600({}) + "\r\n" +
                                line600({{597, "last"}}) + "\r\n";
    // Compared in slices of 602 bytes, a line with its CR LF, so that a failure names the line
    // instead of dumping the whole file.
    for (int line = 0; line < 4; ++line)
        EXPECT_EQ(file.mid(line * 602, 602), expected.mid(line * 602, 602)) << "line " << line + 1;

    const QStringList jobs = jobsOf(QStringLiteral("Office Laser"));
    ASSERT_EQ(jobs.size(), 1);
    // Needs the pdftotext program on the machine; "-" sends its text to the standard output. Only
    // the Latin fields are looked for on the paper, the Hebrew one being checked in the file
    // alone.
    const QString printed = runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), jobs[0], "-"});
    EXPECT_TRUE(printed.contains(QLatin1String("ABC"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QLatin1String("12.50"))) << printed.toStdString();
    EXPECT_EQ(foundationState().g_hodaa_text, kPrintedMessage);
}

TEST_F(ReportTextFile, FieldsArePlacedOnTheLineByTheirColumns) {
    struct Case {
        const char* name;
        std::function<void()> fields;
        QByteArray body;
    };
    // The arguments of file_text_set_sade are the text, its width, its column and a last one that
    // is "0" throughout these tests.
    const Case cases[] = {
        {"a width of 0 changes nothing",
         [] {
             file_text_set_sade(QStringLiteral("A"), 1, 1, QStringLiteral("0"));
             file_text_set_sade(QStringLiteral("ZZZ"), 0, 1, QStringLiteral("0"));
         },
         line600({{1, "A"}})},
        {"the later of two overlapping fields wins",
         [] {
             // "abcdef" takes columns 3 to 8 and "XY" then takes 5 and 6, so "cd" is replaced and
             // "ef" stays. The order of the two calls decides which one shows.
             file_text_set_sade(QStringLiteral("abcdef"), 6, 3, QStringLiteral("0"));
             file_text_set_sade(QStringLiteral("XY"), 2, 5, QStringLiteral("0"));
         },
         line600({{3, "abXYef"}})},
        {"a text past column 600 is cut there",
         [] { file_text_set_sade(QStringLiteral("ABC"), 3, 599, QStringLiteral("0")); }, line600({{599, "AB"}})},
        {"a column of 0 leaves the field out",
         [] {
             file_text_set_sade(QStringLiteral("keep"), 4, 2, QStringLiteral("0"));
             // Column 0 lies before the first column. The whole field is dropped, not moved to
             // column 1, and the field already on the line is untouched.
             file_text_set_sade(QStringLiteral("lost"), 4, 0, QStringLiteral("0"));
         },
         line600({{2, "keep"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startTextReport();
        c.fields();
        // The fields are gathered on a current line, and this call moves it to the collected text;
        // it has to come before the text is read or the file created.
        file_text_new_line(QStringLiteral("ל"));
        // The collected text is exactly 600 bytes here, without a line end. The CR LF after the
        // last line is found only in the written file.
        EXPECT_EQ(file_text_collected(), c.body);
    }
}

TEST_F(ReportTextFile, ANewPageFollowedByTheSameRowAddsNoBlankLine) {
    // The host's text report: row 3, NEW_PAGE, row 3 again.
    playReport(QStringLiteral("direct_text"),
               QStringLiteral("record LOOP\nrecord ROHAV|80\nprint one|0|3|3|1\nrecord NEW_PAGE\n"
                              "print two|0|3|3|1\nsend\n") +
                   loopEnd() + nothingMoreThenAnAcknowledgedMessage(QStringLiteral("the end")),
               {"ToFileOnly=1", "[CollectionPath]", "MyFilesPath=" + exports});
    // No txtFileName is given, so the file takes the default name doch_text_file.txt.
    EXPECT_EQ(bytesOf(exports + QStringLiteral("/doch_text_file.txt")),
              line600({{1, "one"}}) + "\r\n" + line600({{1, "two"}}) + "\r\n");
    EXPECT_TRUE(jobsOf(QStringLiteral("Office Laser")).isEmpty()) << "ToFileOnly 1 keeps the file only";
}

TEST_F(ReportTextFile, TheFileIsNamedByTheStationsPatternInItsFolder) {
    // Fixes the day for the [Date] token, which is written day first: 5 March 2024 becomes
    // 05-03-2024.
    FixedClock clock(QDate(2024, 3, 5));
    // The login name is padded with spaces, and the expected name "doch_u1_" shows that they must
    // be gone before it becomes part of a file name.
    sessionState().login_user = QStringLiteral("u1        ");
    StationSettings& station = stationSettings();
    struct Case {
        const char* name;
        QString pattern, dynamic, folder, textFile;
        QString expected;
    };
    const QString folder = exports + QLatin1Char('/');
    // With the dynamic setting at "0" the tokens stay in the name literally, brackets included. A
    // path in g_doch_text_file replaces both folder and pattern, and no .txt is added to it:
    // given.dat stays given.dat.
    const Case cases[] = {
        {"tokens filled", "doch_[UserName]_[Date]", "1", folder, "", folder + "doch_u1_05-03-2024.txt"},
        {"tokens kept", "doch_[UserName]_[Date]", "0", folder, "", folder + "doch_[UserName]_[Date].txt"},
        {"no pattern", "", "1", folder, "", folder + "doch_text_file.txt"},
        {"a folder without its separator", "plain", "1", exports, "", folder + "plain.txt"},
        {"the save-text command's path as it is", "plain", "1", folder, exports + "/given.dat",
         exports + "/given.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        station.g_txt_file_name = c.pattern;
        station.g_dynamic_file_name = c.dynamic;
        station.g_my_files_path = c.folder;
        // Keeps the file only, so these cases do not depend on a printer.
        station.g_to_file_only = QStringLiteral("1");
        reportsState().g_doch_text_file = c.textFile;
        startTextReport();
        file_text_set_sade(QStringLiteral("x"), 1, 1, QStringLiteral("0"));
        file_text_new_line(QStringLiteral("ל"));
        file_text_create_file();
        EXPECT_EQ(file_text_file_path(), c.expected);
        EXPECT_EQ(bytesOf(c.expected), line600({{1, "x"}}) + "\r\n");
        // Removed so that no case can find a file left by the one before it.
        QFile::remove(c.expected);
    }
}

TEST_F(ReportTextFile, TheFileGoesToThePrinterTheReportOrTheStationNames) {
    StationSettings& station = stationSettings();
    station.g_my_files_path = exports + QLatin1Char('/');
    struct Case {
        const char* name;
        QString reportPrinter, toFileOnly, stationPrinter;
        QString printedOn; // empty: nowhere
    };
    // The cases go down the order of choice: the report's own printer wins even over file only,
    // then file only stops the printing, then the station's printer is used, and "stam" comes
    // last.
    const Case cases[] = {
        {"the report's printer even when the station keeps files only", "P", "1", "Office Laser", "P"},
        {"the station keeps the file only", "", "1", "Office Laser", ""},
        {"the station's printer", "", "0", "Office Laser", "Office Laser"},
        {"no printer named: the one called stam", "", "0", "", "stam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The jobs of earlier cases stay in the folders, so each case is judged by the difference:
        // one more on the expected printer and none on the other two. An empty printedOn matches
        // no name and so expects no job at all.
        const int before[3] = {int(jobsOf("P").size()), int(jobsOf("Office Laser").size()), int(jobsOf("stam").size())};
        reportsState().g_doch_printer = c.reportPrinter;
        station.g_to_file_only = c.toFileOnly;
        station.g_printer_name = c.stationPrinter;
        foundationState().g_hodaa_text.clear();
        startTextReport();
        file_text_set_sade(QStringLiteral("printed"), 7, 1, QStringLiteral("0"));
        file_text_new_line(QStringLiteral("ל"));
        file_text_create_file();
        const int after[3] = {int(jobsOf("P").size()), int(jobsOf("Office Laser").size()), int(jobsOf("stam").size())};
        const QString names[3] = {"P", "Office Laser", "stam"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(after[i] - before[i], names[i] == c.printedOn ? 1 : 0) << names[i].toStdString();
        EXPECT_EQ(station.g_printer_name, c.stationPrinter) << "a stand-in name is put back";
        EXPECT_EQ(foundationState().g_hodaa_text, kPrintedMessage);
    }
}

TEST_F(ReportTextFile, NoPrinterAtAllIsTheNoPrinterFault) {
    QDir(printers + QStringLiteral("/stam")).removeRecursively();
    StationSettings& station = stationSettings();
    station.g_my_files_path = exports + QLatin1Char('/');
    station.g_to_file_only = QStringLiteral("0");
    station.g_printer_name.clear();
    startTextReport();
    file_text_set_sade(QStringLiteral("x"), 1, 1, QStringLiteral("0"));
    file_text_new_line(QStringLiteral("ל"));
    file_text_create_file();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.constFirst().text.contains(QStringLiteral("מדפסת לא קיימת"))) << boxes.constFirst().text.toStdString();
}

TEST_F(ReportTextFile, EveryColumnOfAWideReportIsOnThePrintedPaper) {
    StationSettings& station = stationSettings();
    station.g_my_files_path = exports + QLatin1Char('/');
    station.g_to_file_only = QStringLiteral("0");
    station.g_printer_name = QStringLiteral("Office Laser");
    const struct {
        int columns;
        const char* size; // pdfinfo's page size: portrait or landscape A4
    } cases[] = {{80, "595 x 842 pts (A4)"}, {132, "842 x 595 pts (A4)"}, {200, "842 x 595 pts (A4)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns);
        startTextReport();
        file_text_set_sade(QStringLiteral("first"), 5, 1, QStringLiteral("0"));
        // The four letters end exactly on the last column: for 80 columns the word starts at 77
        // and fills 77 to 80.
        file_text_set_sade(QStringLiteral("last"), 4, c.columns - 3, QStringLiteral("0"));
        file_text_new_line(QStringLiteral("ל"));
        file_text_create_file();
        const QStringList jobs = jobsOf(QStringLiteral("Office Laser"));
        ASSERT_FALSE(jobs.isEmpty());
        // The jobs of the earlier widths are still in the folder, so the last one is taken. 80
        // columns fit on portrait paper, while 132 and 200 turn it to landscape.
        EXPECT_EQ(veltra::testing::pdfPageSizes(jobs.constLast()), QStringList{QString::fromLatin1(c.size)});
        const QList<veltra::testing::PdfWord> words = veltra::testing::pdfWords(jobs.constLast());
        // Exactly two words, so neither was lost, split or printed twice.
        ASSERT_EQ(words.size(), 2);
        EXPECT_EQ(words[1].text, QStringLiteral("last")) << "on the line of the first column";
        const double pageWidth = c.columns == 80 ? 595 : 842;
        EXPECT_GT(words[0].box.left(), 0);
        EXPECT_LT(words[1].box.right(), pageWidth - 20) << "inside the right-hand margin";
        // Tops within half a point mean that both words are on one printed line, so the wide line
        // was not wrapped.
        EXPECT_NEAR(words[0].box.top(), words[1].box.top(), 0.5);
    }
}

TEST_F(ReportTextFile, APrintThatFailsSaysWhyAndKeepsTheFile) {
    StationSettings& station = stationSettings();
    station.g_my_files_path = exports + QLatin1Char('/');
    station.g_txt_file_name = QStringLiteral("failed");
    station.g_to_file_only = QStringLiteral("0");
    // A name is given but no folder exists for it. This is a different case from no printer named
    // at all, and it has its own message, which includes the name.
    station.g_printer_name = QStringLiteral("Not Installed");
    foundationState().g_hodaa_text.clear();
    startTextReport();
    file_text_set_sade(QStringLiteral("x"), 1, 1, QStringLiteral("0"));
    file_text_new_line(QStringLiteral("ל"));
    file_text_create_file();
    const QString file = exports + QStringLiteral("/failed.txt");
    // The file is written before the printing is tried, so it survives the failure, and the
    // message tells the user where it is.
    EXPECT_TRUE(bytesOf(file).startsWith('x'));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("לא מוגדרת מדפסת בשם: Not Installed"))) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains(file)) << boxes[0].text.toStdString();
    EXPECT_NE(foundationState().g_hodaa_text, kPrintedMessage);
}

TEST_F(ReportTextFile, AStationWithoutAPrinterKeepsTheFileNamesItAndTheSessionGoesOn) {
    QDir(printers + QStringLiteral("/stam")).removeRecursively();
    // Two text reports: the session is still there for the second.
    const auto textReport = [](const char* text) {
        return QStringLiteral("record LOOP\nrecord ROHAV|80\nprint %1|0|9|1|1\nsend\n").arg(QLatin1String(text)) +
               loopEnd();
    };
    const QString file = exports + QStringLiteral("/kept.txt");
    QByteArray first;
    playReports(2, QStringLiteral("direct_text"), textReport("first-one") + nextReport() + textReport("second-one"),
                [&](int i) {
                    // playReports always writes a printer name into the station's settings, so it
                    // is cleared just before each report is asked for.
                    stationSettings().g_printer_name.clear();
                    // Both reports write kept.txt. The first one's content has to be read between
                    // them, before the second replaces it.
                    if (i == 1)
                        first = bytesOf(file);
                },
                {"ToFileOnly=0", "txtFileName=kept", "[CollectionPath]", "MyFilesPath=" + exports});
    EXPECT_TRUE(first.startsWith("first-one")) << first.left(20).toStdString();
    EXPECT_TRUE(bytesOf(file).startsWith("second-one"));
    EXPECT_FALSE(programEndRequested());
    // One message for each report: the first failure neither ends the program nor silences the
    // second.
    ASSERT_EQ(boxes.size(), 2) << boxTexts().join("; ").toStdString();
    for (const msgbox::Request& box : boxes) {
        EXPECT_TRUE(box.text.contains(QStringLiteral("מדפסת לא קיימת"))) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(file)) << box.text.toStdString();
    }
    EXPECT_NE(foundationState().g_hodaa_text, kPrintedMessage) << "nothing was printed";
}

TEST_F(ReportTextFile, AFileThatCannotBeCreatedIsNeitherPrintedNorAnnounced) {
    StationSettings& station = stationSettings();
    // The folder does not exist and is not created on the way, so opening the file fails.
    station.g_my_files_path = exports + QStringLiteral("/missing/folder/");
    station.g_to_file_only = QStringLiteral("0");
    station.g_printer_name = QStringLiteral("Office Laser");
    foundationState().g_hodaa_text.clear();
    startTextReport();
    file_text_set_sade(QStringLiteral("x"), 1, 1, QStringLiteral("0"));
    file_text_new_line(QStringLiteral("ל"));
    file_text_create_file();
    EXPECT_TRUE(jobsOf(QStringLiteral("Office Laser")).isEmpty());
    EXPECT_NE(foundationState().g_hodaa_text, kPrintedMessage);
    // The failure is recorded in the error document under the names of the routine and its module.
    EXPECT_TRUE(fileText(foundationState().path_err_log).contains(QLatin1String("file_text_create_file--- mdl_text_file_doch")));
    EXPECT_EQ(file_text_collected(), line600({{1, "x"}})) << "the text is kept";
}

} // namespace
