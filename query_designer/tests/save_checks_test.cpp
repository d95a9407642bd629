// The checks of a save or a statement build, and the parameters published
// as leaves of the screen tree's parameters folder.

#include "designer_test_support.h"

#include "shell/designer_messages.h"

#include "grid/flex_grid.h"

#include <QTabWidget>
#include <QTest>

namespace veltra::qry::testing {
namespace {

// Exercises the checks made before a save or a statement build by filling the definition grids and
// calling the editor's check methods, directly or through the tabs, the button and the End key. A
// failure is judged by the returned value or flag, the message recorded in boxes and the cell or
// tab the editor went to. The publication tests begin with startWithScreen, which gives the tree
// known rows; leaves then reads what check_parms and refresh_parms put below them. The two row
// checks answer in opposite senses: tipul_flex_sadot returns true for a failure, tipul_flex_parms
// for complete rows.
class SaveChecksTest : public DesignerTest {
protected:
    grid::FlexGrid& parms() { return *editor->flex_parms; }
    grid::FlexGrid& screen() { return *editor->flex_screen; }
    // A screen file of one screen and one field; the parameters folder
    // follows them in the tree.
    void startWithScreen() {
        // A record has fixed widths: a quote, 1 character of kind, 20 of parent, 20 of field, 50
        // of text and a quote, 93 in all. leftJustified pads but does not cut here, so a longer
        // value would push the later fields out of place.
        const auto line = [](const char* kind, const char* parent, const char* field, const char* text) {
            return QLatin1Char('"') + QString::fromLatin1(kind).leftJustified(1) +
                   QString::fromLatin1(parent).leftJustified(20) + QString::fromLatin1(field).leftJustified(20) +
                   u(text).leftJustified(50) + QLatin1Char('"');
        };
        // The file is written before start() so that the tree has its rows from the beginning:
        // ORDERS, the field ord_no and the parameters folder, the three base rows the publication
        // test counts on.
        writeLines(folders.temp() + QStringLiteral("screen.z2u"),
                   {line("f", "NULL", "", "ORDERS"), line("s", "ORDERS", "ord_no", "רפסמ")});
        start();
    }
    // Name, type and length are what a row without a lookup needs. Columns 7 to 10 stay empty,
    // which the check accepts.
    void complete(int r, const char* name) {
        parms().setTextMatrix(r, 1, u(name));
        parms().setTextMatrix(r, 2, u("תירבע"));
        parms().setTextMatrix(r, 4, QStringLiteral("20"));
    }
    // The leaves below the rows the tree had when first finished.
    QStringList leaves() {
        // Reading starts at screen_base_rows, so the screens' own rows are not taken for
        // parameters, and an empty result means that nothing is published.
        QStringList out;
        for (int r = editor->state().screen_base_rows; r < screen().Rows(); ++r)
            out << screen().TextMatrix(r, 2);
        return out;
    }
};

TEST_F(SaveChecksTest, TheOutputColumnsNeedOneFilledColumnAndATypeForEach) {
    start();
    // Starting from tab 3 makes the jump to tab 0 visible. Message 2 switches the tab, while
    // message 1, tried next, stays where it is.
    editor->SSTab1->setCurrentIndex(3);
    EXPECT_TRUE(editor->tipul_flex_sadot());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, designerMessageText(2));
    EXPECT_EQ(boxes[0].style, msgbox::Critical | msgbox::RightToLeft);
    EXPECT_EQ(editor->SSTab1->currentIndex(), 0);

    boxes.clear();
    editor->SSTab1->setCurrentIndex(3);
    editor->Set_flex_sadot_text(QStringLiteral("a"), 1, 1);
    editor->Set_flex_sadot_text(u("תירבע"), 2, 1);
    // Column 1 is complete and column 2 has a caption without a type, so the cursor must land on
    // row 2 of column 2, the missing cell itself. The text carries no column number here, unlike
    // after the gap further down.
    editor->Set_flex_sadot_text(QStringLiteral("b"), 1, 2);
    EXPECT_TRUE(editor->tipul_flex_sadot());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, designerMessageText(1));
    EXPECT_EQ(editor->flex_sadot->Row(), 2);
    EXPECT_EQ(editor->flex_sadot->Col(), 2);
    EXPECT_EQ(editor->SSTab1->currentIndex(), 3) << "message 1 leaves the tab";

    // Column 2 empty: column 3 is saved too, so it is checked, and the
    // message names it.
    boxes.clear();
    editor->Set_flex_sadot_text(QString(), 1, 2);
    editor->Set_flex_sadot_text(QStringLiteral("c"), 1, 3);
    EXPECT_TRUE(editor->tipul_flex_sadot());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, designerMessageText(1) + u(" (עמודה 3)"));
    EXPECT_EQ(editor->flex_sadot->Row(), 2);
    EXPECT_EQ(editor->flex_sadot->Col(), 3);
    // A column whose caption was cleared keeps its field, and needs its type.
    boxes.clear();
    // Column 3 gets its type first, which leaves column 2, with a table but no caption, as the one
    // column to complain about.
    editor->Set_flex_sadot_text(u("תירבע"), 2, 3);
    editor->Set_flex_sadot_text(QStringLiteral("orders"), 4, 2);
    EXPECT_TRUE(editor->tipul_flex_sadot());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, designerMessageText(1) + u(" (עמודה 2)"));
    editor->Set_flex_sadot_text(QString(), 4, 2);
    // Empty columns before the first filled one are passed over.
    boxes.clear();
    editor->Set_flex_sadot_text(QString(), 1, 1);
    editor->Set_flex_sadot_text(QString(), 2, 1);
    EXPECT_FALSE(editor->tipul_flex_sadot());
    EXPECT_TRUE(boxes.isEmpty());

    EXPECT_FALSE(editor->check_at_list_one_visible_sade());
    // Only the yes word in row 7 counts as visible; an empty cell and the no word do not. Column 4
    // holds nothing but that word, so the flag is enough without a caption.
    editor->Set_flex_sadot_text(u("ל"), 7, 3);
    EXPECT_FALSE(editor->check_at_list_one_visible_sade());
    editor->Set_flex_sadot_text(u("כ"), 7, 4);
    EXPECT_TRUE(editor->check_at_list_one_visible_sade());
}

TEST_F(SaveChecksTest, ANamedRowNeedsItsValuesAndTheFirstMissingOneIsShownInReadingOrder) {
    start();
    // The values belong to columns 2, 4, 7, 8, 9 and 10. The last three are needed only when the
    // lookup is yes: x counts as no lookup and asks for nothing more. A length of one blank counts
    // as missing.
    struct Case {
        const char* type;
        const char* length;
        const char* lookup;
        const char* kind;
        const char* table;
        const char* field;
        int col;             // 0: complete
        const char* caption; // as read
    } const cases[] = {
        {"", "20", "", "", "", "", 2, "סוג"},
        {"תירבע", " ", "", "", "", "", 4, "אורך"},
        {"תירבע", "20", "", "", "", "", 0, ""},
        {"תירבע", "20", "x", "", "", "", 0, ""},
        {"תירבע", "20", "כ", "", "t", "f", 8, "סוג איתורית"},
        {"תירבע", "20", "כ", "הליגר ", "t", "f", 8, "סוג איתורית"}, // the kind is not trimmed
        {"תירבע", "20", "כ", "םידוק תלבט", "", "f", 9, "טבלה"},
        {"תירבע", "20", "כ", "םיגוס תלבט", "t", "", 10, "שדה בטבלה"},
        {"תירבע", "20", "כ", "הליגר", "t", "f", 0, ""},
    };
    for (const Case& c : cases) {
        boxes.clear();
        // Leaving the parameters tab re-checks the rows: the last case's row
        // goes first, so that only this case's row is checked.
        for (int col = 1; col <= 10; ++col)
            parms().setTextMatrix(3, col, QString());
        editor->SSTab1->setCurrentIndex(0);
        // Cursor and tab are moved away beforehand, so the row, column and tab asserted below can
        // only come from the check.
        parms().Select(1, 1);
        // The array counts from 0 and the grid's columns from 1: cells[0] is the name p for column
        // 1, and cells[9] the lookup's field for column 10.
        const QString cells[] = {u("p"), u(c.type), QString(), QString::fromLatin1(c.length), QString(), QString(),
                                 u(c.lookup), u(c.kind), QString::fromLatin1(c.table), QString::fromLatin1(c.field)};
        for (int col = 1; col <= 10; ++col)
            parms().setTextMatrix(3, col, cells[col - 1]);
        const bool ok = editor->tipul_flex_parms();
        EXPECT_EQ(ok, c.col == 0) << c.col << " " << c.kind;
        // A complete row is also brought into a standard form: an empty lookup and x are both
        // overwritten with the no word.
        if (c.col == 0) {
            EXPECT_TRUE(boxes.isEmpty());
            if (u(c.lookup) != u("כ"))
                EXPECT_EQ(parms().TextMatrix(3, 7), u("ל")) << "a row without a lookup says so";
            continue;
        }
        ASSERT_EQ(boxes.size(), 1) << c.col;
        EXPECT_EQ(boxes[0].text, u("חובה להזין ערך ל- ") + u(c.caption));
        EXPECT_EQ(boxes[0].style, msgbox::OkOnly | msgbox::RightToLeft);
        EXPECT_EQ(parms().Row(), 3);
        EXPECT_EQ(parms().Col(), c.col);
        EXPECT_EQ(editor->SSTab1->currentIndex(), 3);
    }
    for (int col = 1; col <= 10; ++col)
        parms().setTextMatrix(3, col, QString());
    // False is also the answer for a grid without names, so on its own it does not mean a missing
    // value. check_parms lets such a grid pass, as the publication test shows.
    EXPECT_FALSE(editor->tipul_flex_parms()) << "no named row";
}

TEST_F(SaveChecksTest, TwoParametersOfOneNameOrABadDefaultStopTheCheckBeforeThePublication) {
    startWithScreen();
    // Rows 2 and 5 share a name exactly, while row 3 has it with a trailing blank. The check stops
    // at row 5 and not at row 3, so names are compared with their blanks.
    complete(2, "שנה");
    complete(5, "שנה");
    complete(3, "שנה ");
    // ok starts as true, so the false expected below must have been written by check_parms.
    bool ok = true;
    editor->check_parms(true, ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, u(" לא יתכנו 2 פרמטרים בעלי אותו שם:  שנה"));
    EXPECT_EQ(boxes[0].style, msgbox::OkOnly);
    EXPECT_EQ(parms().Row(), 5);
    EXPECT_EQ(parms().Col(), 1);
    EXPECT_TRUE(leaves().isEmpty());

    boxes.clear();
    parms().setTextMatrix(5, 1, u("אחר"));
    // Renaming row 5 removes the duplicate, so the check now gets as far as the default value in
    // column 6, where -Mn still has its letter n in place of a number.
    parms().setTextMatrix(3, 6, QStringLiteral("-Mn"));
    editor->check_parms(true, ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, u("יש להמיר את האות n בערך מספרי"));
    EXPECT_EQ(parms().Row(), 3);
    EXPECT_EQ(parms().Col(), 6);
    EXPECT_TRUE(leaves().isEmpty()) << "the tree is not touched";
    // Without the full check the same grid is published.
    parms().FinishEditing(true);
    boxes.clear();
    // The first argument asks for the full check. With false the default -Mn in row 3 goes
    // unquestioned, and rows 2, 3 and 5 come out as three leaves.
    editor->check_parms(false, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(leaves().size(), 3);
}

TEST_F(SaveChecksTest, ThePublicationLeavesOneLeafPerNamedRowUnderTheParametersFolder) {
    startWithScreen();
    // The rows below are measured from this count: base - 1 is the parameters folder, base the
    // first leaf, base - 2 the last row that came from the screen file.
    const int base = editor->state().screen_base_rows;
    ASSERT_EQ(base, 3);
    ASSERT_EQ(screen().TextMatrix(base - 1, 2), QStringLiteral("SP"));
    // Row 2 is left without a name between two named rows, yet the leaves come out next to each
    // other.
    complete(1, "מתאריך");
    complete(3, "עד תאריך");
    // Publishing twice must leave the same two leaves; a refresh that only appended would leave
    // four.
    editor->refresh_parms();
    editor->refresh_parms();
    ASSERT_EQ(leaves(), (QStringList{u("?PARM.מתאריך?"), u("?PARM.עד תאריך?")}));
    for (int r = base; r < screen().Rows(); ++r) {
        EXPECT_EQ(screen().TextMatrix(r, 1), QStringLiteral("s"));
        EXPECT_EQ(screen().RowOutlineLevel(r), screen().RowOutlineLevel(base - 1) + 1) << "below the folder";
    }
    EXPECT_EQ(screen().TextMatrix(base, 0), u("מתאריך"));
    EXPECT_EQ(screen().TextMatrix(base - 2, 2), QStringLiteral("?ORDERS.ord_no?")) << "the screen's rows stay";

    // Three named rows, the second incomplete: its message, the first leaf
    // only, and a failed check.
    complete(2, "בין");
    parms().setTextMatrix(2, 4, QString());
    bool ok = true;
    // A missing value is caught without the full check too. The old leaves are removed and the
    // rebuilding ends at row 2, so row 3, complete and published before, is gone from the tree.
    editor->check_parms(false, ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, u("חובה להזין ערך ל- אורך"));
    EXPECT_EQ(leaves(), (QStringList{u("?PARM.מתאריך?")}));

    // No named row: the folder is emptied and the check passes.
    boxes.clear();
    // Only the names are cleared. Row 1 and row 3 keep their type and length, so a row without a
    // name is passed over whatever else it holds.
    for (int r = 1; r <= 3; ++r)
        parms().setTextMatrix(r, 1, QString());
    editor->check_parms(true, ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(leaves().isEmpty());
    EXPECT_EQ(screen().Rows(), base);

    // The button publishes; End does, then goes back to the name column.
    complete(4, "x");
    QTest::mouseClick(editor->cmd_add_parms, Qt::LeftButton);
    EXPECT_EQ(leaves(), (QStringList{QStringLiteral("?PARM.x?")}));
    complete(5, "y");
    // The control is shown so that the grid can take a key press. The cursor starts in column 4 to
    // make the return to column 1 visible.
    editor->show();
    ASSERT_TRUE(parms().Select(5, 4));
    QTest::keyClick(&parms(), Qt::Key_End);
    EXPECT_EQ(leaves(), (QStringList{QStringLiteral("?PARM.x?"), QStringLiteral("?PARM.y?")}));
    EXPECT_EQ(parms().Col(), 1);
    EXPECT_TRUE(boxes.isEmpty());

    // Leaving the parameters tab publishes too; entering it does not.
    complete(6, "z");
    editor->SSTab1->setCurrentIndex(3);
    EXPECT_EQ(leaves().size(), 2) << "entering the tab publishes nothing";
    editor->SSTab1->setCurrentIndex(0);
    EXPECT_EQ(leaves(), (QStringList{QStringLiteral("?PARM.x?"), QStringLiteral("?PARM.y?"), QStringLiteral("?PARM.z?")}));
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace
} // namespace veltra::qry::testing
