// The main window's spreadsheet command on an input screen: the grid's
// visible field columns written to veltra_data.csv in the export folder, in
// the Hebrew code page, quoted so that the spreadsheet reads every value
// back as it stands, and the file handed to the desktop's opener.

#include "export_folder_support.h"
#include "kelet_test_support.h"

#include "foundation_state.h"
#include "station_settings.h"

#include "codepage/codepage.h"
#include "object_factory/object_factory.h"
#include "office/desktop_opener.h"

#include <QDir>
#include <QFile>

namespace veltra {
namespace {

using testing::FieldDef;
using testing::readFileBytes;

// The screen with the workbook step watched.
class ExportScreen : public testing::WatchedScreen {
public:
    QStringList workbooks;
    void write_excel_file_table_des(QString& name, bool save_and_quit, bool) override {
        workbooks << name + (save_and_quit ? QStringLiteral(" quit") : QString());
    }
};

class SpreadsheetExportTest : public testing::KeletTestOf<ExportScreen> {
protected:
    testing::ExportFolder folder;
    QList<QUrl>& opened = folder.opened;
    QString& exports = folder.exports;

    void SetUp() override {
        KeletTestOf::SetUp();
        folder.start(folders.program());
        stationSettings().g_transfer_to_excel = QStringLiteral("1");

        // 1 a code (text), 2 an amount, 3 a note the user hid.
        FieldDef code, amount, note;
        amount.type = QStringLiteral("5");
        define({code, amount, note});
        records(2);
        const QStringList rows[] = {
            {QStringLiteral("code"), QStringLiteral("amount"), QStringLiteral("note")},
            {QStringLiteral("0123"), QStringLiteral("-5"), QStringLiteral("hidden")},
            {QStringLiteral("ש\"ב, 2"), QStringLiteral("7"), QStringLiteral("x")},
        };
        for (int r = 0; r < 3; ++r)
            for (int f = 1; f <= 3; ++f)
                flex().setTextMatrix(r, f, rows[r][f - 1]);
        flex().setColHidden(3, true);
    }

    static QByteArray expected() {
        return codepage::encode(QStringLiteral("\"code\",\"amount\",\"\"\r\n"
                                               "\"=\"\"0123\"\"\",\"-5\",\"\"\r\n"
                                               "\"ש\"\"ב, 2\",\"7\",\"\"\r\n"));
    }
};

TEST_F(SpreadsheetExportTest, TheRowsGoToTheExportFolderAndTheDesktopOpensThem) {
    main->f_excel_Click();
    const QString path = exports + QStringLiteral("veltra_data.csv");
    EXPECT_EQ(readFileBytes(path), expected());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(path));
    EXPECT_TRUE(screen->workbooks.isEmpty()) << "the plain file only";

    // The name is taken: the next export goes beside it.
    main->f_excel_Click();
    EXPECT_EQ(readFileBytes(exports + QStringLiteral("veltra_data_1.csv")), expected());
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(exports + QStringLiteral("veltra_data_1.csv")));
    EXPECT_EQ(readFileBytes(path), expected()) << "the first file stays";
}

TEST_F(SpreadsheetExportTest, AWorkbookIsBuiltInsteadOfOpeningTheFile) {
    stationSettings().g_transfer_to_excel = QStringLiteral("0");
    main->f_excel_Click();
    EXPECT_EQ(screen->workbooks, QStringList{exports + QStringLiteral("veltra_data.csv")});
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(QFile::exists(exports + QStringLiteral("veltra_data.csv")));
}

TEST_F(SpreadsheetExportTest, EmptyCellsWithTheSettingUnsetAreWrittenWithoutAFault) {
    // The station file names no TransferToExcel: it counts as 0.
    stationSettings().g_transfer_to_excel.clear();
    // The amounts are empty.
    flex().setTextMatrix(1, 2, QString());
    flex().setTextMatrix(2, 2, QString());
    main->f_excel_Click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.size() << " boxes, the first: " << boxes.value(0).text.toStdString();
    EXPECT_EQ(readFileBytes(exports + QStringLiteral("veltra_data.csv")),
              codepage::encode(QStringLiteral("\"code\",\"amount\",\"\"\r\n"
                                              "\"=\"\"0123\"\"\",\"\",\"\"\r\n"
                                              "\"ש\"\"ב, 2\",\"\",\"\"\r\n")));
    EXPECT_EQ(screen->workbooks, QStringList{exports + QStringLiteral("veltra_data.csv")}) << "built as for 0";
}

TEST_F(SpreadsheetExportTest, WithoutAnExportFolderThePrivateTemporaryFolderTakesIt) {
    stationSettings().g_my_files_path = QStringLiteral("  ");
    main->f_excel_Click();
    const QString path = foundationState().g_general->get_windows_temporary_path(QStringLiteral("veltra_data.csv"));
    EXPECT_TRUE(path.startsWith(folders.temp())) << path.toStdString();
    EXPECT_EQ(readFileBytes(path), expected());
    EXPECT_EQ(opened.value(0), QUrl::fromLocalFile(path));
}

TEST_F(SpreadsheetExportTest, WithoutTheSpreadsheetProgramNothingIsWritten) {
    ObjectFactory::unregisterClass(QStringLiteral("excel.application"));
    main->f_excel_Click();
    EXPECT_FALSE(QFile::exists(exports + QStringLiteral("veltra_data.csv")));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(SpreadsheetExportTest, AFileThatCannotBeWrittenIsToldAndNotOpened) {
    // An export folder that is not there: no file can be made in it.
    stationSettings().g_my_files_path = exports + QStringLiteral("gone/");
    main->f_excel_Click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("פתוח באקסל"))) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains(exports + QStringLiteral("gone/veltra_data.csv")));
    EXPECT_TRUE(opened.isEmpty());
}

// Values of every kind and their bytes in the file, with TransferToExcel 0
// (dates as day numbers).
class ExportedValuesTest : public testing::KeletTestOf<ExportScreen> {
protected:
    testing::ExportFolder folder;

    void SetUp() override {
        KeletTestOf::SetUp();
        folder.start(folders.program());
        stationSettings().g_transfer_to_excel = QStringLiteral("0");
        // 1 a code (text), 2 a date, 3 an amount, 4 a count, 5 a name.
        FieldDef code, date, amount, count, name;
        date.type = QStringLiteral("7");
        date.format = QStringLiteral("dd/mm/yyyy");
        amount.type = QStringLiteral("5");
        count.type = QStringLiteral("1");
        define({code, date, amount, count, name});
        records(5);
        const QStringList rows[] = {
            {QStringLiteral("code"), QStringLiteral("date"), QStringLiteral("amount"), QStringLiteral("count"),
             QStringLiteral("name")},
            {QStringLiteral("-12"), QStringLiteral("01/01/2000"), QStringLiteral("-5"), QStringLiteral("+3"),
             QStringLiteral("שם \"א\"")},
            {QStringLiteral("+7"), QStringLiteral("31/02/2000"), QStringLiteral("1e5"), QStringLiteral("0"),
             QStringLiteral("a\u00e9b, and a longer text")},
            {QString(), QString(), QString(), QString(), QString()},
            {QStringLiteral("0\"1"), QStringLiteral("29/02/2024"), QStringLiteral("0.50"), QStringLiteral("12"),
             QStringLiteral("\"")},
            {QStringLiteral("7"), QStringLiteral("01/01/0100"), QStringLiteral("1"), QStringLiteral("-1"),
             QStringLiteral("x")},
        };
        for (int r = 0; r < 6; ++r)
            for (int f = 1; f <= 5; ++f)
                flex().setTextMatrix(r, f, rows[r][f - 1]);
    }
};

// The file's lines for the rows above.
const char* const kExportedLines[] = {
    "\"code\",\"date\",\"amount\",\"count\",\"name\",\"\"\r\n",
    "\"=\"\"-12\"\"\",\"36526\",\"-5\",\"+3\",\"\xF9\xED \"\"\xE0\"\"\",\"\"\r\n",
    "\"=\"\"+7\"\"\",\"31/02/2000\",\"1e5\",\"0\",\"a?b, and a longer text\",\"\"\r\n",
    "\"\",\"\",\"\",\"\",\"\",\"\"\r\n",
    "\"=\"\"0\"\"1\"\"\",\"45351\",\"0.50\",\"12\",\"\"\"\",\"\"\r\n",
    "\"7\",\"-657434\",\"1\",\"-1\",\"x\",\"\"\r\n",
};

TEST_F(ExportedValuesTest, EachValueIsWrittenAsTheSpreadsheetShouldReadIt) {
    main->f_excel_Click();
    QByteArray expected;
    for (const char* line : kExportedLines)
        expected += line;
    EXPECT_EQ(readFileBytes(folder.exports + QStringLiteral("veltra_data.csv")), expected);
    EXPECT_EQ(screen->workbooks, QStringList{folder.exports + QStringLiteral("veltra_data.csv")});
}

TEST_F(ExportedValuesTest, AValueTheSpreadsheetWouldRunIsKeptAsTextInEveryColumn) {
    // A formula or command from the host in a text, a date, an amount and
    // a count, with either setting.
    const QStringList values{QStringLiteral("=1+1"), QStringLiteral("@SUM(A1)"), QStringLiteral("\tcmd"),
                             QStringLiteral("\r=2")};
    for (const char* setting : {"0", "1"}) {
        SCOPED_TRACE(setting);
        stationSettings().g_transfer_to_excel = QString::fromLatin1(setting);
        records(1);
        for (int f = 1; f <= 4; ++f)
            flex().setTextMatrix(1, f, values[f - 1]);
        flex().setTextMatrix(1, 5, QStringLiteral("x=1"));
        QString name = folder.exports + QStringLiteral("formulas.csv");
        QFile::remove(name);
        ASSERT_TRUE(screen->write_excel_file_table_reg(name));
        EXPECT_EQ(readFileBytes(name), QByteArray(kExportedLines[0]) +
                                           "\"=\"\"=1+1\"\"\",\"=\"\"@SUM(A1)\"\"\",\"=\"\"\tcmd\"\"\",\"=\"\"\r=2\"\"\","
                                           "\"x=1\",\"\"\r\n");
    }
}

TEST_F(ExportedValuesTest, AScreenOfManyRowsComesOutRowByRowInItsOrder) {
    // Enough rows for the file to go out in several of the writer's blocks:
    // the five rows above again and again.
    constexpr int kRounds = 600;
    records(5 * kRounds);
    for (int r = 6; r <= 5 * kRounds; ++r)
        for (int f = 1; f <= 5; ++f)
            flex().setTextMatrix(r, f, flex().TextMatrix(1 + (r - 1) % 5, f));
    main->f_excel_Click();
    QByteArray expected = kExportedLines[0];
    for (int i = 0; i < kRounds; ++i)
        for (int line = 1; line <= 5; ++line)
            expected += kExportedLines[line];
    EXPECT_EQ(readFileBytes(folder.exports + QStringLiteral("veltra_data.csv")), expected);
}

} // namespace
} // namespace veltra
