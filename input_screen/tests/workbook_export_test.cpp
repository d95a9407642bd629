// The spreadsheet command with TransferToExcel 0: the grid's visible fields
// go to veltra_data.csv and from it to the workbook veltra_data.xlsx, which
// the desktop opens; read back with openpyxl. And the plainer
// comma-separated file of write_csv_file.

#include "export_folder_support.h"
#include "kelet_test_support.h"
#include "workbook_reader.h"

#include "foundation_state.h"
#include "frm_buffer.h"
#include "station_settings.h"

#include "codepage/codepage.h"
#include "office/desktop_opener.h"

#include <QDir>
#include <QFile>

namespace veltra {
namespace {

using testing::cellOf;
using testing::FieldDef;
using testing::readFileBytes;
using testing::readWorkbook;
using testing::sheetOf;

// Shared grid for most of the tests below: caption row 0 and data rows 1 and 2 over six fields.
// Field 2 is hidden, so fields 1, 3, 4, 5 and 6 land in sheet columns A to E, and grid row r
// becomes sheet row r + 1. Field 6 of row 1, for example, is read back from E2. A change to these
// rows or to the hidden field shifts the cell names the tests expect.
class WorkbookExportTest : public testing::KeletTest {
protected:
    testing::ExportFolder folder;
    // Short names for the folder's own members, not copies: clearing opened clears the folder's
    // list. The folder must stay declared above them, because members are initialised in order of
    // declaration.
    QList<QUrl>& opened = folder.opened;
    QString& exports = folder.exports;

    void SetUp() override {
        // The base fixture goes first, since the lines after it use what it provides, such as the
        // program folder and the grid.
        testing::KeletTest::SetUp();
        folder.start(folders.program());
        // "0" makes the command end in the workbook; the tests that set "1" get the
        // comma-separated file opened instead.
        stationSettings().g_transfer_to_excel = QStringLiteral("0");

        // 1 a code, 2 a note the user hid, 3 an amount, 4 a date, 5 a long
        // description, 6 a price sent as text.
        FieldDef code, note, amount, date, description, price;
        amount.type = QStringLiteral("5");
        date.type = QStringLiteral("7");
        date.format = QStringLiteral("dd/mm/yyyy");
        // The order of this list numbers the fields from 1, and those numbers are the column
        // arguments of the grid calls.
        define({code, note, amount, date, description, price});
        // Counts data rows only; the captions in row 0 come on top of it.
        records(2);
        const QStringList rows[] = {
            {QStringLiteral("code"), QStringLiteral("note"), QStringLiteral("amount"), QStringLiteral("date"),
             QStringLiteral("description"), QStringLiteral("price")},
            {QStringLiteral("0123"), QStringLiteral("hidden"), QStringLiteral("12.5"), QStringLiteral("01/01/2000"),
             QStringLiteral("a description much longer than any other"), QStringLiteral("107.01")},
            {QStringLiteral("7"), QStringLiteral("x"), QStringLiteral("-3"), QStringLiteral("31/02/2000"),
             QStringLiteral("short"), QStringLiteral("1")},
        };
        // Rows start at 0 to take in the captions, fields start at 1, and the array starts at 0,
        // hence f - 1: row 1, field 6 takes rows[1][5], which is 107.01.
        for (int r = 0; r < 3; ++r)
            for (int f = 1; f <= 6; ++f)
                flex().setTextMatrix(r, f, rows[r][f - 1]);
        flex().setColHidden(2, true);
    }
};

TEST_F(WorkbookExportTest, TheWorkbookReadsAsTheScreenShowsIt) {
    main->f_excel_Click();
    const QString path = exports + QStringLiteral("veltra_data.xlsx");
    // Comparing the whole list also proves that nothing else was opened, such as the
    // comma-separated file made on the way.
    ASSERT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    QString error;
    const QJsonObject book = readWorkbook(path, &error);
    // An unreadable workbook comes back empty; stopping here shows the reader's error in place of
    // a long run of failed cell checks.
    ASSERT_FALSE(book.isEmpty()) << error.toStdString();
    const QJsonArray sheets = book.value(QStringLiteral("sheets")).toArray();
    ASSERT_EQ(sheets.size(), 1);
    const QJsonObject sheet = sheets[0].toObject();
    EXPECT_TRUE(sheet.value(QStringLiteral("rtl")).toBool());

    // The caption row, over the five visible columns and no further.
    EXPECT_TRUE(cellOf(sheet, QStringLiteral("F1")).isEmpty());
    // The first, second and last of the five visible columns stand for the whole caption row.
    for (const char* at : {"A1", "B1", "E1"}) {
        const QJsonObject c = cellOf(sheet, QString::fromLatin1(at));
        EXPECT_TRUE(c.value(QStringLiteral("bold")).toBool()) << at;
        EXPECT_EQ(c.value(QStringLiteral("size")).toDouble(), 14) << at;
        EXPECT_EQ(c.value(QStringLiteral("font")).toString(), QStringLiteral("Ariel")) << at;
        EXPECT_EQ(c.value(QStringLiteral("color")).toString(), QStringLiteral("FF800000")) << at;
        EXPECT_EQ(c.value(QStringLiteral("align")).toString(), QStringLiteral("right")) << at;
    }
    EXPECT_EQ(cellOf(sheet, QStringLiteral("A1")).value(QStringLiteral("value")).toString(), QStringLiteral("code"));
    // The hidden note is left out: the amount is in column B.
    EXPECT_EQ(cellOf(sheet, QStringLiteral("B1")).value(QStringLiteral("value")).toString(), QStringLiteral("amount"));

    // As a number 0123 would lose its leading zero and read 123, so it must arrive as a string.
    const QJsonObject code = cellOf(sheet, QStringLiteral("A2"));
    EXPECT_EQ(code.value(QStringLiteral("type")).toString(), QStringLiteral("s"));
    EXPECT_EQ(code.value(QStringLiteral("value")).toString(), QStringLiteral("0123"));
    EXPECT_EQ(code.value(QStringLiteral("align")).toString(), QStringLiteral("left"));

    const QJsonObject amount = cellOf(sheet, QStringLiteral("B2"));
    EXPECT_EQ(amount.value(QStringLiteral("type")).toString(), QStringLiteral("n"));
    // The cell keeps the value 12.5; the two decimals come from the format alone, which shows it
    // as 12.50.
    EXPECT_EQ(amount.value(QStringLiteral("value")).toDouble(), 12.5);
    EXPECT_EQ(amount.value(QStringLiteral("format")).toString(), QStringLiteral("0.00"));
    EXPECT_EQ(amount.value(QStringLiteral("align")).toString(), QStringLiteral("right"));
    EXPECT_EQ(cellOf(sheet, QStringLiteral("B3")).value(QStringLiteral("value")).toDouble(), -3);
    // Every data row has its column's look, not the first alone.
    EXPECT_EQ(cellOf(sheet, QStringLiteral("B3")).value(QStringLiteral("format")).toString(), QStringLiteral("0.00"));
    EXPECT_EQ(cellOf(sheet, QStringLiteral("B3")).value(QStringLiteral("align")).toString(), QStringLiteral("right"));
    // C3 holds the impossible date checked further down, and even so it carries the column's date
    // format.
    EXPECT_EQ(cellOf(sheet, QStringLiteral("C3")).value(QStringLiteral("format")).toString(),
              QStringLiteral("dd/mm/yyyy"));

    const QJsonObject date = cellOf(sheet, QStringLiteral("C2"));
    // Day 1 is 1 January 1900. A hundred years of 365 days make 36500, the leap days of 1904 to
    // 1996 add 24, the 29 February 1900 that spreadsheets count adds one, and starting from 1 adds
    // the last: 36526.
    EXPECT_EQ(date.value(QStringLiteral("value")).toDouble(), 36526);
    EXPECT_EQ(date.value(QStringLiteral("format")).toString(), QStringLiteral("dd/mm/yyyy"));
    // A date that is no date stays the text it was.
    const QJsonObject bad = cellOf(sheet, QStringLiteral("C3"));
    EXPECT_EQ(bad.value(QStringLiteral("type")).toString(), QStringLiteral("s"));
    EXPECT_EQ(bad.value(QStringLiteral("value")).toString(), QStringLiteral("31/02/2000"));

    // The price field was given no type, so its number comes from the look of the text; the code
    // field has no type either, but its leading zero keeps it a string.
    const QJsonObject price = cellOf(sheet, QStringLiteral("E2"));
    EXPECT_EQ(price.value(QStringLiteral("type")).toString(), QStringLiteral("n"));
    EXPECT_EQ(price.value(QStringLiteral("value")).toDouble(), 107.01);

    const QJsonObject widths = sheet.value(QStringLiteral("widths")).toObject();
    // The description is 40 characters long, so a width above 40 means that it fits with some room
    // to spare. The code column, with at most four characters, shows that widths are set for each
    // column separately.
    EXPECT_GT(widths.value(QStringLiteral("D")).toDouble(), 40) << "the long description";
    EXPECT_GT(widths.value(QStringLiteral("D")).toDouble(), widths.value(QStringLiteral("A")).toDouble() + 20);
}

// More rows than a short integer counts: the workbook and the pivot table
// hold every one of them.
class ManyRowsExportTest : public WorkbookExportTest {
protected:
    // A signed 16-bit counter ends at 32767 and would turn 40000 into -25536, so keep this above
    // that limit. The tests below also spell the number out, in c40000 and A1:F40001, and must
    // change with it.
    static constexpr int kRows = 40000;
    void SetUp() override {
        WorkbookExportTest::SetUp();
        // With the note shown again all six fields are exported: the amount is the third column
        // and the data ends at column F.
        flex().setColHidden(2, false);
        records(kRows);
        // Each row carries its own number in the code and the amount, so the last row of the file
        // tells whether it is really row 40000. Rows 1 and 2 lose the code and amount set by the
        // parent fixture.
        for (int r = 1; r <= kRows; ++r) {
            flex().setTextMatrix(r, 1, QStringLiteral("c%1").arg(r));
            flex().setTextMatrix(r, 3, QString::number(r));
        }
    }
};

TEST_F(ManyRowsExportTest, TheWorkbookHoldsEveryRow) {
    main->f_excel_Click();
    const QString path = exports + QStringLiteral("veltra_data.xlsx");
    ASSERT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    QString error;
    // Asks only for the extent of each sheet, its last row number and its first and last rows,
    // which is all that is checked here.
    const QJsonObject book = testing::readWorkbookExtent(path, &error);
    ASSERT_FALSE(book.isEmpty()) << error.toStdString();
    const QJsonObject sheet = book.value(QStringLiteral("sheets")).toArray().at(0).toObject();
    // One more than the data rows, for the captions in sheet row 1.
    EXPECT_EQ(sheet.value(QStringLiteral("lastRow")).toInt(), kRows + 1);
    const QJsonArray first = sheet.value(QStringLiteral("first")).toArray();
    const QJsonArray last = sheet.value(QStringLiteral("last")).toArray();
    EXPECT_EQ(first.at(0).toString(), QStringLiteral("code"));
    EXPECT_EQ(last.at(0).toString(), QStringLiteral("c40000"));
    // Index 2 counts from 0 and is the amount, whose value in the last row is the row number
    // itself.
    EXPECT_EQ(last.at(2).toDouble(), kRows);
}

TEST_F(ManyRowsExportTest, ThePivotTableCoversEveryRow) {
    QString name = exports + QStringLiteral("pivote.csv");
    screen->tipul_pivote_table(name);
    QString error;
    // The pivot workbook lies beside the name handed in, with _p.xlsx in place of .csv.
    const QJsonObject book = testing::readWorkbookExtent(exports + QStringLiteral("pivote_p.xlsx"), &error);
    ASSERT_FALSE(book.isEmpty()) << error.toStdString();
    const QJsonArray sheets = book.value(QStringLiteral("sheets")).toArray();
    // The data sheet comes first and the sheet with the pivot table second.
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[0].toObject().value(QStringLiteral("lastRow")).toInt(), kRows + 1);
    const QJsonArray pivots = sheets[1].toObject().value(QStringLiteral("pivots")).toArray();
    ASSERT_EQ(pivots.size(), 1);
    // The source range takes in the caption row, so it ends at 40001, while the record count below
    // leaves that row out and stays at 40000.
    EXPECT_EQ(pivots[0].toObject().value(QStringLiteral("source")).toString(), QStringLiteral("A1:F40001"));
    EXPECT_EQ(pivots[0].toObject().value(QStringLiteral("records")).toInt(), kRows);
}

// Dates read in their field format's order and shown as dates; the sheet
// holds the data rows and columns only.
class DateExportTest : public testing::KeletTest {
protected:
    testing::ExportFolder folder;

    void SetUp() override {
        testing::KeletTest::SetUp();
        folder.start(folders.program());
        stationSettings().g_transfer_to_excel = QStringLiteral("0");
        FieldDef dayFirst, monthFirst, bare;
        // Three date fields that differ only in format: day first, month first, and none at all.
        dayFirst.type = monthFirst.type = bare.type = QStringLiteral("7");
        dayFirst.format = QStringLiteral("dd/mm/yyyy");
        monthFirst.format = QStringLiteral("MM/DD/YYYY");
        define({dayFirst, monthFirst, bare});
        // Two orders and the blank row waiting for a new one.
        records(3);
        const QStringList rows[] = {
            {QStringLiteral("day first"), QStringLiteral("month first"), QStringLiteral("no format")},
            {QStringLiteral("03/04/2024"), QStringLiteral("03/04/2024"), QStringLiteral("02/02/2026")},
            {QStringLiteral("31/12/2024"), QStringLiteral("12/31/2024"), QStringLiteral("31/02/2026")},
        };
        // Fills rows 0 to 2 only; the third record is left untouched and serves as the blank new
        // row that must not reach the sheet.
        for (int r = 0; r < 3; ++r)
            for (int f = 1; f <= 3; ++f)
                flex().setTextMatrix(r, f, rows[r][f - 1]);
    }
};

TEST_F(DateExportTest, EachDateIsReadInItsFieldsOrderAndShownAsADate) {
    main->f_excel_Click();
    QString error;
    const QJsonObject sheet =
        sheetOf(readWorkbook(folder.exports + QStringLiteral("veltra_data.xlsx"), &error), QStringLiteral("Sheet1"));
    ASSERT_FALSE(sheet.isEmpty()) << error.toStdString();
    // A2 and B2 come from the same text, 03/04/2024. Day first gives 45385 and month first gives
    // 45355, thirty days earlier, so a reader that ignored the field's order would fail one of
    // them.
    const struct {
        const char* at;
        double day; // the spreadsheet's day number; 0: the text stays
        const char* format;
    } cases[] = {
        {"A2", 45385, "dd/mm/yyyy"}, // 3 April 2024
        {"B2", 45355, "MM/DD/YYYY"}, // 4 March 2024
        {"C2", 46055, "dd/mm/yyyy"}, // 2 February 2026, in the grid's own form
        {"A3", 45657, "dd/mm/yyyy"}, // 31 December 2024, both ways
        {"B3", 45657, "MM/DD/YYYY"},
        {"C3", 0, "dd/mm/yyyy"},     // no date: the text
    };
    for (const auto& c : cases) {
        const QJsonObject cell = cellOf(sheet, QString::fromLatin1(c.at));
        EXPECT_EQ(cell.value(QStringLiteral("format")).toString(), QString::fromLatin1(c.format)) << c.at;
        if (c.day > 0) {
            // The type is checked as well as the number, since a plain number 45385 would pass the
            // value check without being shown as a date.
            EXPECT_EQ(cell.value(QStringLiteral("type")).toString(), QStringLiteral("d")) << c.at << " is no date";
            EXPECT_EQ(cell.value(QStringLiteral("value")).toDouble(), c.day) << c.at;
        } else {
            // Only C3 has day 0, so its text is written out here; another such case would need a
            // text of its own in the table.
            EXPECT_EQ(cell.value(QStringLiteral("value")).toString(), QStringLiteral("31/02/2026")) << c.at;
        }
    }
    // The captions and the two orders in three columns: no row for the
    // blank new one, no column after the fields.
    const QJsonObject cells = sheet.value(QStringLiteral("cells")).toObject();
    // A key is a column letter followed by a row number, such as B3, so the first character and
    // the rest are checked apart.
    for (const QString& at : cells.keys()) {
        EXPECT_TRUE(at[0] >= QLatin1Char('A') && at[0] <= QLatin1Char('C')) << at.toStdString();
        EXPECT_LE(at.mid(1).toInt(), 3) << at.toStdString();
    }
    // Three columns by three rows, the captions included: none missing and none added.
    EXPECT_EQ(cells.size(), 9);
}

// A password column leaves the screen as the grid shows it: its mask.
class MaskedColumnExportTest : public testing::KeletTest {
protected:
    testing::ExportFolder folder;

    void SetUp() override {
        testing::KeletTest::SetUp();
        folder.start(folders.program());
        FieldDef user, password;
        password.type = QStringLiteral("503");
        define({user, password});
        records(2);
        // The second password looks like a formula, so the mask has to cover that kind of text too
        // and not just plain words.
        const QStringList rows[] = {{QStringLiteral("user"), QStringLiteral("password")},
                                    {QStringLiteral("dana"), QStringLiteral("s3cret")},
                                    {QStringLiteral("avi"), QStringLiteral("=1+1")}};
        for (int r = 0; r < 3; ++r)
            for (int f = 1; f <= 2; ++f)
                flex().setTextMatrix(r, f, rows[r][f - 1]);
    }
};

TEST_F(MaskedColumnExportTest, TheFileAndTheWorkbookHoldTheMaskOnly) {
    stationSettings().g_transfer_to_excel = QStringLiteral("1");
    main->f_excel_Click();
    // The mask has one star for each character: six for s3cret, four for =1+1. Each line closes
    // with an empty quoted field after the last column and ends in CR LF.
    EXPECT_EQ(readFileBytes(folder.exports + QStringLiteral("veltra_data.csv")),
              QByteArray("\"user\",\"password\",\"\"\r\n\"dana\",\"******\",\"\"\r\n\"avi\",\"****\",\"\"\r\n"));

    stationSettings().g_transfer_to_excel = QStringLiteral("0");
    main->f_excel_Click();
    QString error;
    // The first export has already taken the name veltra_data, so this one is numbered _1.
    const QJsonObject book = readWorkbook(folder.exports + QStringLiteral("veltra_data_1.xlsx"), &error);
    ASSERT_FALSE(book.isEmpty()) << error.toStdString();
    const QJsonObject sheet = sheetOf(book, QStringLiteral("Sheet1"));
    EXPECT_EQ(cellOf(sheet, QStringLiteral("B1")).value(QStringLiteral("value")).toString(), QStringLiteral("password"));
    EXPECT_EQ(cellOf(sheet, QStringLiteral("B2")).value(QStringLiteral("value")).toString(), QStringLiteral("******"));
    EXPECT_EQ(cellOf(sheet, QStringLiteral("B3")).value(QStringLiteral("value")).toString(), QStringLiteral("****"));

    // The plainer file as well.
    QString plain = folder.exports + QStringLiteral("plain.csv");
    // The second argument counts lines with the captions included: 3 is the caption row and both
    // data rows.
    screen->write_csv_file(plain, 3);
    EXPECT_FALSE(readFileBytes(plain).contains("s3cret")) << readFileBytes(plain).toStdString();
    // Without this check an empty or missing file would pass the one above.
    EXPECT_TRUE(readFileBytes(plain).contains("\"******\""));
}

TEST_F(WorkbookExportTest, AFormulaFromTheHostArrivesAsText) {
    // These texts go into fields 1, 3 and 6, which are columns A, B and E. Field 3 is the typed
    // amount, so a numeric column is covered as well.
    flex().setTextMatrix(1, 1, QStringLiteral("=1+1"));
    flex().setTextMatrix(1, 3, QStringLiteral("@SUM(A1)"));
    flex().setTextMatrix(2, 6, QStringLiteral("=HYPERLINK(\"http://x\")"));
    main->f_excel_Click();
    QString error;
    const QJsonObject book = readWorkbook(exports + QStringLiteral("veltra_data.xlsx"), &error);
    ASSERT_FALSE(book.isEmpty()) << error.toStdString();
    const QJsonObject sheet = sheetOf(book, QStringLiteral("Sheet1"));
    const struct {
        const char* at;
        const char* text;
    } cells[] = {{"A2", "=1+1"}, {"B2", "@SUM(A1)"}, {"E3", "=HYPERLINK(\"http://x\")"}};
    for (const auto& c : cells) {
        const QJsonObject cell = cellOf(sheet, QString::fromLatin1(c.at));
        EXPECT_EQ(cell.value(QStringLiteral("type")).toString(), QStringLiteral("s")) << c.at;
        // The exact text is compared, so a quote or a space put in front to disarm the formula
        // would fail too.
        EXPECT_EQ(cell.value(QStringLiteral("value")).toString(), QString::fromLatin1(c.text)) << c.at;
    }
}

// The file is in the Hebrew code page, where these characters become '?';
// the workbook holds them as the user typed them, in every kind of cell.
TEST_F(WorkbookExportTest, CharactersTheCodePageCannotHoldReachTheWorkbookWhole) {
    // Row and field are the grid's, and at is the same place in the sheet: row 1, field 5 is D2,
    // because the hidden field 2 moves later fields one column left and the captions take sheet
    // row 1.
    const struct {
        int row, field;
        const char* at;
        const char16_t* text;
    } cells[] = {
        {0, 5, "D1", u"описание"},                  // a caption
        {1, 1, "A2", u"0Ω7"},                        // kept as a formula text for its leading zero
        {1, 5, "D2", u"a?b Жук 日本 \U0001F600 שלום €"}, // a literal '?' beside them, Hebrew and the euro
        {2, 1, "A3", u"=Σ"},                         // a formula from the host, kept as text
        {2, 6, "E3", u"١٢٣"},                        // digits the file cannot hold are no number
    };
    for (const auto& c : cells)
        flex().setTextMatrix(c.row, c.field, QString::fromUtf16(c.text));
    main->f_excel_Click();
    const QByteArray file = readFileBytes(exports + QStringLiteral("veltra_data.csv"));
    // One '?' stands for each UTF-16 unit that has no place in the code page: three for the
    // Russian word, two for the Japanese one, and two for the emoji, which is a surrogate pair.
    // The Hebrew letters and the euro sign have bytes of their own. The '?' in a?b was typed, and
    // the file alone cannot tell it from the others.
    EXPECT_TRUE(file.contains("\"a?b ??? ?? ?? \xf9\xec\xe5\xed \x80\"")) << "the file stays in its code page: "
                                                                      << file.toStdString();
    QString error;
    const QJsonObject book = readWorkbook(exports + QStringLiteral("veltra_data.xlsx"), &error);
    ASSERT_FALSE(book.isEmpty()) << error.toStdString();
    const QJsonObject sheet = sheetOf(book, QStringLiteral("Sheet1"));
    for (const auto& c : cells) {
        const QJsonObject cell = cellOf(sheet, QString::fromLatin1(c.at));
        EXPECT_EQ(cell.value(QStringLiteral("type")).toString(), QStringLiteral("s")) << c.at;
        EXPECT_EQ(cell.value(QStringLiteral("value")).toString(), QString::fromUtf16(c.text)) << c.at;
    }
    // The cells around them are as before.
    EXPECT_EQ(cellOf(sheet, QStringLiteral("A1")).value(QStringLiteral("value")).toString(), QStringLiteral("code"));
    // The price next to the replaced cells must still be a number and not have turned into text.
    EXPECT_EQ(cellOf(sheet, QStringLiteral("E2")).value(QStringLiteral("value")).toDouble(), 107.01);
}

TEST_F(WorkbookExportTest, AFileThatCannotBeWrittenIsToldOnce) {
    // An export folder that is not there: no file can be made in it.
    stationSettings().g_my_files_path = exports + QStringLiteral("gone/");
    main->f_excel_Click();
    // When there is a second box its text is printed; value(1) gives an empty default when there
    // is none, so the message itself cannot fail.
    ASSERT_EQ(boxes.size(), 1) << boxes.value(1).text.toStdString();
    // The message is recognised by this part of its Hebrew wording, so rewording it means changing
    // the test.
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("פתוח באקסל"))) << boxes[0].text.toStdString();
    EXPECT_EQ(frm_buffer::loaded(), nullptr) << "no fault window after the message";
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(WorkbookExportTest, WithoutAProgramForTheFileTheUserIsToldWhereItIs) {
    // The desktop has no program for the file.
    desktop::setOpener([this](const QUrl& url) {
        opened << url;
        return false;
    });
    const struct {
        const char* setting;
        const char* file;
    } cases[] = {{"1", "veltra_data.csv"}, {"0", "veltra_data.xlsx"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        stationSettings().g_transfer_to_excel = QString::fromLatin1(c.setting);
        // Files left from the round before would push the next export to a numbered name, while
        // the path expected below has none.
        for (const QString& name : QDir(exports).entryList(QDir::Files))
            QFile::remove(exports + name);
        // Both lists grow with every click, so they are emptied to let the counts below speak for
        // this round alone.
        boxes.clear();
        opened.clear();
        main->f_excel_Click();
        const QString path = exports + QString::fromLatin1(c.file);
        ASSERT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(path)});
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].text.contains(path)) << boxes[0].text.toStdString();
        // Failing to open the file must not remove it, as the message has just sent the user to
        // it.
        EXPECT_TRUE(QFile::exists(path));
    }
    // And the pivot workbook.
    boxes.clear();
    QString name = exports + QStringLiteral("pivote.csv");
    screen->tipul_pivote_table(name);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(exports + QStringLiteral("pivote_p.xlsx"))) << boxes[0].text.toStdString();
}

TEST_F(WorkbookExportTest, ANumberIsAsWideAsTheTextTheSpreadsheetShowsForIt) {
    // Twelve digits show as 1.2345678901e+11, sixteen characters: the price
    // column is as wide as the code column with a code of sixteen letters.
    flex().setTextMatrix(1, 6, QStringLiteral("123456789012"));
    flex().setTextMatrix(2, 1, QStringLiteral("abcdefghijklmnop"));
    main->f_excel_Click();
    const QJsonObject sheet = sheetOf(readWorkbook(exports + QStringLiteral("veltra_data.xlsx")), QStringLiteral("Sheet1"));
    const QJsonObject widths = sheet.value(QStringLiteral("widths")).toObject();
    // Only the shown text is shortened; the cell holds all twelve digits.
    EXPECT_EQ(cellOf(sheet, QStringLiteral("E2")).value(QStringLiteral("value")).toDouble(), 123456789012.0);
    // A missing width would read as 0, so this makes sure that the comparisons below use a real
    // one.
    ASSERT_TRUE(widths.contains(QStringLiteral("E")));
    EXPECT_EQ(widths.value(QStringLiteral("E")).toDouble(), widths.value(QStringLiteral("A")).toDouble());
    // The description column is wider, which rules out a pass by giving every column the same
    // width.
    EXPECT_NE(widths.value(QStringLiteral("E")).toDouble(), widths.value(QStringLiteral("D")).toDouble());
}

TEST_F(WorkbookExportTest, AnEarlierWorkbookKeepsItsNameAndTheNewOneTakesTheNext) {
    const QString earlier = exports + QStringLiteral("veltra_data.xlsx");
    {
        // The inner block closes the file before the export runs, so its bytes are on disk by
        // then. They are no real workbook; only the name and the unchanged content matter.
        QFile f(earlier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier");
    }
    main->f_excel_Click();
    const QString next = exports + QStringLiteral("veltra_data_1.xlsx");
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(next)});
    EXPECT_EQ(readFileBytes(earlier), QByteArray("earlier"));
    const QJsonObject book = readWorkbook(next);
    EXPECT_EQ(cellOf(sheetOf(book, QStringLiteral("Sheet1")), QStringLiteral("A2")).value(QStringLiteral("value")),
              QStringLiteral("0123"));
}

TEST_F(WorkbookExportTest, OnlyTheEndingOfTheNameChanges) {
    // The folder name contains csv as well. Replacing csv throughout the path would lead to
    // xlsx_out/, a folder that does not exist.
    const QString csv_out = exports + QStringLiteral("csv_out/");
    // The folder has to be made here, because an export into one that is missing ends in a message
    // and no file.
    QDir().mkpath(csv_out);
    stationSettings().g_my_files_path = csv_out;
    main->f_excel_Click();
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(csv_out + QStringLiteral("veltra_data.xlsx"))});
    EXPECT_FALSE(readWorkbook(csv_out + QStringLiteral("veltra_data.xlsx")).isEmpty());
}

TEST_F(WorkbookExportTest, ThePlainFileReversesTheCaptionsAndWritesDatesDayFirst) {
    // The last field hidden, the date as the grid keeps it with points.
    flex().setColHidden(2, false);
    // A hidden last field is not dropped from the line: a single quoted space stands in its place,
    // in the captions and in the data.
    flex().setColHidden(6, true);
    flex().setTextMatrix(1, 4, QStringLiteral("01.01.2000"));
    // Each quote inside a value is doubled, so say "so" becomes say ""so"" between the outer
    // quotes.
    flex().setTextMatrix(1, 5, QStringLiteral("say \"so\""));
    QString path = exports + QStringLiteral("plain.csv");
    // Two lines are asked for, the captions and row 1, so row 2 must not appear. The captions come
    // out letter by letter backwards, code as edoc, while the data keeps its order and 01.01.2000
    // is written with slashes.
    screen->write_csv_file(path, 2);
    EXPECT_EQ(readFileBytes(path),
              QByteArray("\"edoc\",\"eton\",\"tnuoma\",\"etad\",\"noitpircsed\",\" \"\r\n"
                         "\"0123\",\"hidden\",\"12.5\",\"01/01/2000\",\"say \"\"so\"\"\",\" \"\r\n"));
    // The last field shown: its value ends the line.
    flex().setColHidden(6, false);
    // The same path is written again with one line, the captions. The exact comparison shows that
    // the earlier content was replaced and not added to.
    screen->write_csv_file(path, 1);
    EXPECT_EQ(readFileBytes(path), QByteArray("\"edoc\",\"eton\",\"tnuoma\",\"etad\",\"noitpircsed\",\"ecirp\"\r\n"));
}

} // namespace
} // namespace veltra
