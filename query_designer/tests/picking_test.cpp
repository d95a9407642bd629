// Picking nodes of the trees into the definition, and the statement box.
// The general dictionary of the fixture: 0 group, 1 orders folder, 2 its
// leaf, 3 order_no (type 1), 4 cust_name (type 128), 5 items folder, 6 its
// leaf, 7 item_no (type 0).

#include "designer_test_support.h"

#include "geometry/twips.h"
#include "grid/flex_grid.h"
#include "richtext/rich_text_box.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace veltra::qry::testing {
namespace {

// Picks nodes from the dictionary, screen and function trees and checks where they land. A pick
// takes three steps: focus makes the tree current, setRow chooses the node, and the double-click
// handler sends it on. The target depends on the open tab, the current criteria line, an open
// criteria editor and whether the statement box is enlarged, so each test sets these up before it
// picks. The fixture writes the files for the screen and function trees before it starts the
// editor, and a derived fixture repeats this on a larger screen.
class PickingTest : public DesignerTest {
protected:
    void SetUp() override { startOn(800, 600); }
    void startOn(int width, int height) {
        DesignerTest::SetUp();
        // The base SetUp has to run first, as it provides the folders written to here. The fields
        // are padded to fixed widths, so the blanks in these lines matter.
        writeLines(folders.temp() + QStringLiteral("screen.z2u"),
                   {QStringLiteral("\"fNULL                ORDERS              ORDERS              \""),
                    QStringLiteral("\"sORDERS              CUST                ") +
                        QStringLiteral("CUST").leftJustified(50) + QStringLiteral("128 \"")});
        writeLines(base() + QStringLiteral("duv_files/func.z2u"), {QStringLiteral("f NULL                Math"),
                                                                    QStringLiteral("s Math                ABS")});
        start(width, height);
    }

    // Column 2 of a tree holds the node's key. The first match wins, and -1 means the key is
    // absent; the pick helpers hand the result to setRow without a check, so their keys must
    // exist.
    static int rowOfKey(grid::FlexGrid* tree, const QString& key) {
        for (int r = 0; r < tree->Rows(); ++r)
            if (tree->TextMatrix(r, 2) == key)
                return r;
        return -1;
    }
    // The key carries its question marks, since that is the form in which the node is stored and
    // in which it appears in a line.
    void pickScreen(const QString& key = QStringLiteral("?ORDERS.CUST?")) {
        editor->flex_screen_GotFocus();
        editor->flex_screen->setRow(rowOfKey(editor->flex_screen, key));
        editor->flex_screen_DblClick();
    }
    void pickFunction(const QString& key) {
        editor->flex_func_GotFocus();
        editor->flex_func->setRow(rowOfKey(editor->flex_func, key));
        editor->flex_func_DblClick();
    }
    // The tab is opened before the pick because it decides the receiving grid: 0 output, 1
    // criteria, 2 sort, 3 parameters. The row is a position in the dictionary tree, not a key.
    void pickDictionary(int row, int tab) {
        editor->SSTab1->setCurrentIndex(tab);
        editor->flex_db_GotFocus();
        editor->flex_db->setRow(row);
        editor->flex_db_DblClick();
    }
    // A criteria column of a type, with or without its table and field,
    // its first line current.
    void criteriaColumn(int col, const char* typeCode, bool named) {
        // Criteria rows 1 to 3 hold table, field and type code; the criteria lines start at row 4,
        // which is left current so that a pick goes there.
        editor->SSTab1->setCurrentIndex(1);
        if (named) {
            editor->Set_flex_criteria_text(QStringLiteral("orders"), 1, col);
            editor->Set_flex_criteria_text(QStringLiteral("cust_name"), 2, col);
        }
        editor->Set_flex_criteria_text(QString::fromLatin1(typeCode), 3, col);
        editor->flex_criteria->Select(4, col);
    }
};

// One tree at a time has the stronger colour, and focus moves it. The old tree and its label must
// go back to the pale colour, so both sides of the change are checked.
TEST_F(PickingTest, TheCurrentTreeIsPaintedAndItsLabelToo) {
    EXPECT_EQ(editor->flex_db->BackColor(), QColor(100, 238, 249)) << "the dictionary tree after start-up";
    editor->flex_func_GotFocus();
    EXPECT_EQ(editor->state().curr_tree, QStringLiteral("functions"));
    EXPECT_EQ(editor->flex_func->BackColor(), QColor(100, 238, 249));
    EXPECT_EQ(editor->flex_func->BackColorBkg(), QColor(100, 238, 249));
    EXPECT_EQ(editor->flex_db->BackColor(), QColor(221, 247, 255));
    EXPECT_EQ(editor->flex_screen->BackColor(), QColor(221, 247, 255));
    EXPECT_EQ(editor->lbl_operators->palette().color(QPalette::Window), QColor(100, 238, 249));
    EXPECT_EQ(editor->lbl_duv->palette().color(QPalette::Window), QColor(221, 247, 255));
}

TEST_F(PickingTest, AScreenFieldOrASpecialFieldIntoACriteriaLine) {
    // The type code decides the quoting of a screen field: 128 puts it between apostrophes, 5
    // leaves it bare. A special field's key already contains apostrophes and keeps them in a
    // number column too. Without table and field the line ends in a blank; with them the editor
    // rebuilds the line and the blank goes.
    struct Case {
        const char* name;
        const char* type;
        bool named;
        bool special;
        const char* line;
    } cases[] = {
        {"text, no field yet", "128", false, false, "= '?ORDERS.CUST?' "},
        {"number word", "5", false, false, "= ?ORDERS.CUST? "},
        {"text with its field: rebuilt by the editor", "128", true, false, "= '?ORDERS.CUST?'"},
        {"number with its field", "5", true, false, "= ?ORDERS.CUST?"},
        {"a special field keeps its own quotes", "0", false, true, "= '?sp.Hevra?' "},
        {"in a number column with its field too", "5", true, true, "= '?sp.Hevra?'"},
    };
    // Every case has its own criteria column, so the text of one cannot be taken for an addition
    // to another.
    int col = 1;
    for (const Case& c : cases) {
        criteriaColumn(col, c.type, c.named);
        if (c.special)
            pickFunction(QStringLiteral("'?sp.Hevra?'"));
        else
            pickScreen();
        EXPECT_EQ(editor->flex_criteria->TextMatrix(4, col), QString::fromLatin1(c.line)) << c.name;
        // The criteria editor may take part in the pick, but it must not be left open.
        EXPECT_TRUE(editor->frm_criteria->isHidden()) << c.name;
        ++col;
    }
    // A second pick into the same line adds to it.
    criteriaColumn(col, "128", false);
    pickScreen();
    pickScreen();
    // The equals sign is written once, for the empty line; the second pick only appends its field
    // and a blank.
    EXPECT_EQ(editor->flex_criteria->TextMatrix(4, col), QStringLiteral("= '?ORDERS.CUST?' '?ORDERS.CUST?' "));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(PickingTest, AScreenPickGoesWhereTheEditorOrTheEnlargedBoxIsOrNowhere) {
    // The output tab with the box at its normal height: nowhere.
    editor->SSTab1->setCurrentIndex(0);
    editor->txt_formula->setText(QStringLiteral("SELECT  FROM x"));
    pickScreen();
    EXPECT_EQ(editor->txt_formula->text(), QStringLiteral("SELECT  FROM x"));
    EXPECT_TRUE(editor->Get_flex_sadot_text(4, 1).isEmpty());

    // The criteria tab on the row of the type word is no criteria line.
    criteriaColumn(1, "128", true);
    editor->flex_criteria->Select(3, 1);
    pickScreen();
    EXPECT_EQ(editor->flex_criteria->TextMatrix(4, 1), QString());

    // The enlarged box takes it at the caret.
    editor->txt_formula_zoom();
    // Position 7 lies just after "SELECT ", between the two blanks, so the inserted text has one
    // on each side.
    editor->txt_formula->setSelStart(7);
    pickScreen();
    EXPECT_EQ(editor->txt_formula->text(), QStringLiteral("SELECT ?ORDERS.CUST? FROM x"));
    pickFunction(QStringLiteral("ABS"));
    // The caret is not set again, so this shows that the first pick left it behind the inserted
    // text.
    EXPECT_EQ(editor->txt_formula->text(), QStringLiteral("SELECT ?ORDERS.CUST?ABS FROM x"));
    editor->txt_formula_zoom();

    // The open editor takes it into its value, a blank after each.
    criteriaColumn(1, "128", true);
    editor->open_win_criteria();
    ASSERT_FALSE(editor->frm_criteria->isHidden());
    pickScreen();
    pickFunction(QStringLiteral("'?sp.User?'"));
    // The screen field goes in bare here although the column is a text column, unlike a pick
    // straight into a line.
    EXPECT_EQ(editor->txt_value->text(), QStringLiteral("?ORDERS.CUST? '?sp.User?' "));
    EXPECT_EQ(editor->flex_criteria->TextMatrix(4, 1), QString()) << "the grid waits for OK";
}

class PickingOnALargerScreenTest : public PickingTest {
protected:
    // Replaces the base SetUp rather than extending it, so the editor is started once, at this
    // size.
    void SetUp() override { startOn(1024, 768); }
};

TEST_F(PickingOnALargerScreenTest, TheBoxIsEnlargedOnlyByItsZoom) {
    // The client clears the designer for the user's queries, then scales
    // it to the screen.
    editor->refresh_list_sh_according_to_user();
    editor->redraw_acording_to_resolution();
    const DesignerElement* box = editor->elements().find(QStringLiteral("txt_formula"));
    // Kept as a copy because box points at the live element, whose height changes with each zoom.
    const double normal = box->height;
    QAction* zoom = editor->f_edit->findChild<QAction*>(QStringLiteral("f_zoom"));
    ASSERT_TRUE(zoom);
    EXPECT_EQ(zoom->text(), u("הגדל תצוגה"));

    // A function picked on a criteria line goes into the line.
    editor->txt_formula->setText(QStringLiteral("SELECT  FROM x"));
    criteriaColumn(1, "128", true);
    // Scaling has changed the layout by now, and the pick must still see the box as not enlarged;
    // otherwise the function would go into the statement.
    pickFunction(QStringLiteral("'?sp.User?'"));
    EXPECT_EQ(editor->txt_formula->text(), QStringLiteral("SELECT  FROM x"));
    EXPECT_TRUE(editor->flex_criteria->TextMatrix(4, 1).contains(QStringLiteral("'?sp.User?'")))
        << editor->flex_criteria->TextMatrix(4, 1).toStdString();

    // The first zoom enlarges, the second gives the box its height back.
    editor->txt_formula_zoom();
    // The same enlarged height as on the 800 by 600 screen; only the normal height differs with
    // the screen.
    EXPECT_EQ(box->height, 5200);
    EXPECT_EQ(zoom->text(), u("הקטן תצוגה"));
    editor->txt_formula_zoom();
    EXPECT_EQ(box->height, normal);
    EXPECT_EQ(zoom->text(), u("הגדל תצוגה"));
}

TEST_F(PickingTest, ADictionaryFieldGoesIntoTheOpenTabsGrid) {
    // A table folder and a table's own leaf add nothing, but the button is
    // marked again.
    for (int row : {1, 2}) {
        // A made-up image name serves as a marker: once it is gone, the double-click has set the
        // button's image again.
        editor->toolButton(QStringLiteral("t_make_sql"))->setProperty("image", QStringLiteral("unmarked"));
        pickDictionary(row, 0);
        EXPECT_TRUE(editor->Get_flex_sadot_text(4, 1).trimmed().isEmpty()) << row;
        EXPECT_NE(editor->toolImage(QStringLiteral("t_make_sql")), QStringLiteral("unmarked")) << row;
    }
    // That double-click opened the table folder; with its group opened too
    // its rows show, and a second double-click closes it again.
    ASSERT_TRUE(editor->flex_db->IsSubtotal(1));
    EXPECT_EQ(editor->flex_db->IsCollapsed(1), grid::OutlineExpanded);
    pickDictionary(0, 0);
    EXPECT_EQ(editor->flex_db->IsCollapsed(0), grid::OutlineExpanded);
    // Row 2 shows only when both the group at 0 and the folder at 1 are open, which is why the
    // group was opened as well.
    EXPECT_FALSE(editor->flex_db->RowHidden(2));
    pickDictionary(1, 0);
    EXPECT_EQ(editor->flex_db->IsCollapsed(1), grid::OutlineCollapsed);
    EXPECT_TRUE(editor->flex_db->RowHidden(2));
    EXPECT_TRUE(editor->Get_flex_sadot_text(4, 1).trimmed().isEmpty()) << "a folder picks nothing";
    // Opens the orders folder again after the check above closed it; the fields at rows 3 and 4
    // belong to it.
    pickDictionary(1, 0);

    pickDictionary(4, 0);
    EXPECT_EQ(editor->Get_flex_sadot_text(4, 1), QStringLiteral("orders"));
    EXPECT_EQ(editor->Get_flex_sadot_text(5, 1), QStringLiteral("cust_name"));
    EXPECT_EQ(editor->Get_flex_sadot_text(7, 1), u("כ"));
    EXPECT_EQ(editor->Get_flex_sadot_text(8, 1), QStringLiteral(" ")) << "the general dictionary's alias";
    pickDictionary(4, 0);
    // The same field may be picked twice; it takes the next free column instead of being refused.
    EXPECT_EQ(editor->Get_flex_sadot_text(5, 2), QStringLiteral("cust_name")) << "a second column";

    pickDictionary(3, 1);
    EXPECT_EQ(editor->Get_flex_criteria_text(1, 1), QStringLiteral("orders"));
    EXPECT_EQ(editor->Get_flex_criteria_text(2, 1), QStringLiteral("order_no"));
    // The alias sits in a different row of each grid: 8 in output and criteria, 4 in sort. For the
    // general dictionary it is a single blank, not an empty text.
    EXPECT_EQ(editor->flex_criteria->TextMatrix(8, 1), QStringLiteral(" "));
    pickDictionary(7, 2);
    EXPECT_EQ(editor->Get_flex_sort_text(1, 1), QStringLiteral("items"));
    EXPECT_EQ(editor->Get_flex_sort_text(2, 1), QStringLiteral("item_no"));
    EXPECT_EQ(editor->Get_flex_sort_text(4, 1), QStringLiteral(" "));
    EXPECT_TRUE(editor->txt_formula->text().isEmpty()) << "the dictionary never writes into the box";

    // A generator's field carries its alias letter.
    writeLines(base() + QStringLiteral("duv_files/duv_file_4.rec"),
               {duvFileLine("CUST", "NAME", "c", "", "1", "0", "128")});
    editor->load_db(base() + QStringLiteral("duv_files/duv_file_4.rec"), 4, QVariant(), QStringLiteral("four"));
    // The loaded dictionary replaces the general one, so the row numbers used so far no longer
    // apply and row 1 is now the field NAME. Its sort entry goes to column 2, since item_no
    // already has column 1.
    pickDictionary(1, 2);
    EXPECT_EQ(editor->Get_flex_sort_text(1, 2), QStringLiteral("CUST"));
    EXPECT_EQ(editor->Get_flex_sort_text(2, 2), QStringLiteral("NAME"));
    EXPECT_EQ(editor->Get_flex_sort_text(4, 2), QStringLiteral("c"));
}

TEST_F(PickingTest, OnTheParametersTabAFieldGivesTwoParametersAndTheirRange) {
    pickDictionary(4, 3);
    const int from = 1, to = 2;
    // Both names come from the field's Hebrew caption, one with the prefix for "from" and the
    // other with the word for "to". They fill the first two parameter rows, and the criteria line
    // refers to them by these names.
    EXPECT_EQ(editor->flex_parms->TextMatrix(from, 1), u("משם לקוח"));
    EXPECT_EQ(editor->flex_parms->TextMatrix(to, 1), u("עד שם לקוח"));
    EXPECT_EQ(editor->Get_flex_criteria_text(2, 1), QStringLiteral("cust_name"));
    // The grid holds the Hebrew names reversed; each between apostrophes in
    // a text column.
    EXPECT_EQ(editor->flex_criteria->TextMatrix(4, 1), u("BETWEEN '?PARM.חוקל םשמ?' AND '?PARM.חוקל םש דע?'"));
    EXPECT_TRUE(editor->frm_criteria->isHidden());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(PickingTest, TheStatementBoxsEditsTurnTheAutomaticSwitch) {
    // One output column is enough for make_sql to return a statement, which serves as the text
    // that later typing is compared with.
    output(1, QStringLiteral("orders"), QStringLiteral("order_no"));
    const QString built = editor->make_sql(-1);
    ASSERT_FALSE(built.isEmpty());
    ASSERT_EQ(editor->sw_auto(), u("כ"));
    // The run button is enabled first, so that its disabled image after typing is a real change.
    editor->enabled_run_sh(true);

    // The caret goes to the end so that the typed letter is the last one and a single Backspace
    // restores the built text exactly.
    QTextCursor end = editor->txt_formula->textCursor();
    end.movePosition(QTextCursor::End);
    editor->txt_formula->setTextCursor(end);
    QTest::keyClicks(editor->txt_formula, QStringLiteral("x"));
    EXPECT_EQ(editor->sw_auto(), u("ל"));
    EXPECT_EQ(editor->toolImage(QStringLiteral("t_make_sql")), QStringLiteral("t_make_sql_2"));
    EXPECT_EQ(editor->toolImage(QStringLiteral("t_run_sh")), QStringLiteral("t_run_sh_dis"));
    EXPECT_EQ(editor->pic_sw_auto->property("image").toString(), QStringLiteral("t_no_auto"));

    QTest::keyClick(editor->txt_formula, Qt::Key_Backspace);
    EXPECT_EQ(editor->txt_formula->text(), built);
    // The switch follows the text, not the fact that keys were pressed: once the box equals the
    // built statement, automatic building is on again.
    EXPECT_EQ(editor->sw_auto(), u("כ")) << "typed back to the built statement";
    EXPECT_EQ(editor->toolImage(QStringLiteral("t_make_sql")), QStringLiteral("t_make_sql"));
}

TEST_F(PickingTest, TheBoxEnlargesAndTheMouseUpKeepsTheLastCharacterOut) {
    const DesignerElement* box = editor->elements().find(QStringLiteral("txt_formula"));
    ASSERT_EQ(int(box->height), editor->state().res_factor_615);
    QAction* zoom = editor->f_edit->findChild<QAction*>(QStringLiteral("f_zoom"));
    ASSERT_TRUE(zoom);
    editor->txt_formula_DblClick();
    EXPECT_EQ(box->height, 5200);
    EXPECT_EQ(zoom->text(), u("הקטן תצוגה"));
    // The element keeps its height in twips, while the widget is measured in pixels, so the value
    // is converted before comparing.
    EXPECT_EQ(editor->txt_formula->height(), twips::toPixels(5200));
    // The double-click and the zoom command share one state, so either can undo what the other
    // did.
    editor->txt_formula_zoom();
    EXPECT_EQ(int(box->height), editor->state().res_factor_615);
    EXPECT_EQ(zoom->text(), u("הגדל תצוגה"));

    editor->txt_formula->setText(QStringLiteral("  SELECT x  "));
    editor->txt_formula->selectAll();
    editor->txt_formula_MouseUp();
    // The text has 12 characters with its outer blanks; trimmed, "SELECT x" has 8, which leaves 7
    // selected.
    EXPECT_EQ(editor->txt_formula->selLength(), 7) << "the trimmed length less one";
    editor->txt_formula->setSelStart(2);
    editor->txt_formula->setSelLength(3);
    editor->txt_formula_MouseUp();
    EXPECT_EQ(editor->txt_formula->selLength(), 3) << "a part selected stays";
}

} // namespace
} // namespace veltra::qry::testing
