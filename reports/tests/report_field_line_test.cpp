// The report field line: the parser into the report field record, the line
// cursor's advance by the width band and under keep-row-height, and the
// export table's types. The report is started by the stream's own ROHAV.

#include "../../foundation/tests/foundation_test_support.h"

#include "frm_print.h"
#include "mdl_arr_doch.h"
#include "report_stream.h"
#include "reports_state.h"

#include "flex_grid.h"

using namespace veltra;
using veltra::testing::FoundationTest;

namespace {

// A field line of the host: each part at its columns.
QString fieldLine(const QString& text, const QString& type = QString(), const QString& width = QString(),
                  const QString& row = QString(), const QString& col = QString(), const QString& colour = QString(),
                  const QString& size = QString(), const QString& font = QString(), const QString& letters = QString()) {
    // 452 columns reach exactly to the end of the last part, the three letters starting at 450.
    // Parts left out stay blank, as an unfilled column would.
    QString line(452, QLatin1Char(' '));
    // Columns count from 1 and the string from 0. As many characters are replaced as are put in,
    // so later columns do not shift, provided each part fits its own columns.
    auto put = [&](int column, const QString& part) { line.replace(column - 1, part.size(), part); };
    put(1, text);
    put(301, type);
    put(306, width);
    put(400, row);
    put(404, col);
    put(408, colour);
    put(428, size);
    put(430, font);
    put(450, letters);
    return line;
}

// Each test starts with a report 80 wide already open, because the parser depends on the running
// report for base size and line pitch.
class ReportFieldLine : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        // Reset before the report starts, so nothing from an earlier report affects the one opened
        // next.
        reportsState().reset();
        startReport(QStringLiteral("80"));
    }
    void TearDown() override {
        // Starting a report loads the preview window, so it is deleted after each test; if none is
        // loaded, deleting null does nothing.
        delete frm_print::loaded();
        reportsState().reset();
        FoundationTest::TearDown();
    }

    // Sends the ROHAV operation with the report's width as its object. A test may call it again to
    // go on with a report of another width.
    static void startReport(const QString& width) {
        reportsState().g_next_doch_output = QStringLiteral("bizua");
        reportsState().g_doch_max_pages = 0;
        QString OP = QStringLiteral("ROHAV"), OBJ = width, OBJ_NUM, DATA;
        // A failed ASSERT leaves only this helper: the test is marked as failed, but its caller
        // carries on.
        ASSERT_TRUE(nihul_dochot(OP, OBJ, OBJ_NUM, DATA));
    }

    // The line parsed as the line entry parses it, on a line after row 1.
    static sade_doch parsed(const QString& line, int16_t currentRow = 1) {
        sade_doch record;
        // The cursor is passed in local variables that are thrown away, so each call starts again
        // from the given row and y = 100; tests of the advance call the parser directly and keep
        // them.
        int16_t row = currentRow;
        int32_t y = 100;
        int16_t height = 16;
        set_w_sade_doch_values(record, line, row, y, height, QString());
        return record;
    }
};

TEST_F(ReportFieldLine, EveryColumnOfTheLineFillsItsMember) {
    // The numbers all differ, so a value taken from the wrong columns shows up in the member that
    // received it.
    const sade_doch r = parsed(fieldLine(QStringLiteral("  שלום עולם "), QStringLiteral(" 141"), QStringLiteral("12"),
                                         QStringLiteral("3"), QStringLiteral("45"), QStringLiteral("16711680"),
                                         QStringLiteral("14"), QStringLiteral("David"), QStringLiteral("כל5")));
    EXPECT_EQ(r.text, QStringLiteral("שלום עולם"));
    // The blank before " 141" is dropped and the code is then filled up to five characters, so
    // comparisons must allow for the padding.
    EXPECT_EQ(r.type_code, QStringLiteral("141  "));
    EXPECT_EQ(r.width, 12);
    EXPECT_EQ(r.row, 3);
    EXPECT_EQ(r.col, 45);
    EXPECT_EQ(r.color, QStringLiteral("16711680"));
    EXPECT_EQ(r.font_size, QStringLiteral("14"));
    // The font name is padded too, to 20 characters.
    EXPECT_EQ(r.font_name, QStringLiteral("David               "));
    // The three letters are split one by one: the first is bold, the second underline, the third
    // border.
    EXPECT_EQ(r.bold, QStringLiteral("כ"));
    EXPECT_EQ(r.underline, QStringLiteral("ל"));
    EXPECT_EQ(r.border, QStringLiteral("5"));
}

TEST_F(ReportFieldLine, SizesFontsTypesAndShortLinesConvertAsTheLineSays) {
    // Expected values for a report 80 wide, whose base size is 12. Size 80 is kept but 81 becomes
    // 96. "ABC" in a field one wide gets width 3 and its type changes from 1 to 0, while an empty
    // text keeps both. Size "x1" ends the reading there: the column before it is still filled, but
    // size, font and border stay blank although the line has them.
    const struct {
        const char* what;
        QString line;
        const char* text;
        const char* type;
        int width;
        int col;
        const char* size;
        const char* font;
        const char* border;
    } cases[] = {
        {"a size above 80 is a large size", fieldLine("a", "0", "5", "2", "1", "", "81"), "a", "0    ", 5, 1, "96",
         "Veltra_Z2U          ", " "},
        {"80 stays", fieldLine("a", "0", "5", "2", "1", "", "80"), "a", "0    ", 5, 1, "80", "Veltra_Z2U          ", " "},
        {"a blank size is the band's base size", fieldLine("a", "0", "5", "2", "1"), "a", "0    ", 5, 1, "12",
         "Veltra_Z2U          ", " "},
        {"rich text keeps its leading blanks and 0xBF is a blank",
         fieldLine(QStringLiteral("  {\\rtf1\u00BFab}  "), "15", "5", "2", "1"), "  {\\rtf1 ab}", "15   ", 5, 1, "12",
         "Veltra_Z2U          ", " "},
        {"a text in a field one wide gets three and plain text", fieldLine("ABC", "1", "1", "2", "7"), "ABC",
         "0    ", 3, 7, "12", "Veltra_Z2U          ", " "},
        {"an empty text keeps its width of one", fieldLine("", "1", "1", "2", "7"), "", "1    ", 1, 7, "12",
         "Veltra_Z2U          ", " "},
        {"a non-numeric size leaves the rest of the font unread",
         fieldLine("a", "0", "5", "2", "1", "255", "x1", "David", "כל5"), "a", "0    ", 5, 1, "",
         "                    ", " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const sade_doch r = parsed(c.line);
        EXPECT_EQ(r.text, QString::fromUtf8(c.text));
        EXPECT_EQ(r.type_code, QString::fromUtf8(c.type));
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.col, c.col);
        EXPECT_EQ(r.row, 2);
        EXPECT_EQ(r.font_size, QString::fromUtf8(c.size));
        EXPECT_EQ(r.font_name, QString::fromUtf8(c.font));
        EXPECT_EQ(r.border, QString::fromUtf8(c.border));
    }
}

// Field after field, as a report's lines come: each keeps its own type
// code among more types than a line repeats, and its text loses the blanks
// around it however many they are, the text's own blanks kept.
TEST_F(ReportFieldLine, EachFieldOfAStreamKeepsItsTypeAndItsTrimmedText) {
    const QStringList types = {"0", "1", "5", "7", "12", "13", "14", "141", "256", "261", "263", "999"};
    const QStringList texts = {"a", "ab", "abc", "abcd", "abcde", "  x y  ", " שלום עולם", "1.50", ""};
    // The second round repeats the same lines once all the types have been seen, so a code
    // remembered wrongly from the first round would show.
    for (int round = 0; round < 2; ++round) {
        for (qsizetype i = 0; i < types.size() * texts.size(); ++i) {
            // Both lists move on with every line, so neighbouring lines differ in type and in
            // text, and a value left over from the line before cannot pass.
            const QString& type = types[i % types.size()];
            const QString& text = texts[i % texts.size()];
            SCOPED_TRACE(QString("round %1, type %2, text \"%3\"").arg(round).arg(type, text).toStdString());
            // Width 12 keeps the lines clear of the rule for fields one wide, which would turn
            // type 1 into 0.
            const sade_doch r = parsed(fieldLine(text, " " + type, "12", "2", "1"));
            EXPECT_EQ(r.type_code, type.leftJustified(5));
            EXPECT_EQ(r.text, text.trimmed());
        }
    }
    // A text that fills its 300 columns, and one whose last letter stands in
    // the last of them.
    const QString full(300, QChar(0x05D0));
    // The text runs up to column 300 and the type follows at 301 with no blank between them, so
    // the cut must fall exactly there.
    EXPECT_EQ(parsed(fieldLine(full, "0", "12", "2", "1")).text, full);
    const QString last = QString(299, QLatin1Char(' ')) + QLatin1Char('z');
    EXPECT_EQ(parsed(fieldLine(last, "0", "12", "2", "1")).text, QStringLiteral("z"));
}

// Wherever the text ends in its 300 columns, and with blanks before it and
// runs of blanks inside it, only the blanks around it go.
TEST_F(ReportFieldLine, ATextLosesTheBlanksAroundItWhereverItEnds) {
    // Two ranges of end columns are tried: 1 to 40 for short texts and 270 to 300 for texts up to
    // the last column of the field.
    QList<int> ends;
    for (int end = 1; end <= 40; ++end)
        ends.append(end);
    for (int end = 270; end <= 300; ++end)
        ends.append(end);
    for (const int end : ends) {
        for (const int before : {0, 1, 9, 17}) {
            // With as many blanks as the end column there is no room for a letter, so the pair is
            // skipped.
            if (before >= end)
                continue;
            const int length = end - before;
            // A single letter needs its own branch, since length - 2 would be negative. Otherwise
            // the text is an a, a run of blanks and a z: ending at 20 with 9 blanks before, it is
            // 11 long with 9 blanks inside, all of which must stay.
            const QString text = length == 1 ? QStringLiteral("z")
                                             : QLatin1Char('a') + QString(length - 2, QLatin1Char(' ')) + QLatin1Char('z');
            SCOPED_TRACE(QString("ends at %1, %2 blanks before").arg(end).arg(before).toStdString());
            EXPECT_EQ(parsed(fieldLine(QString(before, QLatin1Char(' ')) + text, "0", "12", "2", "1")).text, text);
        }
    }
}

// A field without a size takes the base size of its own report's width.
TEST_F(ReportFieldLine, ABlankSizeFollowsTheBaseSizeOfEachReport) {
    // Width 60 comes back after 132, so the size must return from 8 to 16; a base size held over
    // from the report before would be noticed.
    const struct {
        const char* width;
        const char* size;
    } reports[] = {{"80", "12"}, {"60", "16"}, {"132", "8"}, {"60", "16"}};
    for (const auto& report : reports) {
        SCOPED_TRACE(report.width);
        startReport(QString::fromLatin1(report.width));
        EXPECT_EQ(parsed(fieldLine("a", "0", "5", "2", "1")).font_size, QString::fromLatin1(report.size));
        // A line with a size of its own stands between two without, so the third shows that 14 is
        // not carried over.
        EXPECT_EQ(parsed(fieldLine("b", "0", "5", "3", "1", "", "14")).font_size, QStringLiteral("14"));
        EXPECT_EQ(parsed(fieldLine("c", "0", "5", "4", "1")).font_size, QString::fromLatin1(report.size));
    }
}

TEST_F(ReportFieldLine, ALineShorterThanTheFormatJoinsTheRowPlacedLast) {
    // Places a line on row 4 first, so the short line has a row to join.
    parsed(fieldLine("first", "0", "5", "4", "1"));
    // The words with their two leading blanks are 22 characters, and the filling brings the line
    // to 299, one short of a field line.
    const QString short299 = QStringLiteral("  text of a short line") + QString(299 - 22, QLatin1Char(' '));
    const sade_doch r = parsed(short299, 4);
    EXPECT_EQ(r.text, short299) << "the whole line, blanks included";
    // A short line has no columns for these, so fixed values stand in: type 0, width 3 and column
    // 1.
    EXPECT_EQ(r.type_code, QStringLiteral("0    "));
    EXPECT_EQ(r.width, 3);
    EXPECT_EQ(r.col, 1);
    EXPECT_EQ(r.row, 4);
    // 300 characters are a field line: its text is columns 1-300.
    const sade_doch full = parsed(short299 + QLatin1Char('x'), 4);
    // The two leading blanks go, but the 277 blanks before the x stay, because they now lie inside
    // the text.
    EXPECT_EQ(full.text, QStringLiteral("text of a short line") + QString(299 - 22, QLatin1Char(' ')) +
                             QLatin1Char('x'));
    // This line ends before the type and row columns, so the type is five blanks and the row is 0,
    // not the 4 handed in.
    EXPECT_EQ(full.type_code, QStringLiteral("     "));
    EXPECT_EQ(full.row, 0);
}

TEST_F(ReportFieldLine, ANewLineAdvancesByTheBandsPitchAndKeepsUnderTheTallestBox) {
    // The wider the report, the smaller the step to the next line: from y = 100, width 40 leads to
    // 380 and width 250 to 324.
    const struct {
        const char* width;
        int advance;
    } bands[] = {{"40", 280}, {"80", 258}, {"140", 240}, {"250", 224}};
    for (const auto& b : bands) {
        SCOPED_TRACE(b.width);
        startReport(QString::fromLatin1(b.width));
        sade_doch record;
        int16_t row = 1;
        int32_t y = 100;
        int16_t height = 16;
        set_w_sade_doch_values(record, fieldLine("a", "0", "3", "2", "1"), row, y, height, QString());
        EXPECT_EQ(y, 100 + b.advance);
        // The call moves the row on as well, which is why the second field on row 2 finds no
        // change of row and leaves y alone.
        EXPECT_EQ(row, 2);
        // The same row again does not advance.
        set_w_sade_doch_values(record, fieldLine("b", "0", "3", "2", "9"), row, y, height, QString());
        EXPECT_EQ(y, 100 + b.advance);
    }

    startReport(QStringLiteral("40"));
    ReportsState& r = reportsState();
    r.sw_keep_row_height = true;
    r.g_doch_row_bottom = 2000;
    const struct {
        int from;
        // The starts are written as a target less the 280 that width 40 adds. With the row's
        // bottom at 2000, the results fit a lower limit of 1800: 1700 is pushed down to it, while
        // 1900 and 2100 are already past it and stay.
        int to;
    } kept[] = {{1900 - 280, 1900}, {1700 - 280, 1800}, {2100 - 280, 2100}};
    for (const auto& k : kept) {
        sade_doch record;
        int16_t row = 1;
        int32_t y = k.from;
        int16_t height = 16;
        set_w_sade_doch_values(record, fieldLine("a", "0", "3", "2", "1"), row, y, height, QString());
        EXPECT_EQ(y, k.to) << "from " << k.from;
    }
}

TEST_F(ReportFieldLine, TheExportTableKeepsTypesForItsFirst8000Rows) {
    frm_print* window = frm_print::loaded();
    ASSERT_NE(window, nullptr);
    // Row, y and height are kept outside the loop, and 0 matches no line's row, so the first line
    // also counts as a new row.
    int16_t row = 0;
    int32_t y = 100;
    int16_t height = 16;
    for (int i = 0; i < 8001; ++i) {
        sade_doch record;
        // The row alternates between 1 and 2, so each line differs from the one before and starts
        // a new row in the table, making 8001 rows in all.
        set_w_sade_doch_values(record, fieldLine("v", "7", "3", i % 2 ? "2" : "1", "1"), row, y, height, QString());
    }
    const grid::FlexGrid& table = *window->flex_vp_to_excel;
    EXPECT_EQ(table.Rows(), 8001);
    // Rows count from 0, so 8000 is the last of them: its text is kept although its type is not.
    EXPECT_EQ(table.TextMatrix(8000, 0), QStringLiteral("v"));
    const DochCellTypes& types = reportsState().arr_doch_cell_types;
    EXPECT_EQ(types.upperRow(), 8000);
    // The types are indexed by column and then row, the reverse of TextMatrix. Row 7999 is the
    // last with a type, and asking for row 8000 gives an empty string.
    EXPECT_EQ(types.at(0, 0), QStringLiteral("7"));
    EXPECT_EQ(types.at(0, 7999), QStringLiteral("7"));
    EXPECT_EQ(types.at(0, 8000), QString());
}

TEST_F(ReportFieldLine, ATextIsPutIntoAFixedLineFromItsColumn) {
    // The column counts from 1, so 3 leaves two dots in front. In each of the three calls the
    // result keeps the line's 8 characters: from column 7 just two letters fit, and from column 9
    // none.
    int col = 3;
    EXPECT_EQ(sade_doch_to_str(QStringLiteral("........"), QStringLiteral("abc"), 3, col, QStringLiteral("ל")),
              QStringLiteral("..abc..."));
    col = 7;
    EXPECT_EQ(sade_doch_to_str(QStringLiteral("........"), QStringLiteral("abcdef"), 6, col, QStringLiteral("ל")),
              QStringLiteral("......ab"))
        << "cut at the line's end";
    col = 9;
    EXPECT_EQ(sade_doch_to_str(QStringLiteral("........"), QStringLiteral("abc"), 3, col, QStringLiteral("ל")),
              QStringLiteral("........"))
        << "a column beyond the end";
    // A blank name gives the default font. Names come back trimmed here, without the padding to 20
    // that the field record uses.
    EXPECT_EQ(get_sade_font_name(QStringLiteral("  ")), QStringLiteral("Veltra_Z2U"));
    EXPECT_EQ(get_sade_font_name(QStringLiteral(" David ")), QStringLiteral("David"));
}

} // namespace
