// The catalogue trees as start-up loads them from the host's files.

#include "designer_test_support.h"

#include "grid/flex_grid.h"

#include <QFile>
#include <QLabel>

namespace veltra::qry::testing {
namespace {

// Checks the catalogue trees row by row after start-up or after a direct load_db call. In these
// trees column 0 holds the caption, column 1 the kind (f for a folder, s for an entry), column 2
// the text that stands for the row, and column 3 the type code or the generator's file number. The
// tests that need their own files write them before start(), since start-up reads them; the
// generator test writes afterwards and calls load_db itself. Comparing whole columns fixes both
// the order and the number of rows.
class DictionaryTreesTest : public DesignerTest {
protected:
    // Starts at row 0, because these trees have no title row and their first entry is already
    // data.
    static QStringList column(grid::FlexGrid* g, int col) {
        QStringList out;
        for (int r = 0; r < g->Rows(); ++r)
            out << g->TextMatrix(r, col);
        return out;
    }
};

TEST_F(DictionaryTreesTest, TheGeneralDictionaryGivesGroupsTablesAndFields) {
    start();
    grid::FlexGrid* db = editor->flex_db;
    // One group holds two tables. A table's title appears twice in a row: first on its folder,
    // then on an entry of its own ahead of the fields.
    EXPECT_EQ(column(db, 0), (QStringList{QString::fromUtf8("מכירות"), QString::fromUtf8("הזמנות"),
                                          QString::fromUtf8("הזמנות"), QString::fromUtf8("מס' הזמנה"),
                                          QString::fromUtf8("שם לקוח"), QString::fromUtf8("פריטים"),
                                          QString::fromUtf8("פריטים"), QString::fromUtf8("פריט")}));
    EXPECT_EQ(column(db, 1), (QStringList{"f", "f", "s", "s", "s", "f", "s", "s"}));
    // A field's text is table, dot, field and a closing comma; the table's own entry has the bare
    // table name.
    EXPECT_EQ(db->TextMatrix(3, 2), QStringLiteral("orders.order_no,"));
    EXPECT_EQ(db->TextMatrix(4, 3), QStringLiteral("128"));
    EXPECT_EQ(db->TextMatrix(3, 3), QStringLiteral("1  ")) << "three characters, padded";
    EXPECT_EQ(db->RowOutlineLevel(0), 0);
    EXPECT_EQ(db->RowOutlineLevel(1), 1);
    EXPECT_EQ(db->RowOutlineLevel(3), 2);
    EXPECT_EQ(db->IsCollapsed(0), grid::OutlineCollapsed);
    EXPECT_TRUE(db->RowHidden(1)) << "every folder closed: only the top level shows";
    EXPECT_EQ(editor->lbl_duv->text(), QString::fromUtf8("כללי"));
    EXPECT_EQ(db->Row(), 0);
}

// Groups and tables run over many lines: a new group starts its first table
// again even under the name before, and a field's type code follows its own
// line (a blank or missing one padded, the first line's too).
TEST_F(DictionaryTreesTest, GroupsAndTablesRunOverLinesAndEachFieldKeepsItsOwnType) {
    // The title goes into the file with its letters reversed and comes out of the tree in reading
    // order.
    const QString a = QStringLiteral("א"), b = QStringLiteral("ב"), title = QStringLiteral("הלבט");
    // The arguments are group, table, table title, field, field title and type code. Cutting the
    // last line at 98 characters takes its 128 away, so f5 stands for a line that ends before its
    // type code.
    writeLines(dicFile(), {generalDicLine(a, "t1", title, "f1", "1", ""), generalDicLine(a, "t1", title, "f2", "2", "12"),
                           generalDicLine(b, "t1", title, "f3", "3", "12"), generalDicLine(b, "t1", title, "f4", "4", ""),
                           generalDicLine(b, "t2", title, "f5", "5", "128").left(98)});
    start();
    grid::FlexGrid* db = editor->flex_db;
    // Thirteen rows: group a with t1 and two fields, then group b with t1 and two fields and t2
    // with one. The second t1 gets a folder and an entry again because the group changed, though
    // the name did not.
    EXPECT_EQ(column(db, 0), (QStringList{a, u("טבלה"), u("טבלה"), "1", "2", b, u("טבלה"), u("טבלה"), "3", "4",
                                          u("טבלה"), u("טבלה"), "5"}));
    EXPECT_EQ(column(db, 1), (QStringList{"f", "f", "s", "s", "s", "f", "f", "s", "s", "s", "f", "s", "s"}));
    EXPECT_EQ(column(db, 2), (QStringList{a, "t1", "t1", "t1.f1,", "t1.f2,", b, "t1", "t1", "t1.f3,", "t1.f4,", "t2",
                                          "t2", "t2.f5,"}));
    const QStringList types = column(db, 3);
    // Rows 3, 4, 8, 9 and 12 are the fields f1 to f5. f3 keeps "12 " though f4 after it is blank,
    // and f5 is blank though its line was built with 128, so no code slips to a neighbour.
    EXPECT_EQ((QStringList{types[3], types[4], types[8], types[9], types[12]}),
              (QStringList{"   ", "12 ", "12 ", "   ", "   "}));
    EXPECT_EQ(db->RowOutlineLevel(6), 1) << "the second t1 sits under its own group";
    const DictionaryNames& names = editor->state().dictionary_names;
    // The lookup goes by table name alone: the fields of t1 from both groups are found under the
    // one name, while t2 does not take over f1.
    for (const char* field : {"f1", "f2", "f3", "f4"})
        EXPECT_TRUE(names.hasField("t1", field)) << field;
    EXPECT_TRUE(names.hasField("t2", "f5"));
    EXPECT_FALSE(names.hasField("t2", "f1"));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(DictionaryTreesTest, TheScreenTreeEndsWithTheParametersFolder) {
    // Has to be in place before start(), which builds the screen tree.
    const QString screen = folders.temp() + QStringLiteral("screen.z2u");
    // After the quote and the kind come the parent and the name, 20 characters each. The padding
    // counts characters, not UTF-8 bytes, so the Hebrew title fills its 50 places just as a Latin
    // one would.
    writeLines(screen, {QStringLiteral("\"fNULL                orders              orders              \""),
                        QStringLiteral("\"sorders              cust_name           ") +
                            QString::fromUtf8("שם לקוח").leftJustified(50) + QStringLiteral("128 \"")});
    start();
    grid::FlexGrid* tree = editor->flex_screen;
    ASSERT_EQ(tree->Rows(), 3);
    EXPECT_EQ(tree->TextMatrix(0, 0), QStringLiteral("orders"));
    // A screen field's text is its screen and name between question marks, unlike the comma form
    // of the dictionary tree.
    EXPECT_EQ(tree->TextMatrix(1, 2), QStringLiteral("?orders.cust_name?"));
    EXPECT_EQ(tree->TextMatrix(1, 0), QString::fromUtf8("שם לקוח"));
    EXPECT_EQ(tree->TextMatrix(2, 0), QString::fromUtf8("פרמטרים"));
    EXPECT_EQ(tree->TextMatrix(2, 2), QStringLiteral("SP"));
    EXPECT_EQ(tree->CellForeColor(2, 0), QColor(128, 0, 0));
    // The parameters folder is counted too: two rows from the file and one built in.
    EXPECT_EQ(editor->state().screen_base_rows, 3);
}

TEST_F(DictionaryTreesTest, TheFunctionsAndGeneratorListsEndWithTheirBuiltInEntries) {
    writeLines(base() + QStringLiteral("duv_files/func.z2u"),
               {QStringLiteral("f NULL                ") + QStringLiteral("Math"),
                QStringLiteral("s Math                ") + QStringLiteral("ABS")});
    // The shown number 12 and the file number 7 differ on purpose, so a mix-up of the two would
    // show.
    writeLines(base() + QStringLiteral("duv_files/duv_names.rec"),
               {QStringLiteral("01 sales").leftJustified(31) + QStringLiteral("orders").leftJustified(26) +
                QStringLiteral("12").leftJustified(10) + QStringLiteral("7")});
    start();
    const QStringList functions = column(editor->flex_func, 2);
    // Both lines of the file come first, and the built-in folder follows them directly.
    EXPECT_EQ(functions.mid(0, 3), (QStringList{"Math", "ABS", "Special Fields"}));
    EXPECT_EQ(functions.last(), QStringLiteral("'?sp.User?'"));
    grid::FlexGrid* duv = editor->flex_duv_list;
    ASSERT_EQ(duv->Rows(), 3);
    // The caption is made of the shown number and the name; the file number goes to column 3, out
    // of the caption.
    EXPECT_EQ(duv->TextMatrix(1, 0), QStringLiteral("     12       orders"));
    EXPECT_EQ(duv->TextMatrix(1, 3), QStringLiteral("7"));
    EXPECT_EQ(duv->TextMatrix(2, 0), QString::fromUtf8("כללי"));
    // The general dictionary has no generator file; -1 is also the number under which the next
    // test loads it.
    EXPECT_EQ(duv->TextMatrix(2, 3), QStringLiteral("-1"));
}

TEST_F(DictionaryTreesTest, AGeneratorDictionaryFillsTheTableListWithItsJoins) {
    start();
    const QString dictionary = base() + QStringLiteral("duv_files/duv_file_7.rec");
    const QString joins = base() + QStringLiteral("duv_files/duv_join_7.rec");
    // CUST has two lines but is one table, so four lines give three tables. The blank, "y" and "n"
    // flags cover the three cases of the outer flag.
    writeLines(dictionary, {duvFileLine("CUST", "NAME", "c", "", "1", "0"),
                            duvFileLine("CUST", "CITY", "c", "", "1", "0"),
                            duvFileLine("ORD", "NO", "ab", "y", "2", "1"),
                            duvFileLine("ITEM", "CODE", "i", "n", "3", "12")});
    // The second line names another table: ORD gets no join, and ITEM
    // still takes the third line.
    writeLines(joins, {QStringLiteral("1   c.conc = 1 "), QStringLiteral("9   stray"),
                       QStringLiteral("3   b.no = i.ord")});
    editor->load_db(dictionary, 7, joins, QStringLiteral("orders"));

    // A reference to the editor's own state, so the checks after the later load_db calls see the
    // new contents without fetching it again.
    const FormulaEditorState& s = editor->state();
    ASSERT_EQ(s.duv_tables_count, 3);
    ASSERT_EQ(s.arr_duv_tables.size(), 3u);
    struct Expected {
        const char* table;
        const char* alias;
        const char* outer;
        int number, parent;
        const char* join;
    } expected[] = {{"CUST", "c", "ל", 1, 0, "c.conc = 1"},
                    {"ORD", "b", "כ", 2, 1, ""},
                    {"ITEM", "i", "ל", 3, 21, "b.no = i.ord"}};
    for (int i = 0; i < 3; ++i) {
        const duv_table_rec& t = s.arr_duv_tables[size_t(i)];
        EXPECT_EQ(t.table_name, QString::fromLatin1(expected[i].table)) << i;
        EXPECT_EQ(t.alias, QString::fromLatin1(expected[i].alias)) << i;
        EXPECT_EQ(t.outer_flag, QString::fromUtf8(expected[i].outer)) << i;
        EXPECT_EQ(t.table_no, expected[i].number) << i;
        EXPECT_EQ(t.parent_no, expected[i].parent) << i;
        EXPECT_EQ(t.join_text, QString::fromLatin1(expected[i].join)) << i;
    }
    // The alias follows the field at a fixed width of three, so "c" has two spaces after it and
    // "ba" one. Unlike the general dictionary, a table has only its folder here and no entry of
    // its own.
    EXPECT_EQ(column(editor->flex_db, 2),
              (QStringList{"CUST", "CUST.NAME, @ c  ", "CUST.CITY, @ c  ", "ORD", "ORD.NO, @ ba ", "ITEM",
                           "ITEM.CODE, @ i  "}));
    EXPECT_EQ(editor->lbl_duv->text(), QStringLiteral("orders"));

    // Generator 0 never opens its join file; the general dictionary keeps
    // no table list.
    editor->load_db(dictionary, 0, joins, QStringLiteral("zero"));
    ASSERT_EQ(s.duv_tables_count, 3);
    // The same files gave this table "c.conc = 1" a moment ago, so an empty text also shows that
    // the old list was not kept.
    EXPECT_TRUE(s.arr_duv_tables[0].join_text.isEmpty());
    // The general dictionary has no join file, so an empty QVariant stands in the place of the
    // path.
    editor->load_db(dicFile(), -1, QVariant(), QString::fromUtf8("כללי"));
    EXPECT_EQ(s.duv_tables_count, 0);
    EXPECT_TRUE(s.arr_duv_tables.empty());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(DictionaryTreesTest, AMissingDictionaryShowsMessageTenAndKeepsTheTree) {
    // The fixture supplies the general dictionary, so it has to be taken away before start-up
    // looks for it.
    QFile::remove(dicFile());
    start();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8("לא קיים קובץ לטעינת המחולל"));
    EXPECT_EQ(editor->flex_db->Rows(), 0);
    // The query type box has its four entries, so a missing dictionary does not stop the rest of
    // the start-up.
    EXPECT_EQ(editor->combo_type_sh->count(), 4) << "start-up goes on";
}

} // namespace
} // namespace veltra::qry::testing
