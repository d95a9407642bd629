// The option tabs and the query types: the type list, the questions before
// pivot or analysis data are lost, the two forms of tab 2, the folder type
// and what a change of tab does.

#include "designer_commands_support.h"

#include "grids/flex_sadot.h"

#include "grid/flex_grid.h"
#include "keyboard/keyboard_layout.h"
#include "richtext/rich_text_box.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QTabWidget>

namespace veltra::qry::testing {
namespace {

// Drives the type list and the option tabs of the designer and checks what each change shows,
// hides, empties or asks. A test opens the editor with start(), fills grid cells, and changes the
// type with chooseType or the tab with set_focuse_tab. Questions are answered from answers, which
// must be set before the change that asks, and the message boxes shown collect in boxes. Box
// counts run on through a test, so a later check includes the earlier boxes.
class TabsAndTypesTest : public DesignerCommandTest {
protected:
    // Tab 2 has two forms, sorting and general settings, and its caption tells which one is on.
    QString tab2() const { return editor->SSTab1->tabText(2); }
    QAction* saveAndCheck() const { return editor->toolButton(QStringLiteral("t_save_and_check")); }
};

TEST_F(TabsAndTypesTest, TheListHoldsFourTypesUnlessTheWebViewerIsShownAndStartsRegular) {
    start();
    QStringList items;
    for (int i = 0; i < editor->combo_type_sh->count(); ++i)
        items << editor->combo_type_sh->itemText(i);
    EXPECT_EQ(items, (QStringList{u("רגילה"), u("ציר"), u("מחולל דוחות"), u("תקיה")}));
    EXPECT_EQ(editor->combo_type_sh->currentIndex(), 0);
    EXPECT_EQ(tab2(), u("מיון"));
    EXPECT_EQ(editor->SSTab1->tabText(0), u("תוצאות השאילתה"));
    EXPECT_EQ(editor->SSTab1->tabText(1), u("חיתוך"));
    // The caption is padded with 14 trailing spaces, which belong to the expected text.
    EXPECT_EQ(editor->SSTab1->tabText(3), u("מסך פרמטרים") + QString(14, QLatin1Char(' ')));
    // isHidden reads the widget's own flag; isVisible would also depend on whether its parent
    // windows are on screen.
    EXPECT_TRUE(editor->frm_details->isHidden());
    // The flag has to be down again once the list is filled.
    EXPECT_FALSE(editor->state().sw_fill_type_list);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(TabsAndTypesTest, TheWebViewerTypeKeepsSaveAndCheckOffUntilAnotherTypeIsChosen) {
    // showEntry adds the fifth type, which sits last at index 4, so the other four keep their
    // indexes.
    start(800, 600, 800, /*showEntry=*/true);
    ASSERT_EQ(editor->combo_type_sh->count(), 5);
    chooseType(4);
    EXPECT_FALSE(saveAndCheck()->isEnabled());
    // This type shares the settings form of tab 2 and the open operation row with the report
    // generator.
    EXPECT_EQ(tab2(), u("הגדרות כלליות"));
    EXPECT_FALSE(editor->flex_sadot->RowHidden(kRowOperation));
    chooseType(0);
    EXPECT_TRUE(saveAndCheck()->isEnabled());
}

TEST_F(TabsAndTypesTest, LeavingAPivotWithAxisValuesAsksAndNoKeepsThePivot) {
    start();
    chooseType(1);
    output(1, QStringLiteral("orders"), QStringLiteral("order_no"));
    // A value in the axis row is what makes leaving the pivot a loss of data, and so brings up the
    // question.
    editor->Set_flex_sadot_text(QStringLiteral("x"), kRowPivotAxis, 1);
    answers = {int(msgbox::No)};
    chooseType(0);
    // One box only: putting the list back to the pivot after No must not ask a second time.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, u("נתוני שורת טבלת ציר ימחקו, האם להמשיך ?"));
    EXPECT_EQ(boxes[0].style, msgbox::YesNo | msgbox::Question | msgbox::RightToLeft);
    EXPECT_EQ(editor->combo_type_sh->currentText(), u("ציר"));
    EXPECT_EQ(editor->Get_flex_sadot_text(kRowPivotAxis, 1), QStringLiteral("x"));
    EXPECT_FALSE(editor->flex_sadot->RowHidden(kRowPivotAxis));
    // Yes lets the axis go.
    answers = {int(msgbox::Yes)};
    // The same change again, now answered with Yes: the axis value is erased and its row hidden,
    // and the total rises to two boxes.
    chooseType(0);
    EXPECT_EQ(editor->combo_type_sh->currentIndex(), 0);
    EXPECT_EQ(editor->Get_flex_sadot_text(kRowPivotAxis, 1), QString());
    EXPECT_TRUE(editor->flex_sadot->RowHidden(kRowPivotAxis));
    EXPECT_EQ(boxes.size(), 2);
}

TEST_F(TabsAndTypesTest, LeavingAReportGeneratorWithAnOperationAsksAndYesOpensTheAxis) {
    start();
    chooseType(2);
    output(1, QStringLiteral("orders"), QStringLiteral("order_no"));
    // The operation name is held reversed in the cell, like the other Hebrew grid texts.
    editor->Set_flex_sadot_text(u("ןוימ"), kRowOperation, 1);
    answers = {int(msgbox::No)};
    chooseType(1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, u("נתוני שורות ניתוח המידע ימחקו, האם להמשיך ?"));
    EXPECT_EQ(editor->combo_type_sh->currentIndex(), 2);
    EXPECT_EQ(editor->Get_flex_sadot_text(kRowOperation, 1), u("ןוימ"));
    answers = {int(msgbox::Yes)};
    // Going from generator to pivot swaps the rows: the operation row is emptied and hidden, and
    // the axis row opens in its place.
    chooseType(1);
    EXPECT_EQ(editor->Get_flex_sadot_text(kRowOperation, 1), QString());
    EXPECT_TRUE(editor->flex_sadot->RowHidden(kRowOperation));
    EXPECT_FALSE(editor->flex_sadot->RowHidden(kRowPivotAxis));
}

TEST_F(TabsAndTypesTest, TheReportGeneratorTurnsTabTwoIntoTheSettingsAndEmptiesTheSortGrid) {
    start();
    // Filled before the type changes, so that the empty cells checked below prove that the change
    // cleared them.
    sort(1, QStringLiteral("orders"), QStringLiteral("order_no"));
    // Tab 2 must be the current tab, or the sort grid would be hidden anyway and the checks on it
    // would prove nothing.
    editor->set_focuse_tab(2);
    EXPECT_FALSE(editor->flex_sort->isHidden());
    chooseType(2);
    EXPECT_EQ(tab2(), u("הגדרות כלליות"));
    EXPECT_TRUE(editor->flex_sort->isHidden());
    EXPECT_FALSE(editor->frm_details->isHidden());
    EXPECT_EQ(editor->Get_flex_sort_text(1, 1), QString());
    EXPECT_EQ(editor->Get_flex_sort_text(0, 1), QString());
    EXPECT_EQ(editor->flex_sort->TextMatrix(1, 0), u("הלבט")) << "the captions stay";
    // A click on the settings tab keeps the sort grid hidden.
    editor->set_focuse_tab(0);
    editor->set_focuse_tab(2);
    EXPECT_TRUE(editor->flex_sort->isHidden());
    // Going back shows the sort grid at once, without a click on the tab, but the erased sort
    // doesn't come back.
    chooseType(0);
    EXPECT_EQ(tab2(), u("מיון"));
    EXPECT_FALSE(editor->flex_sort->isHidden()) << "tab 2 is the current one";
    EXPECT_TRUE(editor->frm_details->isHidden());
    EXPECT_EQ(editor->Get_flex_sort_text(1, 1), QString());
    // Emptying the sort grid asks nothing; the questions in the tests above concern the axis and
    // operation rows.
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(TabsAndTypesTest, AFolderLeavesTheDefinitionDisabledUntilAnotherTypeIsChosen) {
    start();
    chooseType(3);
    // The element type is spelled out because the members are pointers to different widget
    // classes, from which no common type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{editor->txt_formula, editor->flex_sadot, editor->flex_db,
                                                      editor->flex_screen, editor->flex_func, editor->SSTab1,
                                                      editor->cmd_resize[0], editor->cmd_resize[2]})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    chooseType(0);
    for (QWidget* w : std::initializer_list<QWidget*>{editor->txt_formula, editor->flex_sadot, editor->flex_db,
                                                      editor->SSTab1})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(TabsAndTypesTest, EachTabSwitchesTheKeyboardAndTheSortTabGetsItsTableList) {
    start();
    struct Case {
        // Tabs 1 and 2 use one layout, tabs 3 and 0 the other. The order 1, 3, 2, 0 alternates
        // them, so from the second step on a tab that fails to switch is caught by the layout left
        // from the step before.
        int tab;
        uint32_t layout;
    } const cases[] = {{1, 0x04090409}, {3, 0x040D040D}, {2, 0x04090409}, {0, 0x040D040D}};
    for (const Case& c : cases) {
        editor->set_focuse_tab(c.tab);
        EXPECT_EQ(keyboard::activeLayout(), c.layout) << c.tab;
        EXPECT_EQ(editor->flex_sort->isHidden(), c.tab != 2) << c.tab;
    }
    // The loop ended on tab 0, so tab 2 is opened again; the cursor must land on cell 1,1, past
    // the caption column.
    editor->set_focuse_tab(2);
    EXPECT_EQ(editor->flex_sort->Row(), 1);
    EXPECT_EQ(editor->flex_sort->Col(), 1);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(TabsAndTypesTest, AnErrorInTheQuietTypeChoiceLeavesLaterChangesWorking) {
    start();
    // The list has four entries, 0 to 3, so 7 is out of range and takes the error path, which
    // reports itself in a box.
    editor->set_combo_type_val(7);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.endsWith(QStringLiteral(" Ocx_formula_editor --- set_combo_type_val")));
    // The flag must be lowered on the error path too. If it stayed up, the next ordinary choice
    // would be taken for a quiet one and the pivot row would not open.
    EXPECT_FALSE(editor->state().sw_quiet_type_change);
    chooseType(1);
    EXPECT_FALSE(editor->flex_sadot->RowHidden(kRowPivotAxis)) << "the pivot row opens";
    // The quiet choice itself selects and switches nothing else.
    editor->set_combo_type_val(0);
    EXPECT_EQ(editor->combo_type_sh->currentIndex(), 0);
    // The list now stands at type 0 while the pivot row is still open: the quiet choice moves the
    // selection without the row changes that chooseType brings.
    EXPECT_FALSE(editor->flex_sadot->RowHidden(kRowPivotAxis));
    EXPECT_EQ(boxes.size(), 1);
}

} // namespace
} // namespace veltra::qry::testing
