// The grid's records changed on the screen: a deleted row's gap closed with
// the rows below moving up whole, the last row kept or dropped by the
// window's new-record switch, the blank row that never reaches the host, an
// empty row inserted at the current record, and a new record started.

#include "row_life_test_support.h"

#include "vb/vb_color.h"

#include <gtest/gtest.h>

namespace veltra {
namespace {

using testing::FieldDef;

class RecordCommandsTest : public testing::RowLifeTest {
protected:
    // Two fields over that many record rows, each row "r1"/"r2" with the
    // row key r, its field 2 cell coloured and coded by its row.
    void rowsOfData(int recordRows) {
        fields(QList<FieldDef>(2), recordRows);
        for (int r = 1; r <= recordRows; ++r) {
            fillRow(r, {QStringLiteral("%1a").arg(r), QStringLiteral("%1b").arg(r)});
            cell(r, 3, QString::number(r));
            flex().setCellData(r, 2, QStringLiteral("code %1").arg(r));
            flex().setCellBackColor(r, 2, QColor(10 * r, 0, 0));
            flex().setCellForeColor(r, 2, QColor(0, 10 * r, 0));
        }
        screen->paging.num_row_key = recordRows;
    }
    QString row(int r) { return text(r, 1) + QLatin1Char('|') + text(r, 2) + QLatin1Char('|') + text(r, 3); }
};

TEST_F(RecordCommandsTest, DeletingARowMovesTheRowsBelowUpWhole) {
    rowsOfData(3);
    // The current cell lies in a row that moves: it moves with its data and
    // colours like every other cell.
    at(2);
    screen->state.sw_flex_busy = true;
    flex().Select(2, 2);
    screen->state.sw_flex_busy = false;
    screen->delete_record(0, 1);

    EXPECT_EQ(flex().Rows(), 4) << "a window that takes new records keeps its empty last row";
    EXPECT_EQ(row(1), "2a|2b|1");
    EXPECT_EQ(row(2), "3a|3b|2");
    EXPECT_EQ(row(3), "||");
    for (int r = 1; r <= 2; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(flex().CellData(r, 2).toString(), QStringLiteral("code %1").arg(r + 1));
        EXPECT_EQ(flex().CellBackColor(r, 2), QColor(10 * (r + 1), 0, 0));
        EXPECT_EQ(flex().CellForeColor(r, 2), QColor(0, 10 * (r + 1), 0));
    }
    EXPECT_EQ(screen->paging.num_row_key, 2);
    EXPECT_TRUE(screen->calls.contains("focuse_fictive 0|0")) << screen->calls.join("; ").toStdString();
    EXPECT_TRUE(screen->calls.contains("focuse_fictive 2|2"));
    EXPECT_EQ(screen->rows.arr_last_row.value(0).value, "3a") << "the now current row is saved";
    EXPECT_TRUE(flex().cellBorder(flex().Row(), flex().Col())) << "the current cell's border is drawn again";
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(RecordCommandsTest, DeletingTheLastRowMovesNothing) {
    rowsOfData(3);
    at(1);
    screen->delete_record(2, 1);
    EXPECT_EQ(row(1), "1a|1b|1");
    EXPECT_EQ(row(2), "2a|2b|2");
    EXPECT_EQ(row(3), "||");
    EXPECT_EQ(flex().CellData(2, 2).toString(), "code 2");
    EXPECT_TRUE(screen->calls.filter("focuse_fictive").isEmpty());
}

TEST_F(RecordCommandsTest, AWindowWithoutNewRecordsLosesTheLastRowUnlessItIsTheOnlyOne) {
    rowsOfData(3);
    windowRecord().sw_new_rec = QStringLiteral("ל");
    at(3);
    screen->delete_record(0, 2);
    EXPECT_EQ(flex().Rows(), 3);
    EXPECT_EQ(row(2), "3a|3b|2");
    screen->delete_record(0, 1);
    screen->delete_record(0, 1);
    EXPECT_EQ(flex().Rows(), 2) << "the one record row is emptied, not taken";
    EXPECT_EQ(row(1), "||");
}

TEST_F(RecordCommandsTest, OfTwoBlankRowsAtTheEndOneGoes) {
    rowsOfData(2);
    records(4);
    at(1);
    screen->delete_record(0, 1);
    EXPECT_EQ(flex().Rows(), 4);
    EXPECT_EQ(row(1), "2a|2b|1");
}

TEST_F(RecordCommandsTest, TheFormShowsTheRecordBeforeADeletedLastOne) {
    rowsOfData(3);
    windowRecord().sw_new_rec = QStringLiteral("ל");
    screen->state.sw_show = QStringLiteral("rahav");
    at(3);
    screen->delete_record(2, 1);
    EXPECT_EQ(flex().Rows(), 3);
    EXPECT_EQ(screen->paging.currentRow(), 2);
    EXPECT_TRUE(screen->calls.contains("disp_tochen_line_rahav"));
}

TEST_F(RecordCommandsTest, ABlankRowIsDeletedHereAndNeverAskedOfTheHost) {
    rowsOfData(3);
    at(1);
    EXPECT_TRUE(screen->before_send_del()) << "a row with data is the host's to delete";
    EXPECT_EQ(flex().Rows(), 4);

    // The blank last row: nothing at all.
    fillRow(3, {"", ""});
    at(3);
    screen->calls.clear();
    EXPECT_FALSE(screen->before_send_del());
    EXPECT_EQ(flex().Rows(), 4);
    EXPECT_TRUE(screen->calls.isEmpty());

    // A blank row above it goes here, the focus placed as after the host's
    // delete.
    fillRow(2, {"", ""});
    at(2);
    EXPECT_FALSE(screen->before_send_del());
    EXPECT_EQ(flex().Rows(), 3);
    EXPECT_EQ(screen->calls.filter("bizua_delays_actions"), QStringList{"bizua_delays_actions DELETE"});
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(RecordCommandsTest, InsertingMovesTheRowsDownAndEmptiesTheCurrentOne) {
    rowsOfData(3);
    at(2);
    screen->insert_record();
    EXPECT_EQ(flex().Rows(), 5);
    EXPECT_EQ(row(1), "1a|1b|1");
    EXPECT_EQ(row(2), "||4") << "empty, with the newest row key";
    EXPECT_EQ(row(3), "2a|2b|2");
    EXPECT_EQ(row(4), "3a|3b|3");
    EXPECT_EQ(flex().CellData(3, 2).toString(), "code 2");
    EXPECT_EQ(flex().CellData(2, 2).toString(), "");
    EXPECT_TRUE(screen->rows.cell_text_at_entry.isEmpty());

    // A full window takes no more rows.
    screen->paging.max_rows = 4;
    screen->insert_record();
    EXPECT_EQ(flex().Rows(), 5);
    EXPECT_EQ(row(2), "||4");
}

TEST_F(RecordCommandsTest, ANewRecordStartsAfterTheLastOrIsRefused) {
    rowsOfData(3);
    // The last row holds data: the grid grows and the focus goes to field 1
    // of the new row.
    at(3);
    screen->new_record();
    EXPECT_EQ(flex().Rows(), 5);
    EXPECT_EQ(screen->calls, QStringList{"tipul_focus |1||ONEWAY|LEFT|4"});

    // On a blank row there is nothing to start from.
    at(4);
    screen->calls.clear();
    screen->new_record();
    EXPECT_EQ(message(), "אין אפשרות להוסיף רשומה חדשה");
    EXPECT_TRUE(screen->calls.isEmpty());

    // No room for it.
    foundationState().g_hodaa_text.clear();
    at(1);
    screen->paging.max_rows = 3;
    screen->new_record();
    EXPECT_EQ(message(), "אין אפשרות להוסיף רשומה חדשה");
    EXPECT_TRUE(screen->calls.isEmpty());
}

TEST_F(RecordCommandsTest, ANewRecordInTheFormMovesToItsRowWithTheFirstField) {
    rowsOfData(3);
    screen->state.sw_show = QStringLiteral("rahav");
    screen->tipul_rahav();
    at(3);
    screen->paging.curr_col_sade = 2;
    screen->new_record();
    EXPECT_EQ(screen->paging.curr_rec, 3);
    EXPECT_EQ(screen->paging.curr_col_sade, 1);
    EXPECT_TRUE(screen->state.sw_new_rec_first_fld) << "END_ACCEPT will name field 1";
    EXPECT_TRUE(screen->state.sw_deferred_focus);
    EXPECT_EQ(flex().Row(), 4) << "the grid's row change takes the focus there";

    // Refused: the field of before takes the focus again.
    screen->calls.clear();
    screen->paging.curr_col_sade = 2;
    screen->new_record();
    EXPECT_EQ(screen->calls, QStringList{"curr_screen_event set_focus|2|new_record"});
}

} // namespace
} // namespace veltra
