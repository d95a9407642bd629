// The host's rows through the screen's dispatcher: values and "EOL" into
// the grid's last row and the row tables, the row keys, a one-record window,
// the end of a block with its key texts and colours, the request for the
// next block and the bookkeeping of record numbers and the empty last row.

#include "kelet_test_support.h"

#include "VORIREV.h"
#include "session_state.h"
#include "geometry/twips.h"
#include "vb/vb_color.h"

#include <QFontMetrics>
#include <QLabel>

namespace veltra {
namespace {

using testing::FieldDef;
using testing::KeletTest;

const QString kBlank18(18, QLatin1Char(' '));

class DataRowsTest : public KeletTest {
protected:
    // A key, a text and a left-to-right text field.
    void build() {
        FieldDef key;
        key.key = "כ";
        FieldDef latin;
        latin.type = "555";
        define({key, FieldDef{}, latin});
    }
    void record(const QStringList& values) {
        for (int i = 0; i < values.size(); ++i)
            value(i + 1, values[i]);
        host("SHOW", "EOL");
    }
    QString keyCell(int row) { return flex().TextMatrix(row, 4); }
    QString messageLine() const { return main->Status_Msg_text->text(); }
};

TEST_F(DataRowsTest, ValuesAndEndOfRecordFillTheLastRowAndMakeTheNext) {
    build();
    ASSERT_EQ(flex().Rows(), 2);
    record({"10", "abc", "xyz"});
    EXPECT_EQ(flex().Rows(), 3) << "an empty row 2 waits for the next record";
    EXPECT_EQ(flex().TextMatrix(1, 1), "10");
    EXPECT_EQ(flex().TextMatrix(1, 2), "abc");
    EXPECT_EQ(screen->rows.arrbind.value(3, 0), "1") << "no key of its own: the grid row number";

    // A value for field F + 1 is the row's own key, and EOL keeps it.
    value(1, "11");
    value(4, "K-77");
    host("SHOW", "EOL");
    EXPECT_EQ(screen->rows.arrbind.value(3, 1), "K-77");
    host("SHOW", "EOB", QString(), QString(30, ' '));
    EXPECT_EQ(keyCell(1), "1");
    EXPECT_EQ(keyCell(2), "K-77");
}

TEST_F(DataRowsTest, ALeftToRightTextReachesTheFormAsSentAndTheGridReversed) {
    build();
    screen->calls.clear();
    value(3, "Abc 12");
    EXPECT_TRUE(screen->calls.contains("display_field 3 Abc 12 555")) << screen->calls.join("; ").toStdString();
    EXPECT_EQ(flex().TextMatrix(1, 3), "21 cbA");
    EXPECT_EQ(screen->rows.arrbind.value(2, 0), "21 cbA");
    // A record shorter than its prefix has no colour the screen can read:
    // it is refused and nothing of it kept.
    host("SHOW", QString(), "2", "12345");
    EXPECT_EQ(screen->rows.arr_records.value(1, 0), "");
    EXPECT_EQ(flex().TextMatrix(1, 2), "");
    // One of blanks only is a value with no colours, and empty.
    host("SHOW", QString(), "2", "     ");
    EXPECT_EQ(screen->rows.arr_records.value(1, 0), "     ");
}

TEST_F(DataRowsTest, AtTheMostRowsEachRecordReplacesTheLast) {
    build();
    screen->paging.max_rows = 1;
    record({"1", "first"});
    record({"2", "second"});
    EXPECT_EQ(flex().Rows(), 2);
    EXPECT_EQ(flex().TextMatrix(1, 2), "second");
    host("SHOW", "EOB", QString(), QString(30, ' '));
    EXPECT_EQ(flex().Rows(), 2);
    EXPECT_EQ(flex().TextMatrix(1, 2), "second") << "the one row shown is kept";
}

TEST_F(DataRowsTest, AtTheMostRowsTheRowsBeforeTheLastAreKept) {
    build();
    screen->paging.max_rows = 3;
    auto names = [this] {
        QStringList shown;
        for (int r = 1; r < flex().Rows(); ++r)
            shown << flex().TextMatrix(r, 2);
        return shown;
    };
    const struct {
        const char* name;
        QStringList rows; // the names in the grid's record rows after it
    } records[] = {
        {"first", {"first", ""}},
        {"second", {"first", "second", ""}},
        {"third", {"first", "second", "third"}},
        {"fourth", {"first", "second", "fourth"}},
        {"fifth", {"first", "second", "fifth"}},
    };
    int n = 0;
    for (const auto& c : records) {
        record({QString::number(++n), QString::fromLatin1(c.name)});
        EXPECT_EQ(names(), c.rows) << c.name;
    }
    host("SHOW", "EOB", QString(), QString(30, ' '));
    QStringList shown;
    for (int r = 1; r < flex().Rows(); ++r)
        shown << flex().TextMatrix(r, 1) + QLatin1Char('|') + flex().TextMatrix(r, 2);
    EXPECT_EQ(shown, (QStringList{"1|first", "2|second", "5|fifth"}));
}

TEST_F(DataRowsTest, TheEndOfABlockJoinsTheKeysAndAppliesThePrefixColours) {
    FieldDef key;
    key.key = "כ";
    define({key, key, FieldDef{}});
    value(1, "A");
    value(2, "7");
    value(3, "red", QStringLiteral("255000000") + QString(9, ' '));
    host("SHOW", "EOL");
    record({"B", "8", "plain"});
    host("SHOW", "EOB", QString(), QString(30, ' '));

    EXPECT_EQ(flex().TextMatrix(1, 0), "A7");
    EXPECT_EQ(flex().TextMatrix(2, 0), "B8");
    EXPECT_EQ(flex().CellBackColor(1, 3), QColor(255, 0, 0));
    EXPECT_EQ(flex().CellData(1, 3).toString(), QStringLiteral("255") + QString(17, ' '));
    EXPECT_EQ(screen->rows.arr_records.value(2, 0), QStringLiteral("255000000") + QString(9, ' '))
        << "the block's own prefix is kept";
    EXPECT_EQ(flex().CellData(0, 3).toString(), "1");
    // The tables are the grid's data rows.
    EXPECT_EQ(screen->rows.arrbind.rows(), flex().Rows() - 1);
}

// Column 0 shows each record's number whole: after a block it is as wide
// as the widest number shown with the current-record picture beside it, and
// a later block of shorter numbers does not narrow it.
TEST_F(DataRowsTest, TheRecordNumberColumnHoldsTheWidestNumberShown) {
    build();
    for (const char* number : {"7", "183", "1200"})
        record({QString::fromLatin1(number), "x", "y"});
    host("SHOW", "EOB", QString(), QString(30, ' '));
    const QFontMetrics metrics(screen->flex->font());
    const int picture = metrics.height(); // the current-record picture beside the number
    const int wide = twips::toPixels(flex().ColWidth(0));
    for (int row = 1; row <= 3; ++row)
        EXPECT_GE(wide, metrics.horizontalAdvance(flex().TextMatrix(row, 0)) + picture)
            << flex().TextMatrix(row, 0).toStdString() << " is cut";

    record({"9", "x", "y"});
    host("SHOW", "EOB", QString(), QString(30, ' '));
    EXPECT_EQ(twips::toPixels(flex().ColWidth(0)), wide) << "it does not narrow";
}

TEST_F(DataRowsTest, TheNextBlockIsAskedWithTheScreensPositionInFixedColumns) {
    build();
    for (int n = 1; n <= 3; ++n)
        record({QString::number(n), "r"});
    host("MAKE_SHOW", QString());
    host("SHOW", "EOB", QString(), QString(30, ' '));
    ASSERT_TRUE(screen->t_flag_next_show);
    screen->t_num_rec_to_show = "20";
    flex().Select(flex().Rows() - 1, 1);
    // The host has answered the row entry of the cell moved to.
    sessionState().sw_wait_continue = false;
    screen->paging.setPage(3, 2);
    screen->paging.curr_col_sade = 4;
    sent.clear();

    // Page Down on the last row: at its key up the more rows are asked for
    // (the grid tells the key's down first; the grid does not move here).
    int pageDown = 34;
    flex().KeyDown(pageDown, 0);
    flex().KeyUp(pageDown, 0);

    ASSERT_EQ(sent.size(), 1);
    const ClientRecord& r = sent[0];
    EXPECT_EQ(r.op, "SHOW");
    EXPECT_EQ(r.obj, "NEXT");
    EXPECT_EQ(r.obj_num, "");
    // setPage(3, 2): the current record is row 4 + 1, the message names
    // curr_rec (1) before first_row (4).
    EXPECT_EQ(r.data, "20        1         4         4         ");
    const QString rows = QString::number(flex().Rows() - 1);
    EXPECT_EQ(r.header, QStringLiteral("W_ORDERS").leftJustified(20) + QString(20, ' ') + rows.leftJustified(8) +
                            QString(10, ' '));
    EXPECT_EQ(flex().CellPicture(0, 0), "no_curr_rec") << "the more-rows mark is cleared";
    EXPECT_FALSE(screen->more_rows_mark);
}

TEST_F(DataRowsTest, AfterTheEndOfTheDataOnlyTheLastRowSaysThereIsNoMore) {
    build();
    record({"1", "a"});
    record({"2", "b"});
    host("SHOW", "EOF");
    EXPECT_FALSE(screen->t_flag_next_show);
    EXPECT_TRUE(screen->t_num_rec_to_show.isEmpty());
    sent.clear();

    flex().Select(1, 1);
    screen->ask_more_rows();
    EXPECT_TRUE(messageLine().isEmpty());
    flex().Select(flex().Rows() - 1, 1);
    screen->ask_more_rows();
    EXPECT_EQ(messageLine(), QStringLiteral("קצה תחום התצוגה, אין עוד נתונים להצגה"));
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(DataRowsTest, ADeletedRecordMovesTheNumbersBehindItUp) {
    build();
    for (int n = 1; n <= 5; ++n)
        record({QString::number(n), "r"});
    host("SHOW", "EOB", QString(), QString(30, ' '));
    const int32_t counter = screen->paging.num_row_key;
    ASSERT_EQ(keyCell(5), "5");
    screen->push_num_rows_after_delete("3");
    EXPECT_EQ(keyCell(3), "3");
    EXPECT_EQ(keyCell(4), "3");
    EXPECT_EQ(keyCell(5), "4");
    EXPECT_EQ(keyCell(2), "2");
    EXPECT_EQ(screen->paging.num_row_key, counter - 1);
}

TEST_F(DataRowsTest, TheEmptyLastRowGoesOnlyWhereTheWindowTakesNoNewRecords) {
    const struct {
        const char* newRecords;
        int records;
        int rowsAfter;
    } cases[] = {
        {"כ", 2, 4}, // new records allowed: the empty row stays
        {"ל", 2, 3}, // none allowed: it goes
        {"ל", 0, 2}, // a grid of the header and one row keeps that row
    };
    for (const auto& c : cases) {
        windowRegistryState().arr_window[0].sw_new_rec = QString::fromUtf8(c.newRecords);
        screen->tipul_clean_win();
        define({FieldDef{}, FieldDef{}});
        for (int n = 0; n < c.records; ++n)
            record({"v", "w"});
        flex().Select(1, 1);
        host("SHOW", "EOB", QString(), QString(30, ' '));
        EXPECT_EQ(flex().Rows(), c.rowsAfter) << c.newRecords << " " << c.records;
    }
}

} // namespace
} // namespace veltra
