// The saved state of the current row and what the screen does with it: the
// unsaved-row guard when a row is left (its first changed field kept for
// the main window), the quiet removal of an untouched new row, the way back
// to the saved row, and undo with its UNDO_ROW.

#include "row_life_test_support.h"

#include "input_screen_state.h"
#include "object_factory/object_factory.h"
#include "session_state.h"
#include "z2u_word.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace veltra {
namespace {

using testing::FieldDef;

// Compared whole, so the blank at each end counts.
const QString kNotSaved = QStringLiteral(" התבצעו ברשומה שינויים שטרם נשמרו ");

// Notes what was held for the host's CONTINUE when a record went.
class UndoScreen : public testing::RowScreen {
public:
    // One entry for each record sent, as "op:held action", so a single string shows both what went
    // and what was held at that moment.
    QStringList heldAtSend;
    // The entry is made before the record goes on: an action held only after sending would leave
    // an older value behind the colon. Going on to kelet's own send_op still lets the record reach
    // the fixture's sent list.
    void send_op(const QString& op) override {
        heldAtSend << op + QLatin1Char(':') + sessionState().g_continue_op;
        kelet::send_op(op);
    }
};

class UnsavedRowsTest : public testing::RowLifeTestOf<UndoScreen> {
protected:
    // Three fields over a grid of three record rows; row 1 holds data, is
    // current and saved as the host showed it.
    void savedRow() {
        // The grid then has four rows, with the records in rows 1 to 3 and the fields in columns 1
        // to 3. The screen's own arrays count from 0, so row 1 is record 0 and column 2 is entry
        // 1.
        fields(QList<FieldDef>(3), 3);
        fillRow(1, {"1", "apple", "red"});
        at(1);
        screen->init_arr_empty();
        // Takes the current row as the saved state, so it must come after the row is filled and
        // made current. Edits made later in a test are measured against it.
        screen->init_arr_last_row();
        // Empties the message so that a text found later comes from the step under test. This
        // matters where one test calls savedRow several times.
        foundationState().g_hodaa_text.clear();
    }
    QString kept(const char* property) const {
        QObject* keeper = inputScreenState().g_obj_unsaved_row.get();
        return keeper ? keeper->property(property).toString() : QStringLiteral("<none>");
    }
};

TEST_F(UnsavedRowsTest, LeavingAChangedRowTakesTheUserBackAndKeepsTheFirstChange) {
    savedRow();
    flex().setTextMatrix(1, 2, QStringLiteral("pear"));
    flex().setTextMatrix(1, 3, QStringLiteral("green"));
    at(2);
    screen->paging.curr_col_sade = 2;
    EXPECT_TRUE(screen->unsaved_lefted_row());
    // Record 0 is grid row 1, the row that was saved.
    EXPECT_EQ(screen->rows.last_row_curr_rec, 0);
    EXPECT_EQ(flex().Row(), 1) << "back on the row being left";
    EXPECT_EQ(screen->paging.currentRow(), 1);
    EXPECT_EQ(foundationState().g_hodaa_text, kNotSaved);
    EXPECT_EQ(kept("sade"), "fld_2");
    EXPECT_EQ(kept("prev_val"), "apple");
    EXPECT_EQ(kept("new_val"), "pear") << "the second change is not the one kept";
    EXPECT_EQ(screen->calls, QStringList{"tipul_focus |2||||1"});
    // The guard works on the client alone; refusing to leave the row sends the host nothing.
    EXPECT_TRUE(sent.isEmpty());

    // From the last field the focus goes back to the one before it.
    at(2);
    screen->paging.curr_col_sade = 3;
    screen->calls.clear();
    // The first refusal neither saved nor undid the edits, so leaving row 1 again is refused
    // again.
    EXPECT_TRUE(screen->unsaved_lefted_row());
    EXPECT_EQ(screen->calls, QStringList{"tipul_focus |2||||1"});
}

TEST_F(UnsavedRowsTest, WhatTheUserDoesNotSeeIsNoUnsavedChange) {
    savedRow();
    // A change in a hidden column, in a hidden field, or only against what
    // the host displayed (the saved state matches): not reported.
    flex().setColHidden(1, true);
    flex().setTextMatrix(1, 1, QStringLiteral("9"));
    // Entry 1 is the field of column 2, the one given "pear" on the next line.
    screen->arr_sade[1].hova = QStringLiteral("ה");
    flex().setTextMatrix(1, 2, QStringLiteral("pear"));
    screen->rows.arr_natun[2] = QStringLiteral("host changed it");
    at(2);
    EXPECT_FALSE(screen->check_unsaved_lefted_row(false));
    EXPECT_FALSE(screen->unsaved_lefted_row());
    EXPECT_TRUE(foundationState().g_hodaa_text.isEmpty());
    // Row 0 and the three record rows are all still there.
    EXPECT_EQ(flex().Rows(), 4) << "a row that differs from the host's values is not taken away";

    // A window of a program is never tested by its grid.
    flex().setColHidden(1, false);
    windowRecord().prog_name = QStringLiteral("prg").leftJustified(20);
    EXPECT_FALSE(screen->check_unsaved_lefted_row(false));
    windowRecord().prog_name = QString(20, QLatin1Char(' '));
    // The same edits count once the program name is blank: column 1 is visible again and holds "9"
    // against the saved "1". This shows that the refusal to test above came from the name.
    EXPECT_TRUE(screen->check_unsaved_lefted_row(false));
}

// The details shown come from the keeper that the guard fills, so the row has to be left, and
// refused, before the menu item is triggered.
TEST_F(UnsavedRowsTest, TheMainWindowShowsTheKeptChange) {
    savedRow();
    flex().setTextMatrix(1, 3, QStringLiteral("blue"));
    at(2);
    ASSERT_TRUE(screen->unsaved_lefted_row());
    QStringList shown;
    // The window is modal: read it and close it once it is up.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(window);
        EXPECT_EQ(window->objectName(), "frm_unsaved_row");
        for (const QLabel* label : window->findChildren<QLabel*>())
            shown << label->text();
        window->reject();
    });
    // Does not return until the window closes, which is why the reader is queued beforehand and
    // runs inside the window's own event loop.
    item("f_unsaved_row")->trigger();
    EXPECT_TRUE(shown.contains("fld_3")) << shown.join(", ").toStdString();
    EXPECT_TRUE(shown.contains("red"));
    EXPECT_TRUE(shown.contains("blue"));
}

TEST_F(UnsavedRowsTest, TheGuardDoesNotDependOnTheKeptDetails) {
    savedRow();
    // With the class unregistered the keeper can't be created. The guard must still refuse and
    // give its message, with one error box and no keeper object left.
    ObjectFactory::unregisterClass(QStringLiteral("DraftLineKeeper.details"));
    flex().setTextMatrix(1, 3, QStringLiteral("blue"));
    at(2);
    EXPECT_TRUE(screen->unsaved_lefted_row());
    EXPECT_EQ(foundationState().g_hodaa_text, kNotSaved);
    EXPECT_FALSE(inputScreenState().g_obj_unsaved_row);
    ASSERT_EQ(boxes.size(), 1) << "the missing component is reported";
    EXPECT_EQ(boxes[0].title, "Error Msg");
}

// The first case meets every condition. Each of the others changes just one of them: the insert
// switch, the menu command (twice) or the asking-only flag, and the row then stays.
TEST_F(UnsavedRowsTest, AnUntouchedNewRowGoesQuietlyOnlyWhereTheWindowAddsInsertsAndDeletes) {
    const struct {
        const char* command;
        const char* letter; // of the insert switch
        bool justAsk;
        bool removed;
    } cases[] = {
        {"", "כ", false, true},
        {"", "ל", false, false},
        {"t_new", "כ", false, false},
        {"f_ishur", "כ", false, false},
        {"", "כ", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " insert " + c.letter + (c.justAsk ? " asked only" : ""));
        savedRow();
        // Row 2 was entered as a new row and left as the host filled it.
        flex().setTextMatrix(2, 3, QStringLiteral("default"));
        at(2);
        // The state is taken with row 2 current and "default" already in it, so the row counts as
        // untouched although it isn't empty.
        screen->init_arr_empty();
        screen->init_arr_last_row();
        screen->state.sw_new_row = true;
        windowRecord().sw_insert_rec = QString::fromUtf8(c.letter);
        sessionState().g_curr_menu_cmd = QString::fromLatin1(c.command);
        at(1);
        // Leaving is allowed whether or not the row is removed; an untouched row is no unsaved
        // change.
        EXPECT_FALSE(screen->check_unsaved_lefted_row(c.justAsk));
        // The cell that held "default" reads empty only if the row was taken away.
        EXPECT_EQ(flex().TextMatrix(2, 3).isEmpty(), c.removed);
        EXPECT_TRUE(sent.isEmpty());
        EXPECT_TRUE(foundationState().g_hodaa_text.isEmpty());
    }
}

TEST_F(UnsavedRowsTest, SavingWhileALineIsCopiedKeepsTheValuesOfBeforeTheCopy) {
    savedRow();
    screen->state.sw_line_copied = true;
    fillRow(2, {"1", "apple", "red"});
    at(2);
    screen->init_arr_last_row();
    // The position follows the current row even while a line is copied: grid row 2 is record 1.
    EXPECT_EQ(screen->rows.last_row_curr_rec, 1);
    EXPECT_EQ(screen->rows.arr_last_row.value(1).value, "apple") << "row 1's values, not the copy's";
    screen->state.sw_line_copied = false;
    screen->init_arr_last_row();
    EXPECT_EQ(screen->rows.arr_last_row.value(1).value, "apple");
    EXPECT_EQ(screen->rows.arr_last_row.value(0).value, "1");
}

TEST_F(UnsavedRowsTest, UndoRestoresTheRowAndTellsTheHostAfterHoldingTheAction) {
    savedRow();
    flex().setCellData(1, 2, QStringLiteral("display code"));
    // Saved a second time so that the state includes the cell data just set; the one taken in
    // savedRow came before it.
    screen->init_arr_last_row();
    flex().setTextMatrix(1, 2, QStringLiteral("pear"));
    flex().setCellData(1, 2, QStringLiteral("other code"));
    flex().setTextMatrix(1, 3, QStringLiteral("-5"));
    screen->state.curr_err_key = QStringLiteral("no_numeric");
    screen->state.sw_locked_row = true;
    foundationState().g_hodaa_text = QStringLiteral("a message");

    screen->undo_row();
    EXPECT_EQ(flex().TextMatrix(1, 2), "apple");
    EXPECT_EQ(flex().CellData(1, 2).toString(), "display code");
    EXPECT_EQ(flex().TextMatrix(1, 3), "red");
    EXPECT_TRUE(screen->state.curr_err_key.isEmpty());
    EXPECT_FALSE(screen->state.sw_locked_row) << "a changed locked row is no longer marked locked";
    EXPECT_EQ(screen->rows.cell_text_at_entry, "1");
    // The part after the colon shows that UNDO_ROW was already held for the CONTINUE when the
    // record went.
    EXPECT_EQ(screen->heldAtSend, QStringList{"UNDO_ROW:UNDO_ROW"});
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].op, "UNDO_ROW");
    EXPECT_TRUE(sent[0].obj.isEmpty());
    EXPECT_EQ(sessionState().g_continue_win.trimmed(), "W_ORDERS");

    // An unchanged locked row stays locked.
    screen->state.sw_locked_row = true;
    // The first undo made the row equal to its saved state, so this one finds no change and leaves
    // the lock alone.
    screen->undo_row();
    EXPECT_TRUE(screen->state.sw_locked_row);
}

TEST_F(UnsavedRowsTest, ATextDocumentWindowIsTestedAndUndoneByItsTextAlone) {
    savedRow();
    screen->state.sw_constr = QStringLiteral("ט").leftJustified(8);
    // For such a window the saved text is entry 1 of the saved row, and it is compared with the
    // text box instead of the grid cells.
    screen->rows.arr_last_row[1].value = QStringLiteral("the host's text");
    screen->txt_sade_txt_old->setPlainText(QStringLiteral("the host's text"));
    EXPECT_FALSE(screen->check_unsaved_lefted_row(false));
    screen->txt_sade_txt_old->setPlainText(QStringLiteral("typed over"));
    // Cleared first, so that finding it set afterwards proves the check did it.
    foundationState().sw_keep_hodaa = false;
    EXPECT_TRUE(screen->check_unsaved_lefted_row(false));
    EXPECT_TRUE(foundationState().sw_keep_hodaa);
    EXPECT_EQ(foundationState().g_hodaa_text, kNotSaved);

    screen->undo_row();
    EXPECT_EQ(screen->txt_sade_txt_old->toPlainText(), "the host's text");
    // Unlike undo in a grid row, putting the text back sends no UNDO_ROW and holds no action.
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(screen->heldAtSend.isEmpty());
}

TEST_F(UnsavedRowsTest, BackToTheSavedRowInEachView) {
    savedRow();
    at(3);
    screen->back_to_last_row();
    EXPECT_EQ(screen->paging.currentRow(), 1);
    EXPECT_EQ(flex().Row(), 1);

    // In form view the place is two numbers, the first row shown and the record within the view.
    // Both come back, here 1 and 2, and the form's contents are displayed again.
    screen->state.sw_show = QStringLiteral("rahav");
    screen->rows.last_row_curr_rec = 2;
    screen->rows.last_row_first_row = 1;
    screen->paging.first_row = 3;
    screen->calls.clear();
    screen->back_to_last_row();
    EXPECT_EQ(screen->paging.first_row, 1);
    EXPECT_EQ(screen->paging.curr_rec, 2);
    EXPECT_EQ(screen->calls, QStringList{"disp_tochen_line_rahav"});
}

} // namespace
} // namespace veltra
