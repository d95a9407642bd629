// The screen's answers to its grid's events: the scroll tip, the red
// border of the current cell, editing refused where the field forbids it,
// the caption click, scrolling refused for a screen not activated last,
// the edit length, sorting; and option fields, chosen for one record.

#include "grid_dialogue_test_support.h"

#include "foundation_state.h"

#include <QRadioButton>
#include <gtest/gtest.h>

namespace veltra {
namespace {

using testing::FieldDef;

// Works the grid through clicks, keys, emitted signals and direct calls of the screen's handlers,
// on records that the fixture has marked as answered by the host.
class GridEvents : public testing::GridDialogueTest {};

TEST_F(GridEvents, TheScrollTipNamesTheRowAndItsRecordNumber) {
    plainFields(2, 14);
    flex().setTextMatrix(12, 0, QStringLiteral("7"));
    // Emitted by hand, as no scroll bar is dragged here. The tip takes the row from the signal and
    // the record number from column 0 of that row, where 7 was just put.
    emit flex().BeforeScrollTip(12);
    EXPECT_EQ(flex().ScrollTipText(), " Row 12: 7 ");
}

TEST_F(GridEvents, TheCurrentCellIsBorderedInRedWhileItIsCurrent) {
    plainFields(3, 3);
    // placeOn holds back the grid's events, so the border checked below comes from the click and
    // not from this move.
    placeOn(1, 1);
    flex().setFocus();
    clickCell(2, 2);
    QColor colour;
    int widths[4] = {};
    ASSERT_TRUE(flex().cellBorder(2, 2, &colour, widths));
    EXPECT_EQ(colour, QColor(240, 0, 6));
    EXPECT_EQ((QList<int>{widths[0], widths[1], widths[2], widths[3]}), (QList<int>{2, 3, 2, 2}));
    clickCell(3, 3);
    EXPECT_FALSE(flex().cellBorder(2, 2));
    EXPECT_TRUE(flex().cellBorder(3, 3));
    // The program's own move takes the border away.
    screen->focuse_fictive(1, 1);
    EXPECT_FALSE(flex().cellBorder(3, 3));
}

TEST_F(GridEvents, TheCellEditorOpensOnlyWhereTheFieldMayBeEdited) {
    QList<FieldDef> defs(3);
    defs[1].type = QStringLiteral("501");
    defs[2].bdika = QStringLiteral("ל");
    fields(defs, 2);
    flex().setFocus();
    const struct {
        int col;
        bool opens;
    } cases[] = {{1, true}, {2, false}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        placeOn(1, c.col);
        // Made editable anew for each case, so that a refusal comes from the field: column 2 is of
        // type 501 and column 3 has ל in bdika.
        flex().setEditable(1);
        QTest::keyClick(&flex(), Qt::Key_X);
        EXPECT_EQ(flex().isEditing(), c.opens);
        // An editor left open would still be there in the next case and spoil its check.
        if (flex().isEditing())
            flex().FinishEditing(true);
    }
}

TEST_F(GridEvents, ACaptionClickMovesToTheColumnsFirstRecordExceptForTheFirstColumn) {
    plainFields(3, 3);
    placeOn(2, 2);
    // Row 0 is the caption row. The click on column 1 leaves the grid at row 2, column 2, while
    // the one on column 3 goes to row 1 of that column.
    clickCell(0, 1);
    EXPECT_EQ(flex().Row(), 2);
    EXPECT_EQ(flex().Col(), 2);
    clickCell(0, 3);
    EXPECT_EQ(flex().Row(), 1);
    EXPECT_EQ(flex().Col(), 3);
}

TEST_F(GridEvents, OnlyTheScreenActivatedLastScrolls) {
    plainFields(2, 60);
    shellState().g_kod_peula_win = QStringLiteral("W_OTHER");
    flex().setTopRow(20);
    EXPECT_EQ(flex().TopRow(), 1);
    shellState().g_kod_peula_win = screen->state.win_name;
    flex().setTopRow(20);
    EXPECT_EQ(flex().TopRow(), 20);
    // Even the screen activated last refuses to scroll while this switch is set: the top row stays
    // at 20 instead of going to 30.
    screen->state.sw_clearing_last_row = true;
    flex().setTopRow(30);
    EXPECT_EQ(flex().TopRow(), 20);
}

TEST_F(GridEvents, TheEditLengthFollowsTheFieldAndTheMode) {
    QList<FieldDef> defs(2);
    defs[0].type = QStringLiteral("1");
    defs[0].len = QStringLiteral("    8");
    defs[1].len = QStringLiteral("    6");
    fields(defs, 2);
    bool cancel = false;
    // The same number field gets its own length, 8, without the parser and 0 with it; the other
    // field keeps 6 with the parser on. In criteria mode the length is 0 although the field has
    // one.
    const struct {
        const char* mode;
        bool parser;
        int col;
        int length;
    } cases[] = {{"zar", false, 1, 8}, {"zar", true, 1, 0}, {"zar", true, 2, 6}, {"criteria", false, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.col));
        screen->state.sw_show = QString::fromLatin1(c.mode);
        foundationState().sw_math_parser_ok = c.parser;
        // A value that no case expects, so that a length left from the case before cannot pass.
        flex().setEditMaxLength(99);
        screen->flex_BeforeEdit(1, c.col, cancel);
        EXPECT_EQ(flex().EditMaxLength(), c.length);
    }
}

TEST_F(GridEvents, SortingOrdersTheRecordsOfAColumn) {
    plainFields(2, 3);
    // Rows 1 to 3 get c, b, a, so the ascending sort has to turn the whole column round.
    for (int r = 1; r <= 3; ++r)
        flex().setTextMatrix(r, 1, QString(QChar('a' + 3 - r)));
    screen->flex_sort(1, QStringLiteral("ascend"));
    EXPECT_EQ((QStringList{flex().TextMatrix(1, 1), flex().TextMatrix(2, 1), flex().TextMatrix(3, 1)}),
              (QStringList{"a", "b", "c"}));
    screen->flex_sort(1, QStringLiteral("descend"));
    EXPECT_EQ(flex().TextMatrix(1, 1), "c");
    // An unknown direction leaves the records in the descending order of the sort before.
    screen->flex_sort(1, QStringLiteral("sideways"));
    EXPECT_EQ(flex().TextMatrix(1, 1), "c");
}

// Four records with an option field in column 1 and a plain field in column 2. The chosen record
// holds כ and the others ל; each test starts with record 1 chosen and follows how the choice
// moves.
class OptionFields : public testing::GridDialogueTest {
protected:
    void SetUp() override {
        GridDialogueTest::SetUp();
        // Set before the fields are laid out, because the column setup reads the interface
        // direction.
        foundationState().sw_rtl = true;
        QList<FieldDef> defs(2);
        defs[0].type = QStringLiteral("501");
        fields(defs, 4);
        // Element r of the buttons stands over row r, in the field's column.
        placeOn(1, 1);
        for (int r = 2; r <= 4; ++r)
            screen->set_opt_on_sade(r);
        for (int r = 1; r <= 4; ++r)
            flex().setTextMatrix(r, 1, r == 1 ? QStringLiteral("כ") : QStringLiteral("ל"));
    }
    QStringList column() const {
        QStringList out;
        // Starts at 1 to leave out the caption row, so entry 0 of the list is record 1.
        for (int r = 1; r < screen->flex->Rows(); ++r)
            out << screen->flex->TextMatrix(r, 1);
        return out;
    }
};

TEST_F(OptionFields, EnterOnAnOptionCellChoosesThatRecordAloneAndLeavesTheRowSaved) {
    flex().setFocus();
    clickCell(3, 1);
    // Clears the waiting and locked flags that the click may have left, since input is refused
    // while the host works. Emptying the sent records as well makes the single AFTER below the one
    // of Enter.
    hostAnswered();
    sent.clear();
    key(Qt::Key_Return);
    EXPECT_EQ(column(), (QStringList{"ל", "ל", "כ", "ל"}));
    // The row state was saved after the change: nothing in it is the user's.
    ASSERT_TRUE(screen->rows.sw_last_row_saved);
    EXPECT_EQ(screen->rows.arr_last_row[0].value, "כ") << "field 1 as saved";
    EXPECT_EQ(screen->rows.cell_text_at_entry, "כ");
    ASSERT_EQ(sentAs("AFTER").size(), 1);
    EXPECT_EQ(sentAs("AFTER")[0].data, "כ");
}

TEST_F(OptionFields, AClickOnARowsButtonChoosesItsRecord) {
    // Asserted first, because indexing a QList past its end is not allowed.
    ASSERT_GE(screen->opt_sadot.size(), 4);
    QRadioButton* button = screen->opt_sadot[2];
    ASSERT_NE(button, nullptr);
    // The handler is called directly with the button's index, which is also its row. It moves the
    // grid from row 1 to row 2, takes כ away from record 1 and sends one AFTER.
    screen->opt_sadot_Click(2);
    EXPECT_EQ(flex().Row(), 2);
    EXPECT_EQ(column(), (QStringList{"ל", "כ", "ל", "ל"}));
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(sentAs("AFTER").size(), 1);
}

TEST_F(OptionFields, ClicksThatDoNothing) {
    const QStringList before = column();
    screen->opt_sadot_Click(0); // the template element
    // The switch that marks the program's own moves also makes the screen ignore a button click.
    screen->state.sw_flex_busy = true;
    screen->opt_sadot_Click(3);
    screen->state.sw_flex_busy = false;
    EXPECT_EQ(column(), before);
    // While the host works the click only sounds the refusal.
    sessionState().sw_wait_continue = true;
    // Emptied so that the one beep expected below belongs to the refused click.
    beeps.clear();
    screen->opt_sadot_Click(3);
    EXPECT_EQ(column(), before);
    EXPECT_EQ(beeps, QList<int>{msgbox::AsteriskBeep});
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(OptionFields, AnotherFieldsValueIsLeftAsItWas) {
    // The grid stands on the plain field in column 2, so opt_sadot_enter must leave alone both the
    // value passed by reference and the choice in column 1.
    placeOn(2, 2);
    QString value = QStringLiteral("x");
    screen->opt_sadot_enter(value);
    EXPECT_EQ(value, "x");
    EXPECT_EQ(column(), (QStringList{"כ", "ל", "ל", "ל"}));
}

} // namespace
} // namespace veltra
