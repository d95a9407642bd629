// The pop-up menus as the user works them: the statement box's clipboard
// commands, copy for GT and the enlarged view; column delete and insert on
// the definition grids after a right press on a column, with the hidden
// output column that carries a sort field; and the parameter rows.

#include "grid_editing_support.h"

#include "shell/designer_element.h"

#include "richtext/rich_text_box.h"
#include "vb/vb_color.h"

#include <QAction>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>

namespace veltra::qry::testing {
namespace {

// Drives the pop-up menus the way a user does and checks the statement box, the definition grids,
// the clipboard and the questions asked. For a grid command, choose() right-presses a cell, waits
// for the menu that belongs there and then triggers an item; the command works on the cell
// pressed. Deleting and inserting shift whole columns or rows, texts and colours together, while
// the grid keeps its size and its titles or row numbers. The tests set the answers for the next
// questions beforehand and read the questions back from boxes. A grid's tab has to be showing
// before it is pressed.
const QColor kCaptionBack(221, 247, 255);
// 14737632 is hexadecimal E0E0E0, which is 224 for red, green and blue alike.
const QColor kUnusableGrey = vb::colorFromNumber(14737632);
const QColor kPlainWhite(255, 255, 255);
// A colour the tests put on a cell themselves, so that it can be followed when its column or row
// moves.
const QColor kMarked(200, 10, 10);

class EditMenusTest : public GridEditingTest {
protected:
    QList<int> answers; // the next questions' answers; Ok once they run out

    // The answerer is set after the base set-up, so it is the one in force during the test. It
    // logs each request before answering; answers are used up from the front, one for each
    // question.
    void SetUp() override {
        GridEditingTest::SetUp();
        msgbox::setAnswerer([this](const msgbox::Request& r) {
            boxes.append(r);
            return answers.isEmpty() ? int(msgbox::Ok) : answers.takeFirst();
        });
    }

    // Looks the item up by object name, not by caption, because a caption can change, as that of
    // f_zoom does.
    static QAction* item(QMenu* menu, const char* name) {
        auto* action = menu->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_TRUE(action) << name;
        return action;
    }

    // A right press on the cell shows the menu (closed again as it shows);
    // then the user chooses the item.
    void choose(grid::FlexGrid& g, int row, int col, QMenu* menu, const char* name) {
        // Scrolls the column into view so that the press can land on it; the lowest value passed
        // is 1, also for a press in column 0.
        g.setLeftCol(std::max(1, col));
        {
            // The watch ends with this block, before the item is triggered, so it covers only the
            // menu that the press opens.
            MenuWatch menus;
            press(g, row, col, Qt::RightButton);
            // The menu need not be up when press() returns, so the events are run for up to two
            // seconds until it has been seen.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !menus.shown.isEmpty(); }, 2000)) << row << "," << col;
            ASSERT_EQ(menus.shown, QStringList{menu->menuAction()->objectName()}) << row << "," << col;
        }
        item(menu, name)->trigger();
    }

    // Leaves out the title row, so the list has Rows() - 1 texts; an emptied column is compared
    // with that many empty strings.
    QStringList columnTexts(const grid::FlexGrid& g, int col) const {
        QStringList texts;
        for (int r = 1; r < g.Rows(); ++r)
            texts << g.TextMatrix(r, col);
        return texts;
    }
    // A snapshot for "nothing changed" checks. It covers the texts below the title row, column by
    // column, but not colours or widths.
    QStringList allTexts(const grid::FlexGrid& g) const {
        QStringList texts;
        for (int c = 0; c < g.Cols(); ++c)
            texts += columnTexts(g, c);
        return texts;
    }
    void chooseType(int index) {
        editor->combo_type_sh->setCurrentIndex(index);
        // QComboBox sends activated only when the user chooses, not from setCurrentIndex, so the
        // signal is sent by hand to set off the editor's reaction.
        emit editor->combo_type_sh->activated(index);
    }
    void hiddenOutput(int col, const QString& field) {
        output(col, QStringLiteral("orders"), field);
        // Row 7 says whether the column is displayed; this letter marks it as hidden. It is set
        // after output() has filled the column.
        editor->Set_flex_sadot_text(u("ל"), 7, col);
    }
};

TEST_F(EditMenusTest, TheFourMenusHoldTheirStoredCaptionsInOrder) {
    // The title comes first and a separator is written as "-", so one list comparison covers
    // title, order and separators.
    const auto captions = [](QMenu* menu) {
        QStringList list{menu->title()};
        for (QAction* a : menu->actions())
            list << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return list;
    };
    EXPECT_EQ(captions(editor->f_edit),
              (QStringList{u("עריכה"), u("גזור"), u("העתק"), u("הדבק"), u("הגדל תצוגה"), QStringLiteral("-"),
                           u("GT העתק ל ")}));
    EXPECT_EQ(captions(editor->f_kot), (QStringList{u("כותרת"), u("מחק עמודה"), u("הוסף עמודה")}));
    EXPECT_EQ(captions(editor->f_criteria), (QStringList{u("קריטריונים"), u("עריכת קריטריונים")}));
    EXPECT_EQ(captions(editor->f_row), (QStringList{u("שורה"), u("מחק שורה"), u("הוסף שורה")}));
}

TEST_F(EditMenusTest, ClipboardCommandsWorkOnTheStatementsSelection) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    richtext::RichTextBox* box = editor->txt_formula;
    box->setText(QStringLiteral("SELECT a FROM t"));

    // Copy, then paste at the caret.
    box->select(7, 1);
    item(editor->f_edit, "f_copy")->trigger();
    EXPECT_EQ(clipboard->text(), QStringLiteral("a"));
    // The statement has 15 characters, so 15 is the position after the last one and the pasted "a"
    // turns "t" into "ta".
    box->setSelStart(15);
    item(editor->f_edit, "f_paste")->trigger();
    EXPECT_EQ(box->text(), QStringLiteral("SELECT a FROM ta"));

    // Cut with nothing selected: the clipboard is emptied, nothing else.
    const QString image = editor->pic_sw_auto->property("image").toString();
    // A known text has to be on the clipboard first, or its being emptied could not be seen.
    clipboard->setText(QStringLiteral("before"));
    box->setSelStart(3);
    item(editor->f_edit, "f_cut")->trigger();
    EXPECT_EQ(clipboard->text(), QString());
    EXPECT_EQ(box->text(), QStringLiteral("SELECT a FROM ta"));
    EXPECT_EQ(editor->pic_sw_auto->property("image").toString(), image);

    // Cut of a selection moves it to the clipboard; the tool bar's paste
    // puts it back.
    box->select(14, 2);
    item(editor->f_edit, "f_cut")->trigger();
    EXPECT_EQ(clipboard->text(), QStringLiteral("ta"));
    EXPECT_EQ(box->text(), QStringLiteral("SELECT a FROM "));
    EXPECT_EQ(editor->pic_sw_auto->property("image").toString(), QStringLiteral("t_no_auto"));
    box->setSelStart(14);
    editor->Toolbar1_ButtonClick(QStringLiteral("t_paste"));
    EXPECT_EQ(box->text(), QStringLiteral("SELECT a FROM ta"));

    // An empty clipboard pastes nothing over the selection.
    clipboard->clear();
    // Selects "SELECT " with its space. Pasting from the empty clipboard still replaces the
    // selection, so those seven characters go, and the paste item stays enabled.
    box->select(0, 7);
    item(editor->f_edit, "f_paste")->trigger();
    EXPECT_EQ(box->text(), QStringLiteral("a FROM ta"));
    EXPECT_TRUE(item(editor->f_edit, "f_paste")->isEnabled());
}

TEST_F(EditMenusTest, CopyForGtTurnsApostrophesIntoQuotesOnTheClipboardOnly) {
    const QString statement = QStringLiteral("SELECT * FROM t WHERE a='x' and b='y'");
    editor->txt_formula->setText(statement);
    // Position 22 is the "a" after WHERE and 15 characters reach the end of the statement, so the
    // selection holds all four apostrophes.
    editor->txt_formula->select(22, 15);
    item(editor->f_edit, "f_copy_2_gt")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a=\"x\" and b=\"y\""));
    EXPECT_EQ(editor->txt_formula->text(), statement);
    EXPECT_EQ(editor->txt_formula->selText(), QStringLiteral("a='x' and b='y'"));
}

TEST_F(EditMenusTest, ZoomEnlargesTheBoxAndRestoresIt) {
    // The element is looked up once; its height is read again after each trigger, so it has to
    // follow the box.
    const DesignerElement* box = editor->elements().find(QStringLiteral("txt_formula"));
    QAction* zoom = item(editor->f_edit, "f_zoom");
    zoom->trigger();
    EXPECT_EQ(box->height, 5200);
    EXPECT_EQ(zoom->text(), u("הקטן תצוגה"));
    zoom->trigger();
    // The height goes back to the value in the editor's state, which is why no height is noted
    // before the zoom. The same menu item does both steps and changes its caption each time.
    EXPECT_EQ(int(box->height), editor->state().res_factor_615);
    EXPECT_EQ(zoom->text(), u("הגדל תצוגה"));
}

TEST_F(EditMenusTest, TheCriteriaMenuOpensTheEditorOnTheClickedLine) {
    showTab(1);
    // Fills only the table and field of column 1; the type code goes into row 3 separately, and no
    // condition is given.
    criteria(1, QStringLiteral("orders"), QStringLiteral("cust_name"), {});
    editor->Set_flex_criteria_text(QStringLiteral("128"), 3, 1);
    // The current cell starts on row 1, so finding row 5 current at the end shows that the press
    // moved it.
    editor->flex_criteria->Select(1, 1);
    choose(*editor->flex_criteria, 5, 1, editor->f_criteria, "f_open_win_criteria");
    EXPECT_FALSE(editor->frm_criteria->isHidden());
    EXPECT_EQ(editor->flex_criteria->Row(), 5);
}

TEST_F(EditMenusTest, DeletingAnOutputColumnMovesTheRestAndEmptiesTheLast) {
    grid::FlexGrid& g = *editor->flex_sadot;
    const int last = g.Cols() - 1;
    for (int c = 1; c <= 3; ++c)
        output(c, QStringLiteral("orders"), QStringLiteral("f%1").arg(c));
    g.setCellBackColor(5, 3, kMarked);
    g.setColWidth(3, 1500);
    output(last, QStringLiteral("orders"), QStringLiteral("last"));
    g.setColWidth(last, 2000);
    // Taken before the deletion, since column 3 is expected to turn up unchanged as column 2.
    const QStringList third = columnTexts(g, 3);

    g.Select(1, 1);
    // Column 1 is current but column 2 is pressed, and column 2 is the one that goes. f3 moves
    // from 3 to 2 with its colour and width, and the filled last column moves one to the left.
    choose(g, 0, 2, editor->f_kot, "f_col_del");
    EXPECT_EQ(columnTexts(g, 2), third);
    EXPECT_EQ(g.CellBackColor(5, 2), kMarked);
    EXPECT_EQ(g.ColWidth(2), 1500);
    EXPECT_EQ(g.TextMatrix(5, 3), QString());
    EXPECT_EQ(g.TextMatrix(5, last - 1), QStringLiteral("last"));
    EXPECT_EQ(g.TextMatrix(0, 2), QStringLiteral("2")) << "the title row stays";

    // The last column emptied at the default width, in its rows' colours.
    g.Select(1, 1);
    // The column filled at the start now stands at last - 1, so this deletes it; the next command
    // deletes the last column itself, which has nothing to its right to move in.
    choose(g, 0, last - 1, editor->f_kot, "f_col_del");
    choose(g, 0, last, editor->f_kot, "f_col_del");
    EXPECT_EQ(columnTexts(g, last), QStringList(g.Rows() - 1, QString()));
    EXPECT_EQ(g.ColWidth(last), 1020);
    EXPECT_EQ(g.CellBackColor(1, last), kCaptionBack);
    EXPECT_EQ(g.CellBackColor(9, last), kUnusableGrey) << "the operation row of a regular query";
    EXPECT_EQ(g.CellBackColor(7, last), kPlainWhite);
    EXPECT_EQ(g.CellForeColor(1, last), QColor(0, 0, 0));
    // A deletion shifts and empties columns; the number of columns stays.
    EXPECT_EQ(g.Cols(), last + 1);
}

TEST_F(EditMenusTest, ASortFieldCarriedOnlyByAHiddenOutputColumnTakesThatColumnWithIt) {
    output(1, QStringLiteral("orders"), QStringLiteral("order_no"));
    hiddenOutput(2, QStringLiteral("cust_name"));
    hiddenOutput(3, QStringLiteral("cust_name"));
    // Captions in row 1 are the only difference between the two hidden cust_name columns, so they
    // tell which of them is left.
    editor->Set_flex_sadot_text(QStringLiteral("first"), 1, 2);
    editor->Set_flex_sadot_text(QStringLiteral("second"), 1, 3);
    output(4, QStringLiteral("orders"), QStringLiteral("item_no"));
    showTab(2);
    grid::FlexGrid& s = *editor->flex_sort;
    sort(1, QStringLiteral("orders"), QStringLiteral("order_no"));
    sort(2, QStringLiteral("orders"), QStringLiteral("cust_name"));
    // Taken with both sort columns filled, to show that the first deletion leaves the output grid
    // alone.
    const QStringList outputs = allTexts(*editor->flex_sadot);

    // The field is displayed: only the sort column goes.
    s.Select(1, 1);
    // order_no is in output column 1, which is displayed, so that column does not exist just for
    // the sort. cust_name then moves into sort column 1.
    choose(s, 0, 1, editor->f_kot, "f_col_del");
    EXPECT_EQ(s.TextMatrix(2, 1), QStringLiteral("cust_name"));
    EXPECT_EQ(s.TextMatrix(2, 2), QString());
    EXPECT_EQ(allTexts(*editor->flex_sadot), outputs);

    // Only the first of the two hidden columns goes; the sort tab is current
    // again.
    s.Select(1, 1);
    // Output column 2, the first hidden cust_name, goes as well. "second" moves from 3 to 2 and
    // item_no from 4 to 3, which leaves column 4 empty.
    choose(s, 0, 1, editor->f_kot, "f_col_del");
    EXPECT_EQ(s.TextMatrix(2, 1), QString());
    EXPECT_EQ(editor->SSTab1->currentIndex(), 2);
    EXPECT_EQ(editor->Get_flex_sadot_text(5, 1), QStringLiteral("order_no"));
    EXPECT_EQ(editor->Get_flex_sadot_text(5, 2), QStringLiteral("cust_name"));
    EXPECT_EQ(editor->Get_flex_sadot_text(7, 2), u("ל"));
    EXPECT_EQ(editor->Get_flex_sadot_text(1, 2), QStringLiteral("second"));
    EXPECT_EQ(editor->Get_flex_sadot_text(5, 3), QStringLiteral("item_no"));
    EXPECT_EQ(editor->Get_flex_sadot_text(5, 4), QString());
    // The press was on sort column 1, but the number left behind is that of the output column
    // deleted along with it.
    EXPECT_EQ(editor->state().mouse_col, 2) << "the output column's number stays";
}

TEST_F(EditMenusTest, InsertingAColumnAsksOnlyWhenTheLastIsFilledAndNoKeepsTheGrid) {
    showTab(1);
    grid::FlexGrid& g = *editor->flex_criteria;
    const int last = g.Cols() - 1;
    criteria(1, QStringLiteral("orders"), QStringLiteral("order_no"), {QStringLiteral("= 5")});
    criteria(2, QStringLiteral("orders"), QStringLiteral("cust_name"), {});
    g.Select(1, 1);
    // The last column is empty, so nothing can be lost and no question comes. order_no and its
    // condition move from 1 to 2, cust_name from 2 to 3.
    choose(g, 0, 1, editor->f_kot, "f_col_insert");
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(columnTexts(g, 1), QStringList(g.Rows() - 1, QString()));
    EXPECT_EQ(g.TextMatrix(2, 2), QStringLiteral("order_no"));
    EXPECT_EQ(g.TextMatrix(4, 2), QStringLiteral("= 5"));
    EXPECT_EQ(g.TextMatrix(2, 3), QStringLiteral("cust_name"));

    criteria(last, QStringLiteral("orders"), QStringLiteral("item_no"), {});
    const QStringList before = allTexts(g);
    // Has to be set before the command, which asks while it runs; without it the answerer would
    // give Ok.
    answers = {int(msgbox::No)};
    g.Select(1, 1);
    choose(g, 0, 2, editor->f_kot, "f_col_insert");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, u("פעולה זו תגרום לאבדן נתוני עמודה אחרונה, האם להמשיך?"));
    EXPECT_EQ(boxes[0].title, u("אשף השאילתות"));
    // With the second button as default, pressing Enter on this question means No.
    EXPECT_EQ(boxes[0].style, msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2 | msgbox::RightToLeft);
    EXPECT_EQ(allTexts(g), before);

    // Yes at the last column: it is emptied.
    answers = {int(msgbox::Yes)};
    g.Select(1, 1);
    // Nothing lies to the right of the last column, so its contents drop out and an empty column
    // of default width remains.
    choose(g, 0, last, editor->f_kot, "f_col_insert");
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_EQ(columnTexts(g, last), QStringList(g.Rows() - 1, QString()));
    EXPECT_EQ(g.ColWidth(last), 1020);
}

TEST_F(EditMenusTest, AColumnInsertedInAPivotQueryTakesTheOutputRowsColours) {
    // The query type is chosen first, because the colours of an inserted column depend on it.
    chooseType(1);
    grid::FlexGrid& g = *editor->flex_sadot;
    output(1, QStringLiteral("orders"), QStringLiteral("f1"));
    g.Select(1, 1);
    choose(g, 0, 1, editor->f_kot, "f_col_insert");
    EXPECT_EQ(g.TextMatrix(5, 2), QStringLiteral("f1"));
    EXPECT_EQ(g.TextMatrix(5, 1), QString());
    EXPECT_EQ(g.CellBackColor(1, 1), kCaptionBack);
    EXPECT_EQ(g.CellBackColor(9, 1), kUnusableGrey);
    EXPECT_EQ(g.CellBackColor(6, 1), kPlainWhite) << "the pivot axis is open in a pivot query";
}

// Column 0 holds the row numbers and column 1 the descriptions. The contents move between rows
// while the numbers stay, so a parameter takes the number of the row it lands in.
TEST_F(EditMenusTest, ParameterRowsMoveUnderTheirNumbers) {
    showTab(3);
    grid::FlexGrid& g = *editor->flex_parms;
    const int last = g.Rows() - 1;
    // Read before any command, so each later comparison is with the untouched numbering.
    QStringList numbers;
    for (int r = 0; r <= last; ++r)
        numbers << g.TextMatrix(r, 0);
    for (int r = 1; r <= 3; ++r)
        g.setTextMatrix(r, 1, QStringLiteral("p%1").arg(r));
    g.setTextMatrix(3, 5, QStringLiteral("10"));
    g.setCellBackColor(3, 2, kMarked);
    // Reads the grid afresh at each call. Row 4 is included to show that nothing is left behind or
    // pushed too far.
    const auto descriptions = [&] {
        QStringList list;
        for (int r = 1; r <= 4; ++r)
            list << g.TextMatrix(r, 1);
        return list;
    };
    const auto rowNumbers = [&] {
        QStringList list;
        for (int r = 0; r <= last; ++r)
            list << g.TextMatrix(r, 0);
        return list;
    };

    g.Select(1, 1);
    // p3 moves from row 3 to row 2 and brings its value 10 and its marked cell along; the last row
    // is left empty and white.
    choose(g, 2, 1, editor->f_row, "f_row_del");
    EXPECT_EQ(descriptions(), (QStringList{"p1", "p3", "", ""}));
    EXPECT_EQ(g.TextMatrix(2, 5), QStringLiteral("10"));
    EXPECT_EQ(g.CellBackColor(2, 2), kMarked);
    EXPECT_EQ(g.CellBackColor(last, 2), kPlainWhite);
    EXPECT_EQ(rowNumbers(), numbers);

    g.Select(1, 1);
    // The rows move down again, so the marked cell returns to row 3 with p3, and the new row 1 is
    // plain white.
    choose(g, 1, 1, editor->f_row, "f_row_insert");
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(descriptions(), (QStringList{"", "p1", "p3", ""}));
    EXPECT_EQ(g.CellBackColor(3, 2), kMarked);
    EXPECT_EQ(g.CellBackColor(1, 2), kPlainWhite);
    EXPECT_EQ(rowNumbers(), numbers);

    // A filled last description asks; No keeps the grid.
    g.setTextMatrix(last, 1, QStringLiteral("lastone"));
    const QStringList before = allTexts(g);
    answers = {int(msgbox::No)};
    g.Select(1, 1);
    choose(g, 2, 1, editor->f_row, "f_row_insert");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, u("פעולה זו תגרום לאבדן נתוני השורה אחרונה, האם להמשיך?"));
    EXPECT_EQ(boxes[0].title, u("אשף השאילתות"));
    EXPECT_EQ(allTexts(g), before);

    // A press on the title row: neither command changes anything.
    g.Select(1, 1);
    // Row 0 holds the titles and is no parameter. The last description is still filled, yet even
    // the insert asks nothing, so the number of boxes stays at 1.
    choose(g, 0, 1, editor->f_row, "f_row_del");
    g.Select(1, 1);
    choose(g, 0, 1, editor->f_row, "f_row_insert");
    EXPECT_EQ(allTexts(g), before);
    EXPECT_EQ(boxes.size(), 1);
}

} // namespace
} // namespace veltra::qry::testing
