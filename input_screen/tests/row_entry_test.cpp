// Entering a row and ending it: the row opened with the host, default
// values into a blank new row, the blank-row rule, the mandatory fields and
// UPDATE at the end of the row, the duplicate-key test of the last key
// column, the row that takes a new record and the first enterable field.

#include "row_life_test_support.h"

#include "mdl_Maintenance_opening.h"
#include "session_state.h"
#include "shell_state.h"

#include <gtest/gtest.h>

namespace veltra {
namespace {

using testing::blanks;
using testing::FieldDef;

class RowEntryTest : public testing::RowLifeTest {
protected:
    // A key, a field the host does not check, a plain field.
    void threeFields(int recordRows = 3) {
        QList<FieldDef> defs(3);
        defs[0].key = QStringLiteral("כ");
        defs[1].bdika = QStringLiteral("ל");
        fields(defs, recordRows);
    }
    void enter(int16_t& last) { screen->tipul_before_row(last); }
};

TEST_F(RowEntryTest, EnteringARowOpensItWithTheHost) {
    threeFields();
    fillRow(1, {"7", "x", "y"});
    at(1);
    screen->rows.sw_last_row_saved = true;

    int16_t last = 0;
    enter(last);
    EXPECT_EQ(sentOps(), (QStringList{"BEFORE_ROW|fld_1|1", "ACCEPT|fld_1|1", "ACCEPT|fld_3|3", "END_ACCEPT|fld_1|1"}));
    for (int i = 0; i < sent.size(); ++i)
        EXPECT_EQ(modeOf(i), "zar" + blanks(7)) << i;
    EXPECT_EQ(last, 1) << "the entered row is remembered";
    EXPECT_EQ(window_update::lockedWindow(), main.get()) << "the main window waits for the host's answer";

    // The same row again: nothing goes, unless the entry is forced.
    sent.clear();
    enter(last);
    EXPECT_TRUE(sent.isEmpty());
    screen->flag_force_before_row = true;
    enter(last);
    EXPECT_EQ(sent.size(), 4);
    EXPECT_FALSE(screen->flag_force_before_row);

    // A blank row: BEFORE_ROW alone, as a new row.
    sent.clear();
    at(2);
    enter(last);
    EXPECT_EQ(sentOps(), QStringList{"BEFORE_ROW|fld_1|1"});
    EXPECT_EQ(modeOf(0), "EMPTY" + blanks(5));
    EXPECT_TRUE(screen->state.sw_new_row);

    // Update mode: BEFORE_ROW alone, on every entry. The mode puts the
    // focus on a field it may change.
    sent.clear();
    screen->state.sw_show = QStringLiteral("IDKUN");
    screen->paging.curr_col_sade = 1;
    at(1);
    enter(last);
    enter(last);
    EXPECT_EQ(sentOps(), (QStringList{"BEFORE_ROW|fld_1|1", "BEFORE_ROW|fld_1|1"}));
    EXPECT_EQ(modeOf(0), "IDKUN" + blanks(5));
}

TEST_F(RowEntryTest, ARowBeyondTheWindowsRecordsGoesBackToTheSavedRow) {
    threeFields(4);
    fillRow(1, {"7", "x", "y"});
    at(1);
    screen->init_arr_last_row();
    screen->paging.max_rows = 2;
    screen->paging.curr_col_sade = 3;
    at(3);
    screen->flag_back_to_empty_row = true;
    screen->flag_force_before_row = true;
    int16_t last = 0;
    enter(last);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(screen->paging.currentRow(), 1);
    EXPECT_EQ(flex().Row(), 1);
    EXPECT_FALSE(screen->flag_back_to_empty_row);
    EXPECT_FALSE(screen->flag_force_before_row);
    EXPECT_TRUE(screen->calls.contains("tipul_focus |3||||")) << screen->calls.join("; ").toStdString();
}

TEST_F(RowEntryTest, TheHostsRedrawMakesTheEntrySaveTheRowFirst) {
    threeFields();
    fillRow(1, {"7", "x", "y"});
    at(1);
    shellState().sw_draw_frm = true;
    int16_t last = 0;
    enter(last);
    EXPECT_FALSE(shellState().sw_draw_frm);
    EXPECT_EQ(screen->rows.arr_last_row.value(2).value, "y");
    EXPECT_EQ(screen->rows.arr_natun.value(0), "7");
    EXPECT_TRUE(screen->rows.sw_last_row_saved);
}

TEST_F(RowEntryTest, TheBlankRowRule) {
    threeFields(2);
    const struct {
        const char* mode;
        int row;
        QStringList cells;   // row 1
        QStringList natun;   // what the host put there
        const char* came_from;
        bool blank;
    } cases[] = {
        {"zar", -1, {"", "", ""}, {"", "", ""}, "", true},
        {"IDKUN", 1, {"", "", ""}, {"", "", ""}, "", false},
        {"zar", 1, {"", "", ""}, {"", "", ""}, "", true},
        {"zar", 1, {"7", "a", "b"}, {"7", "a", "b"}, "", true},          // as the host displayed it
        {"zar", 1, {"7", "a", "bc"}, {"7", "a", "b"}, "", false},        // one character typed
        {"zar", 1, {"7", " a", "b"}, {"7", "a", "b"}, "", false},        // blanks around the host's value
        {"zar", 1, {"8", "a", "b"}, {"7", "a", "b"}, "", false},         // another key
        {"zar", 1, {"8", "a", "b"}, {"7", "a", "b"}, "copy_line", true}, // a copied line's key
        {"zar", 1, {"8", "a", "bc"}, {"7", "a", "b"}, "copy_line", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " row " + std::to_string(c.row) + " " +
                     c.cells.join(',').toStdString() + " " + c.came_from);
        screen->state.sw_show = QString::fromLatin1(c.mode);
        fillRow(1, c.cells);
        for (int i = 0; i < 3; ++i)
            screen->rows.arr_natun[i] = c.natun[i];
        EXPECT_EQ(screen->check_blank_line(c.row, QString::fromLatin1(c.came_from)), c.blank);
    }
}

TEST_F(RowEntryTest, TheRecordTheViewShowsIsTestedForTheMainWindow) {
    threeFields(3);
    fillRow(2, {"7", "x", "y"});
    at(1);
    screen->state.sw_flex_busy = true;
    flex().Select(2, 1);
    screen->state.sw_flex_busy = false;
    EXPECT_FALSE(screen->check_if_curr_rec_is_empty()) << "the grid's current row";
    EXPECT_TRUE(screen->get_sw_blank_line()) << "the current record";
    screen->state.sw_show = QStringLiteral("rahav");
    EXPECT_TRUE(screen->check_if_curr_rec_is_empty()) << "the form's record";
    screen->state.sw_show = QStringLiteral("criteria");
    EXPECT_FALSE(screen->check_if_curr_rec_is_empty()) << "row 0 holds the captions";
}

TEST_F(RowEntryTest, AScreenWithoutFieldsHasNoBlankRow) {
    EXPECT_EQ(screen->state.num_sadot, 0);
    EXPECT_FALSE(screen->check_blank_line(1, QString()));
}

TEST_F(RowEntryTest, ABlankNewRowTakesTheDefaultsAndALockedColumnRepeatsTheRowAbove) {
    QList<FieldDef> defs(2);
    defs[0].mechdal = QStringLiteral("NEW");
    defs[1].mechdal = QStringLiteral("D2");
    fields(defs, 3);
    screen->arr_sade[1].sw_locked_col = QStringLiteral("כ");
    // Row 1: the locked column has no row above and takes the default.
    at(1);
    bool blank = true;
    screen->tipul_default_values(blank);
    EXPECT_EQ(text(1, 1), "NEW");
    EXPECT_EQ(text(1, 2), "D2");
    cell(1, 2, QStringLiteral("kept"));
    at(2);
    screen->tipul_default_values(blank);
    EXPECT_EQ(text(2, 1), "NEW");
    EXPECT_EQ(text(2, 2), "kept");
    // A row that is not blank keeps what it holds.
    at(3);
    cell(3, 1, QStringLiteral("typed"));
    bool notBlank = false;
    screen->tipul_default_values(notBlank);
    EXPECT_EQ(text(3, 1), "typed");
    EXPECT_EQ(text(3, 2), "");
}

// --- The end of the row ---------------------------------------------------------------

class EndOfRowTest : public RowEntryTest {
protected:
    // A mandatory field, a mandatory key field that may stay empty, a
    // mandatory key that may not, and a plain field.
    void mandatoryFields() {
        QList<FieldDef> defs(4);
        defs[0].hova = QStringLiteral("ח");
        defs[0].teur = QStringLiteral("כמות");
        defs[1].hova = QStringLiteral("ח");
        defs[1].key = QStringLiteral("כ");
        defs[2].hova = QStringLiteral("ח");
        defs[2].key = QStringLiteral("כ");
        defs[2].key_blank = QStringLiteral("ל");
        defs[2].teur = QStringLiteral("מפתח");
        fields(defs, 2);
        foundationState().sw_rtl = false;
        at(1);
    }
};

TEST_F(EndOfRowTest, AnEmptyMandatoryFieldStopsTheRowWithItsCaption) {
    mandatoryFields();
    fillRow(1, {" ", "", "k", ""});
    update_globals_for_continue(QStringLiteral("ISHUR_WIN"), {}, {}, {}, {}, QStringLiteral("W_ORDERS"));
    screen->sof_shura(QStringLiteral("EOL"));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(message(), "חובה להזין ערך לשדה: כמות");
    EXPECT_TRUE(sessionState().g_continue_op.isEmpty()) << "a held confirmation gives way";
    EXPECT_EQ(screen->calls, QStringList{"tipul_focus |1||||"});

    // The key that may stay empty is not tested; the one that may not is.
    cell(1, 1, QStringLiteral("5"));
    cell(1, 3, QString());
    screen->calls.clear();
    screen->sof_shura(QStringLiteral("EOL"));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(message(), "חובה להזין ערך לשדה: מפתח");
    EXPECT_EQ(screen->calls, QStringList{"tipul_focus |3||||"});
}

TEST_F(EndOfRowTest, WithoutChecksTheRowGoesAsUpdateWithTheKeyedHeader) {
    mandatoryFields();
    screen->state.sw_no_bdika = true;
    screen->state.sw_end_row_pending = true;
    cell(1, 5, QStringLiteral("12"));
    screen->sof_shura(QStringLiteral("button"));
    ASSERT_EQ(sentOps(), QStringList{"UPDATE|button|"});
    EXPECT_TRUE(sent[0].data.isEmpty());
    const QByteArray record = testing::columnsOf(sent[0]);
    EXPECT_EQ(testing::columns(record, 834, 853), "W_ORDERS" + blanks(12));
    EXPECT_EQ(rowKeyOf(0), "12" + blanks(6));
    EXPECT_EQ(modeOf(0), blanks(10)) << "the keyed header has no mode";
    EXPECT_FALSE(screen->state.sw_end_row_pending);

    // A locked row is not checked either.
    sent.clear();
    screen->state.sw_no_bdika = false;
    screen->state.sw_locked_row = true;
    screen->sof_shura(QString());
    EXPECT_EQ(sentOps(), QStringList{"UPDATE||"});
}

TEST_F(EndOfRowTest, ACriteriaWindowSendsItsWhereTextAndAWindowWithoutUpdatesNothing) {
    mandatoryFields();
    fillRow(1, {"1", "", "k", ""});
    screen->state.sw_constr = QStringLiteral("CONSTR_Z");
    screen->sof_shura(QStringLiteral("EOL"));
    ASSERT_EQ(sentOps(), QStringList{"UPDATE|EOL|"});
    // The row's criteria, as the host's MAKE_SQL takes them.
    EXPECT_EQ(sent[0].data, "(tbl.fld_1= '1') AND (tbl.fld_3= 'k' )");

    sent.clear();
    screen->state.sw_constr = QString(8, QLatin1Char(' '));
    windowRecord().sw_update = QStringLiteral("ל");
    screen->sof_shura(QStringLiteral("EOL"));
    EXPECT_TRUE(sent.isEmpty());

    // In update mode and criteria entry the row end does nothing at all.
    windowRecord().sw_update = QStringLiteral("כ");
    for (const char* mode : {"IDKUN", "criteria"}) {
        screen->state.sw_show = QString::fromLatin1(mode);
        cell(1, 1, QString());
        screen->sof_shura(QStringLiteral("EOL"));
        EXPECT_TRUE(sent.isEmpty()) << mode;
    }
}

TEST_F(EndOfRowTest, AnEndedBlankRowNoLongerCountsAsUntouched) {
    mandatoryFields();
    screen->state.sw_no_bdika = true;
    // Row key 1 names grid row 1, blank.
    cell(1, 5, QStringLiteral("1"));
    screen->sof_shura(QString());
    EXPECT_EQ(screen->rows.arr_natun.value(0), "ROW NOT EMPTY ");
}

// --- Keys and new rows ------------------------------------------------------------------

class DuplicateKeyTest : public RowEntryTest {
protected:
    // Two key columns frozen, and a third field.
    void keyed(int recordRows) {
        QList<FieldDef> defs(3);
        defs[0].key = QStringLiteral("כ");
        defs[1].key = QStringLiteral("כ");
        fields(defs, recordRows);
        screen->t_num_frez_cols = 2;
    }
    bool leave(int row, int col, const QString& typed, int& found) {
        at(row);
        screen->state.sw_flex_busy = true;
        flex().Select(row, col);
        screen->state.sw_flex_busy = false;
        QString value = typed;
        return screen->flex_check_duplicate_key(value, found);
    }
};

TEST_F(DuplicateKeyTest, KeysAreComparedColumnByColumn) {
    keyed(3);
    fillRow(1, {"1", "23", "a"});
    cell(2, 1, QStringLiteral("12"));
    int found = 0;
    EXPECT_FALSE(leave(2, 2, QStringLiteral("3"), found)) << "\"12\"+\"3\" is not \"1\"+\"23\"";
    EXPECT_EQ(found, -1);
    EXPECT_EQ(text(2, 2), "3");
    EXPECT_EQ(text(2, 0), "123") << "column 0 keeps the joined key texts";
    EXPECT_TRUE(message().isEmpty());
}

TEST_F(DuplicateKeyTest, ARepeatedKeyIsRefusedAndTheCellPutBack) {
    keyed(3);
    fillRow(1, {"1", "23", "a"});
    cell(2, 1, QStringLiteral("1"));
    cell(2, 2, QStringLiteral("9"));
    screen->rows.cell_text_at_entry = QStringLiteral("9");
    int found = 0;
    EXPECT_TRUE(leave(2, 2, QStringLiteral("23"), found));
    EXPECT_EQ(found, 1);
    EXPECT_EQ(message(), "קיים כבר מפתח כזה");
    EXPECT_EQ(text(2, 2), "9") << "the cell has the text it had when it was entered";
    EXPECT_EQ(flex().EditText(), "9");

    // Leaving the first key column tests nothing; a row is never its own
    // duplicate.
    EXPECT_FALSE(leave(2, 1, QStringLiteral("1"), found));
    EXPECT_EQ(found, -1);
    EXPECT_FALSE(leave(1, 2, QStringLiteral("23"), found));
}

TEST_F(RowEntryTest, TheRowForANewRecord) {
    threeFields(3);
    // The screen's key field is its frozen key column; first without one.
    ASSERT_EQ(screen->t_num_frez_cols, 1);
    screen->t_num_frez_cols = 0;
    fillRow(1, {"1", "a", "b"});
    fillRow(2, {"2", "a", "b"});
    EXPECT_EQ(screen->find_no_new_line(), 3) << "the blank last row";
    fillRow(3, {"3", "a", "b"});
    EXPECT_EQ(screen->find_no_new_line(), 4) << "the row after the last";
    // With key columns: the first row whose current column is empty.
    screen->t_num_frez_cols = 1;
    cell(2, 1, QString());
    flex().setCol(1);
    EXPECT_EQ(screen->find_no_new_line(), 2);
}

TEST_F(RowEntryTest, TheFirstFieldThatTakesEntry) {
    QList<FieldDef> defs(3);
    defs[0].bdika = QStringLiteral("ל");
    defs[1].hova = QStringLiteral("ה");
    fields(defs, 3);
    EXPECT_EQ(screen->check_if_there_is_at_list_one_field_to_enter(), 2);

    // None takes entry: no row is pictured as current.
    screen->arr_sade[2].bdika = QStringLiteral("ע");
    flex().setCellPicture(2, 0, QStringLiteral("curr_rec"));
    flex().setCellPicture(1, 0, QStringLiteral("more_rows"));
    screen->state.sw_deferred_focus = true;
    EXPECT_EQ(screen->check_if_there_is_at_list_one_field_to_enter(), -1);
    EXPECT_FALSE(screen->state.sw_deferred_focus);
    EXPECT_EQ(flex().CellPicture(2, 0), "no_curr_rec");
    EXPECT_EQ(flex().CellPicture(1, 0), "more_rows");
    EXPECT_EQ(flex().Row(), 1);
    EXPECT_EQ(flex().Col(), 1);

    // In update mode a key field does not take entry.
    screen->arr_sade[2].bdika = QStringLiteral(" ");
    screen->arr_sade[2].key = QStringLiteral("כ");
    screen->state.sw_show = QStringLiteral("IDKUN");
    EXPECT_EQ(screen->check_if_there_is_at_list_one_field_to_enter(), -1);
}

TEST_F(RowEntryTest, TheEndOfTheFieldsMovesOneWayBack) {
    threeFields();
    for (const char* mode : {"zar", "criteria", "rahav", "IDKUN", "other"}) {
        screen->state.sw_show = QString::fromLatin1(mode);
        screen->calls.clear();
        screen->end_sadot();
        if (QByteArray(mode) == "other")
            EXPECT_TRUE(screen->calls.isEmpty());
        else
            EXPECT_EQ(screen->calls, QStringList{"tipul_focus |3||ONEWAY|RIGHT|"}) << mode;
    }
}

} // namespace
} // namespace veltra
