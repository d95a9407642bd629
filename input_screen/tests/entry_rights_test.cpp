/*
 * Checks which fields the user may enter and where the focus goes from one field to the next, in
 * the grid, the form and the criteria mode. A test defines its fields through build(), sets the
 * mode in sw_show and the current place (the selected cell in the grid, curr_col_sade in the
 * form), then asks the screen. Moves are read from screen->calls, where the screen's requests are
 * recorded as text, so the list is cleared before a step whose calls are counted. Field numbers
 * and grid columns start at 1, while several searches take an index that starts at 0.
 */
#include "VlpTextBox.h"
#include "kelet_test_support.h"

#include <QLineEdit>
#include <QTest>

namespace veltra {
namespace {

using testing::FieldDef;
using testing::KeletTest;

class EntryRightsTest : public KeletTest {
protected:
    // Five plain fields, each with its table.
    void build(const QList<FieldDef>& fields = QList<FieldDef>(5)) {
        // A test that builds a second time on the same screen first sets field_count back to 0.
        define(fields);
        records(3);
        screen->calls.clear(); // the rows view's start
    }
    // A field that the grid and the form refuse to enter. Criteria mode does not heed this letter,
    // as the table in the next test shows.
    FieldDef closed() const {
        FieldDef f;
        f.bdika = "ל";
        return f;
    }
};

TEST_F(EntryRightsTest, TheEntryTestByModeAndLetters) {
    // The letters weigh differently by mode. A key or an idkun letter closes the field in IDKUN,
    // yet the form opens a field that has both. Criteria mode passes over the four letters but
    // needs a table name, which zar does without.
    const struct {
        const char* mode;
        const char* bdika;
        const char* hova;
        const char* key;
        const char* idkun;
        const char* tavla;
        bool open;
    } cases[] = {
        {"rahav", " ", " ", "ל", " ", "tbl", true},     {"rahav", "ל", " ", "ל", " ", "tbl", false},
        {"zar", "ע", " ", "ל", " ", "tbl", false},      {"IDKUN", "ע", " ", "ל", " ", "tbl", false},
        {"zar", " ", "ה", "ל", " ", "tbl", false},      {"IDKUN", " ", " ", "כ", " ", "tbl", false},
        {"IDKUN", " ", " ", "ל", "ל", "tbl", false},    {"rahav", " ", " ", "כ", "ל", "tbl", true},
        {"criteria", "ל", "ה", "כ", "ל", "tbl", true},  {"criteria", " ", " ", "ל", " ", "", false},
        {"zar", " ", " ", "ל", " ", "", true},
    };
    for (const auto& c : cases) {
        FieldDef f;
        f.bdika = c.bdika;
        f.hova = c.hova;
        f.key = c.key;
        f.idkun = c.idkun;
        f.tavla = c.tavla;
        screen->state.field_count = 0;
        // The field is defined in the same mode for every case, so that c.mode affects nothing but
        // the call under test.
        screen->state.sw_show = QStringLiteral("zar");
        define({f});
        screen->state.sw_show = QString::fromLatin1(c.mode);
        EXPECT_EQ(screen->sw_allow_edit(0), c.open) << c.mode << c.bdika << c.hova << c.key << c.idkun << c.tavla;
        // The index starts at 0 and there is one field, so -1 and 2 lie outside and are refused,
        // whatever the mode.
        EXPECT_FALSE(screen->sw_allow_edit(-1));
        EXPECT_FALSE(screen->sw_allow_edit(2));
    }
}

TEST_F(EntryRightsTest, InCriteriaAHiddenFieldWhoseColumnIsHiddenTakesNoCriterion) {
    FieldDef hidden;
    hidden.hova = "ב";
    build({hidden, FieldDef{}});
    screen->state.sw_show = QStringLiteral("criteria");
    EXPECT_FALSE(screen->sw_allow_edit(0));
    EXPECT_FALSE(screen->field_closed(0)) << "the focus engine's own test leaves the column out";
    // The field's letter stays as it was; showing its column is enough to open it, so both
    // conditions are needed to close it.
    flex().setColHidden(1, false);
    EXPECT_TRUE(screen->sw_allow_edit(0));
}

TEST_F(EntryRightsTest, TheFirstFieldToFocusLooksAtTheAskedOneThenOnward) {
    build({FieldDef{}, FieldDef{}, closed(), closed(), closed()});
    // Fields 1 and 2 are open. Asked for 3, the search finds 3, 4 and 5 closed and comes round to
    // 1; asked for 2, it stays there.
    const struct {
        int16_t asked;
        int16_t found;
    } cases[] = {{3, 1}, {2, 2}, {1, 1}, {5, 1}};
    for (const auto& c : cases) {
        int16_t asked = c.asked;
        EXPECT_EQ(screen->find_first_sade_to_focus(asked), c.found) << c.asked;
    }
    screen->state.field_count = 0;
    build({closed(), closed(), closed(), closed(), closed()});
    int16_t asked = 3;
    // With nothing to enter, the asked number comes back although that field is closed, so the
    // result alone does not prove that the field is open.
    EXPECT_EQ(screen->find_first_sade_to_focus(asked), 3);
}

TEST_F(EntryRightsTest, FieldNumbersColumnsAndTheNextNumber) {
    build();
    // Column 0 holds no field and counts as field 1.
    flex().Select(1, 0);
    EXPECT_EQ(screen->get_idx_arr_sade().toInt(), 1);
    flex().Select(1, 4);
    EXPECT_EQ(screen->get_idx_arr_sade().toInt(), 4);
    screen->state.sw_show = QStringLiteral("rahav");
    // The grid still stands on column 4, so the answer 3 can come only from curr_col_sade. A mode
    // that is neither grid nor form gives an invalid value.
    screen->paging.curr_col_sade = 3;
    EXPECT_EQ(screen->get_idx_arr_sade().toInt(), 3);
    screen->state.sw_show = QStringLiteral("other");
    EXPECT_FALSE(screen->get_idx_arr_sade().isValid());

    EXPECT_EQ(screen->calc_col(QString()), 0);
    EXPECT_EQ(screen->calc_col(QStringLiteral("7")), 7);
    // After the last field the next number is 1 again, while 6, beyond the five fields, gives an
    // invalid value.
    EXPECT_EQ(screen->find_next_arr_sade(screen->state.num_sadot).toInt(), 1);
    EXPECT_EQ(screen->find_next_arr_sade(2).toInt(), 3);
    EXPECT_FALSE(screen->find_next_arr_sade(6).isValid());
    // This index starts at 0, so the fourth field is 3.
    EXPECT_EQ(screen->find_in_vb(QStringLiteral("fld_4")), 3);
    // With ten rows to a screen, column 3 and row 4 give (3 - 1) * 10 + 4 = 24.
    screen->paging.num_rows_in_screen = 10;
    EXPECT_EQ(screen->amuda_shura_2_idx(3, 4), 24);
    screen->paging.curr_col_sade = 0;
    EXPECT_EQ(screen->get_curr_sade_name(), QStringLiteral("fld_1"));
    // The key catcher with the focus, in the active main window.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    screen->txtMax->setFocus();
    ASSERT_TRUE(screen->txtMax->hasFocus());
    EXPECT_EQ(screen->GetActiveControlName(), QStringLiteral("txtMax"));
    screen->txtMax->clearFocus();
    // No focus is reported as one blank, not as an empty string.
    EXPECT_EQ(screen->GetActiveControlName(), QStringLiteral(" ")) << "nothing has the focus";
}

TEST_F(EntryRightsTest, TheKeyOfAnExistingRecordIsLocked) {
    FieldDef key;
    key.key = "כ";
    build({key, FieldDef{}});
    // The lock depends on the key cell's text: a filled key in a row that is not new counts as an
    // existing record's.
    flex().setTextMatrix(1, 1, QStringLiteral("17"));
    flex().Select(1, 1);
    EXPECT_TRUE(screen->locked_sadot_key());
    flex().setTextMatrix(1, 1, QString());
    EXPECT_FALSE(screen->locked_sadot_key()) << "an empty key";
    flex().setTextMatrix(1, 2, QStringLiteral("x"));
    flex().Select(1, 2);
    EXPECT_FALSE(screen->locked_sadot_key()) << "not a key";

    // A new row is locked only by the host.
    flex().setTextMatrix(1, 1, QStringLiteral("17"));
    flex().Select(1, 1);
    screen->state.sw_new_row = true;
    EXPECT_FALSE(screen->locked_sadot_key());
    screen->state.sw_locked_row = true;
    EXPECT_TRUE(screen->locked_sadot_key());
    // Both flags go back, so that the modes below are tried on a row that would be locked in the
    // grid: its key is still 17 and still selected.
    screen->state.sw_new_row = false;
    screen->state.sw_locked_row = false;

    for (const char* mode : {"IDKUN", "criteria"}) {
        screen->state.sw_show = QString::fromLatin1(mode);
        EXPECT_FALSE(screen->locked_sadot_key()) << mode;
    }

    // The form: locked while the field still shows the record's key.
    screen->state.sw_show = QStringLiteral("rahav");
    screen->paging.curr_col_sade = 1;
    auto* field = new VlpTextBox(screen);
    // The list is indexed by field number, so place 0 keeps what it had and the box goes to place
    // 1, matching curr_col_sade.
    screen->sadot = {screen->sadot[0], field};
    field->setText(QStringLiteral("17"));
    EXPECT_TRUE(screen->locked_sadot_key());
    // The grid's cell still holds 17; the differing text in the box is what lifts the lock.
    field->setText(QStringLiteral("18"));
    EXPECT_FALSE(screen->locked_sadot_key());

    // The box still shows 18, so here the lock comes from the host's row flag and not from the
    // key. The second call shows that locked_sade() also unlocks.
    screen->state.sw_locked_row = true;
    screen->locked_sade(1);
    EXPECT_TRUE(field->Locked());
    screen->state.sw_locked_row = false;
    screen->locked_sade(1);
    EXPECT_FALSE(field->Locked());
}

TEST_F(EntryRightsTest, TheGridStepsToTheNextEnterableVisibleColumnOrEndsTheRow) {
    build({FieldDef{}, closed(), FieldDef{}, FieldDef{}, FieldDef{}});
    // From column 1 the step passes column 2, which is closed, and column 3, which is hidden, and
    // lands on 4.
    flex().setColHidden(3, true);
    flex().Select(1, 1);
    screen->flex_focus_next_fld(QString());
    EXPECT_EQ(screen->calls.last(), QStringLiteral("flex_curr_screen_event set_focus 1 4"));
    // The busy flag must be down again once the step is done.
    EXPECT_FALSE(screen->state.sw_flex_busy);

    screen->calls.clear();
    // Column 5 is the last. With ONEWAY the step does nothing there; without it the row is ended
    // through sof_shura.
    flex().Select(1, 5);
    screen->flex_focus_next_fld(QStringLiteral("ONEWAY"));
    EXPECT_TRUE(screen->calls.isEmpty());
    screen->flex_focus_next_fld(QString());
    EXPECT_EQ(screen->calls, QStringList{QStringLiteral("sof_shura EOL")});

    // Back: hidden columns are not skipped, closed ones are.
    screen->calls.clear();
    flex().Select(1, 4);
    screen->flex_focus_prev_fld();
    EXPECT_EQ(screen->calls.last(), QStringLiteral("flex_curr_screen_event set_focus 1 3"));
    screen->calls.clear();
    flex().Select(1, 1);
    screen->flex_focus_prev_fld();
    EXPECT_TRUE(screen->calls.isEmpty());
}

TEST_F(EntryRightsTest, BackFromField3WithFields1And2ClosedGoesNowhere) {
    build({closed(), closed(), FieldDef{}});
    flex().Select(1, 3);
    // Going back does not wrap round to the end of the row or fall back on a closed field; no
    // focus request is made.
    screen->flex_focus_prev_fld();
    EXPECT_TRUE(screen->calls.isEmpty());
}

TEST_F(EntryRightsTest, TheFormsNextFieldSearch) {
    build({FieldDef{}, FieldDef{}, closed(), FieldDef{}, closed()});
    screen->state.sw_show = QStringLiteral("rahav");
    // Forward, not one way: past the last enterable field it turns back.
    QString obj = QStringLiteral("fld_4");
    int i = 4; // field 5, closed
    // The index is both the start and the result, and the field it points at is itself tested
    // first. LEFT goes forward and RIGHT goes back.
    screen->find_next_fld_to_set_focus(obj, i, QStringLiteral("LEFT"), false);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(obj, QStringLiteral("fld_4"));
    // One way it runs off the end of the row.
    i = 4;
    screen->find_next_fld_to_set_focus(obj, i, QStringLiteral("LEFT"), true);
    // The result 5 is one past the last index, 4, so a caller has to check the range before using
    // it.
    EXPECT_EQ(i, 5);
    // One step back from field 4 skips the closed field 3.
    i = 2;
    obj = QStringLiteral("fld_3");
    // The caller has already taken the step to index 2; that field is closed, so the search goes
    // on to index 1, field 2.
    screen->find_next_fld_to_set_focus(obj, i, QStringLiteral("RIGHT"), true);
    EXPECT_EQ(i, 1);
}

TEST_F(EntryRightsTest, AOneWayWalkBackEndsAtAClosedFirstField) {
    build({closed(), closed(), FieldDef{}});
    screen->state.sw_show = QStringLiteral("rahav");
    QString obj = QStringLiteral("fld_2");
    int i = 1;
    screen->find_next_fld_to_set_focus(obj, i, QStringLiteral("RIGHT"), true);
    EXPECT_EQ(i, -1) << "no field that way: the focus stays";
    // Every field closed: the walk ends too, with no field found.
    screen->state.field_count = 0;
    build({closed(), closed()});
    i = 0;
    screen->find_next_fld_to_set_focus(obj, i, QStringLiteral("LEFT"), false);
    // Turning back finds nothing either, and the index ends one past the two fields.
    EXPECT_EQ(i, 2);
}

TEST_F(EntryRightsTest, TheKeyboardsFieldCommandsAskTheFocusEngine) {
    build();
    flex().Select(1, 2);
    screen->next_sade();
    screen->prev_sade();
    screen->state.sw_show = QStringLiteral("rahav");
    screen->paging.curr_col_sade = 3;
    screen->next_sade();
    screen->home_sadot();
    // The request names the field being left, taken from the selected column in the grid and from
    // curr_col_sade in the form. Home asks for field 1 itself with an empty command, which leaves
    // the two blanks in the text.
    EXPECT_EQ(screen->calls, (QStringList{QStringLiteral("tipul_focus NEXT_FLD 2 ONEWAY LEFT"),
                                          QStringLiteral("tipul_focus NEXT_FLD 2 ONEWAY RIGHT"),
                                          QStringLiteral("tipul_focus NEXT_FLD 3 ONEWAY LEFT"),
                                          QStringLiteral("tipul_focus  1 ONEWAY LEFT")}));
    EXPECT_EQ(screen->paging.curr_col_sade, 1);
    screen->state.sw_show = QStringLiteral("zar");
    screen->find_idx_field_to_focus(3);
    // In the grid the asked number is not kept: curr_col_sade goes to 0, since the selected cell
    // tells the field there.
    EXPECT_EQ(screen->paging.curr_col_sade, 0);
}

} // namespace
} // namespace veltra
