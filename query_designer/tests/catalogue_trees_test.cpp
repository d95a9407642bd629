// The catalogue trees as the builder places their nodes, the search of the
// current tree, and the generator window.

#include "designer_test_support.h"

#include "grid/flex_grid.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QSignalSpy>

namespace veltra::qry::testing {
namespace {

// Builds the designer's trees from dictionary, screen and generator files written into the test's
// folders, then checks where each node lands, what a search finds and what picking a generator
// changes. The files must be written before start, which loads them. A tree row keeps its text in
// column 0, its kind in column 1, its key in column 2 and, in the generator list, its number in
// column 3. The editor's state names the current tree, which decides where a search looks, and the
// generator window takes that place while it is open.
class CatalogueTreesTest : public DesignerTest {
protected:
    // The answerer reads this when a box comes up, so a test can change its reply between two
    // calls.
    int answer = msgbox::Ok;

    void SetUp() override {
        DesignerTest::SetUp();
        // Each box is recorded before it is answered. The lambda holds this, so it must not be
        // called once the fixture is gone.
        msgbox::setAnswerer([this](const msgbox::Request& r) {
            boxes.append(r);
            return answer;
        });
    }

    static QStringList column(grid::FlexGrid* g, int col) {
        QStringList out;
        for (int r = 0; r < g->Rows(); ++r)
            out << g->TextMatrix(r, col);
        return out;
    }
    // Fixed columns: the group and its name fill the first 31 characters, the generator's name
    // starts at 31, its shown number at 57 and its file number at 67. leftJustified pads but does
    // not cut, so a value longer than its field would push the later ones out of place.
    static QString generatorLine(const char* group, const char* groupName, const char* shown, const char* name,
                                 const char* file) {
        return (QString::fromLatin1(group) + QLatin1Char(' ') + QString::fromLatin1(groupName)).leftJustified(31) +
               QString::fromLatin1(name).leftJustified(26) + QString::fromLatin1(shown).leftJustified(10) +
               QString::fromLatin1(file);
    }
    // Generators A and A2 under group 01, B under 02; only 11's dictionary
    // file is there.
    void writeGenerators() {
        writeLines(base() + QStringLiteral("duv_files/duv_names.rec"),
                   {generatorLine("01", "sales", "11", "A", "11"), generatorLine("01", "sales", "12", "A2", "12"),
                    generatorLine("02", "stock", "21", "B", "21")});
        writeLines(base() + QStringLiteral("duv_files/duv_file_11.rec"),
                   {duvFileLine("CUST", "NAME", "c", "", "1", "0", "128")});
    }
    // Gives the first row whose column 3 matches. A result of -1 means no such row, which is not
    // to be confused with the text "-1" that marks the general entry in that column.
    int rowOfExtra(const QString& extra) {
        for (int r = 0; r < editor->flex_duv_list->Rows(); ++r)
            if (editor->flex_duv_list->TextMatrix(r, 3).trimmed() == extra)
                return r;
        return -1;
    }
    // Goes the user's way: open the window, make the row current, double-click. If a definition
    // has been filled in, opening asks first and the fixture's answer decides. A failed ASSERT
    // here leaves only this helper, and the calling test goes on.
    void pickGenerator(const QString& extra) {
        editor->tipul_fram_duv_list(true);
        ASSERT_GE(rowOfExtra(extra), 0) << extra.toStdString();
        editor->flex_duv_list->setRow(rowOfExtra(extra));
        editor->flex_duv_list_DblClick();
    }
};

TEST_F(CatalogueTreesTest, GeneratorsGiveAFolderPerGroupAndTheGeneralEntryLast) {
    writeGenerators();
    start();
    grid::FlexGrid* list = editor->flex_duv_list;
    // Kinds are "f" for a folder and "s" for a leaf. The general entry is a folder with nothing
    // under it, so its kind alone does not tell it from a group.
    EXPECT_EQ(column(list, 1), (QStringList{"f", "s", "s", "f", "s", "f"}));
    EXPECT_EQ(column(list, 0), (QStringList{"01   sales", "     11       A", "     12       A2", "02   stock",
                                            "     21       B", u("כללי")}));
    EXPECT_EQ(column(list, 2), (QStringList{"01", "11", "12", "02", "21", "-1"}));
    // Column 3 is what tells the rows apart when one is picked: blank for a group, a number for a
    // generator, -1 for the general entry.
    EXPECT_EQ(column(list, 3), (QStringList{"", "11", "12", "", "21", "-1"}));
    const int levels[] = {0, 1, 1, 0, 1, 0};
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(list->RowOutlineLevel(r), levels[r]) << r;
    EXPECT_EQ(list->BackColor(), QColor(100, 238, 249));
    EXPECT_EQ(list->font().pointSize(), 10);
}

TEST_F(CatalogueTreesTest, TheDictionaryTreeShowsInTheStationsZ2UFont) {
    // The blanks around the name are trimmed before it is used, as the family read back below
    // shows.
    editor->set_z2u_font(QStringLiteral(" DejaVu Sans Mono "));
    editor->set_z2u_font(QString()); // a station without the font keeps the one before
    start();
    EXPECT_EQ(editor->flex_db->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_NE(editor->flex_func->font().family(), QStringLiteral("DejaVu Sans Mono"));
}

// Rows past what 16 bits count: the folders' rows are kept whole, so the
// last tables' fields still go under their own folders.
TEST_F(CatalogueTreesTest, ADictionaryOfMoreThan32767RowsPlacesItsLastFieldsUnderTheirTable) {
    QStringList lines;
    for (int t = 0; t < 340; ++t)
        for (int f = 0; f < 100; ++f)
            lines << generalDicLine(u("תוריכמ"), QStringLiteral("t%1").arg(t), u("הלבט"), QStringLiteral("f%1").arg(f),
                                    u("הדש"), "128");
    writeLines(dicFile(), lines);
    start();
    grid::FlexGrid* db = editor->flex_db;
    // One group row, then 102 rows for each table: its folder, its own leaf and 100 fields. That
    // makes 34681 rows, with the last table's folder at 34579, beyond what a signed 16-bit row
    // number can hold.
    ASSERT_EQ(db->Rows(), 1 + 340 * 102);
    const int lastTable = db->Rows() - 102;
    ASSERT_GT(lastTable, 32767);
    EXPECT_EQ(db->TextMatrix(lastTable, 2), QStringLiteral("t339"));
    // The first field is two rows below the folder because the table's own leaf comes between
    // them.
    EXPECT_EQ(db->TextMatrix(lastTable + 2, 2), QStringLiteral("t339.f0,"));
    EXPECT_EQ(db->TextMatrix(db->Rows() - 1, 2), QStringLiteral("t339.f99,"));
    EXPECT_EQ(db->RowOutlineLevel(db->Rows() - 1), 2);
}

// Screen B's fields come after a field of A that the file lists later: that
// field's screen is no longer the most recent folder, so it goes under B.
TEST_F(CatalogueTreesTest, AFieldOfAnEarlierScreenGoesUnderTheLatestScreen) {
    // A line is quoted and has fixed columns: one character of kind, 20 of parent, 20 of field, 50
    // of description. A screen gives NULL as its parent, and a field gives its screen's name.
    auto screenLine = [](const char* kind, const char* parent, const char* field, const char* description) {
        return QLatin1Char('"') + QString::fromLatin1(kind) + QString::fromLatin1(parent).leftJustified(20) +
               QString::fromLatin1(field).leftJustified(20) + QString::fromLatin1(description).leftJustified(50) +
               QStringLiteral("0   \"");
    };
    writeLines(folders.temp() + QStringLiteral("screen.z2u"),
               {screenLine("f", "NULL", "A", "A"), screenLine("s", "A", "a1", "a1"), screenLine("f", "NULL", "B", "B"),
                screenLine("s", "B", "b1", "b1"), screenLine("s", "A", "a2", "a2")});
    start();
    grid::FlexGrid* tree = editor->flex_screen;
    // Rows keep the order of the file, so a2 follows b1. The parameters folder at the end comes
    // from no line of the file.
    EXPECT_EQ(column(tree, 0), (QStringList{"A", "a1", "B", "b1", "a2", u("פרמטרים")}));
    EXPECT_EQ(tree->TextMatrix(4, 2), QStringLiteral("?A.a2?")) << "its key keeps its own screen";
    EXPECT_EQ(tree->RowOutlineLevel(4), 1);
    // Row 2 is B's folder. Opening it alone shows a2, while a1 stays hidden under the closed A.
    tree->setIsCollapsed(2, grid::OutlineExpanded);
    EXPECT_FALSE(tree->RowHidden(4)) << "it shows when B opens";
    EXPECT_TRUE(tree->RowHidden(1));
}

// The parameter check's way: rows below the first finish go, the reset
// call, the folder "SP" made current, one leaf a parameter, the finish.
TEST_F(CatalogueTreesTest, TheParameterNodesGoUnderTheParametersFolderEveryTime) {
    writeLines(folders.temp() + QStringLiteral("screen.z2u"),
               {QStringLiteral("\"fNULL                A                   A                   \""),
                QStringLiteral("\"sA                   a1                  ") + QStringLiteral("a1").leftJustified(50) +
                    QStringLiteral("0   \"")});
    start();
    grid::FlexGrid* tree = editor->flex_screen;
    const int base = editor->state().screen_base_rows;
    ASSERT_EQ(base, 3) << "a screen, its field and the folder SP";
    // The second round starts with the first round's leaves still in the tree and must end with
    // the same six rows, not nine.
    for (int round = 0; round < 2; ++round) {
        // Rows go from the bottom up, so the rows above the base keep their numbers.
        while (tree->Rows() > base)
            tree->RemoveItem(tree->Rows() - 1);
        // Four times "-1" is a signal, not a node. It comes before the leaves, and the row count
        // must not change.
        editor->build_flex(tree, "-1", "-1", "-1", "-1");
        EXPECT_EQ(tree->Rows(), base) << "the reset call adds nothing";
        // The leaves go under the current row's folder, so the last base row, the parameters
        // folder, has to be current before the first of them is built.
        tree->setRow(base - 1);
        for (const char* name : {"first", "second", "third"})
            editor->build_flex(tree, QStringLiteral("?PARM.%1?").arg(name), QString::fromLatin1(name),
                               QStringLiteral("s"), QStringLiteral("PARM"));
        // The finish closes the folders and makes row 0 current again. A further round therefore
        // has to set the row anew.
        editor->end_build_flex(tree);
        EXPECT_EQ(column(tree, 0), (QStringList{"A", "a1", u("פרמטרים"), "first", "second", "third"})) << round;
        for (int r = 3; r < 6; ++r)
            EXPECT_EQ(tree->RowOutlineLevel(r), 1) << round << r;
        EXPECT_EQ(tree->IsCollapsed(2), grid::OutlineCollapsed) << round;
        EXPECT_EQ(tree->IsCollapsed(0), grid::OutlineCollapsed) << round;
        EXPECT_TRUE(tree->RowHidden(4)) << round;
        EXPECT_EQ(tree->Row(), 0) << round;
        // The tree has six rows by now, but the base stays at 3. If it grew with the tree, the
        // removal loop would leave old parameters behind.
        EXPECT_EQ(editor->state().screen_base_rows, base) << "set once";
    }
}

// The general dictionary: 0 group, 1 orders folder, 2 its leaf, 3 order_no,
// 4 cust_name, 5 items folder, 6 its leaf, 7 item_no.
TEST_F(CatalogueTreesTest, TheSearchTestsTheRowsFromTheCurrentOneInItsDirectionOnly) {
    start();
    grid::FlexGrid* db = editor->flex_db;
    const QString missed = u("אין אפשרות למצוא את המחרוזת ");
    // The starting row is tested too, so "down" from 3 can find 3. From 6 only rows 6 and 7 are
    // tested, and the orders rows above are missed. Letter case is ignored, but the whole title or
    // key has to match: "order" does not find "orders".
    struct Case {
        const char* name;
        int from;
        const char* text;
        const char* direction;
        int found; // -1: the message
    } cases[] = {
        {"down from the match finds it again", 3, "ORDERS.ORDER_NO", "DOWN", 3},
        {"down passes closed folders", 0, "items", "DOWN", 5},
        {"the key loses its comma", 0, "orders.cust_name", "DOWN", 4},
        {"a title typed as the tree shows it", 0, "מס' הזמנה", "DOWN", 3},
        {"the mirrored spelling is no match", 0, "הנמזה 'סמ", "DOWN", -1},
        {"a table's title, upwards", 2, "הזמנות", "UP", 2},
        {"up from row 0 tests row 0 only", 0, "orders", "UP", -1},
        {"up finds row 0", 0, "מכירות", "UP", 0},
        {"no wrap-around", 6, "orders", "DOWN", -1},
        {"a part of the text is no match", 0, "order", "DOWN", -1},
        {"another direction tests nothing", 3, "orders.order_no", "LEFT", -1},
    };
    for (const Case& c : cases) {
        boxes.clear();
        // The finish comes before setRow because it makes row 0 current; the other way round each
        // case would start from the top.
        editor->end_build_flex(db); // every folder closed, row 0
        db->setRow(c.from);
        QString text = u(c.text);
        editor->find_str(text, QString::fromLatin1(c.direction));
        if (c.found < 0) {
            ASSERT_EQ(boxes.size(), 1) << c.name;
            EXPECT_EQ(boxes[0].text, missed + u(c.text) + u(" בכיוון זה")) << c.name;
            EXPECT_EQ(boxes[0].title, u("אשף השאילתות")) << c.name;
            // A miss leaves the current row where it was, so the user can try the other direction
            // from the same place.
            EXPECT_EQ(db->Row(), c.from) << c.name;
        } else {
            EXPECT_TRUE(boxes.isEmpty()) << c.name;
            EXPECT_EQ(db->Row(), c.found) << c.name;
        }
    }
    // The match inside a closed folder opens that row only.
    editor->end_build_flex(db);
    QString items = QStringLiteral("items");
    editor->find_str(items, QStringLiteral("DOWN"));
    EXPECT_EQ(db->IsCollapsed(5), grid::OutlineExpanded);
    // The found row 5 is current and open, yet the group folder above it stays closed, so a match
    // does not by itself bring the row into view.
    EXPECT_EQ(db->IsCollapsed(0), grid::OutlineCollapsed);
    EXPECT_EQ(db->IsCollapsed(1), grid::OutlineCollapsed);
}

TEST_F(CatalogueTreesTest, TableDotFieldFindsTheGeneralLeafButNotTheGeneratorsOne) {
    writeLines(dicFile(), {generalDicLine(u("תוריכמ"), "CUST", u("תוחוקל"), "NAME", u("םש"), "128")});
    writeGenerators();
    start();
    QString wanted = QStringLiteral("CUST.NAME");
    editor->find_str(wanted, QStringLiteral("DOWN"));
    EXPECT_TRUE(boxes.isEmpty());
    // The stored key ends in a comma, which the search drops before comparing; that is how
    // "CUST.NAME" matches it.
    EXPECT_EQ(editor->flex_db->TextMatrix(editor->flex_db->Row(), 2), QStringLiteral("CUST.NAME,"));

    pickGenerator("11");
    // The generator's leaf adds its alias after the comma, so dropping a final comma does not
    // bring its key down to "CUST.NAME".
    ASSERT_EQ(editor->flex_db->TextMatrix(1, 2), QStringLiteral("CUST.NAME, @ c  "));
    // The closing gives the dictionary tree the focus (the control is not
    // on screen here).
    editor->flex_db_GotFocus();
    // With the generator list still current the search would test nothing and show no message, and
    // the count below would fail for another reason.
    ASSERT_EQ(editor->state().curr_tree, QStringLiteral("db"));
    boxes.clear();
    editor->find_str(wanted, QStringLiteral("DOWN"));
    EXPECT_EQ(boxes.size(), 1) << "the generator's key carries the alias";
}

TEST_F(CatalogueTreesTest, WithTheGeneratorWindowOpenNoTreeIsSearched) {
    writeGenerators();
    start();
    editor->tipul_fram_duv_list(true);
    ASSERT_EQ(editor->state().curr_tree, QStringLiteral("duv_list"));
    QString text = QStringLiteral("nothing of the kind");
    editor->find_str(text, QStringLiteral("DOWN"));
    // The text is in no tree, so a search that ran would have reported a miss. The absence of a
    // box shows that none was searched.
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(CatalogueTreesTest, TheGeneratorWindowOpensAndCloses) {
    writeGenerators();
    start();
    // A filled output column makes the definition count as work in progress, which is why opening
    // the window asks first.
    output(1, QStringLiteral("orders"), QStringLiteral("order_no"));
    answer = msgbox::No;
    editor->tipul_fram_duv_list(true);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, u("אשף השאילתות"));
    EXPECT_FALSE(editor->fram_modal_win->isVisibleTo(editor.get())) << "No changes nothing";
    EXPECT_EQ(editor->StatusForRead(), QStringLiteral("REGULAR"));
    EXPECT_EQ(editor->Get_flex_sadot_text(4, 1), QStringLiteral("orders"));
    EXPECT_EQ(editor->state().curr_tree, QStringLiteral("db"));

    answer = msgbox::Yes;
    editor->tipul_fram_duv_list(true);
    // The definition is cleared when the window opens, before a generator is picked. Closing the
    // window without a choice does not bring it back.
    EXPECT_TRUE(editor->Get_flex_sadot_text(4, 1).trimmed().isEmpty()) << "Yes clears the definition";
    EXPECT_TRUE(editor->fram_modal_win->isVisibleTo(editor.get()));
    EXPECT_EQ(editor->StatusForRead(), QStringLiteral("DUV_LIST"));
    EXPECT_EQ(editor->lbl_caption->text(), u("בחירת סביבת עבודה"));
    // The dictionary tree is disabled while the window is up; each way of closing it has to enable
    // the tree again.
    EXPECT_FALSE(editor->flex_db->isEnabled());
    for (grid::FlexGrid* tree : {editor->flex_db, editor->flex_screen, editor->flex_func})
        EXPECT_EQ(tree->BackColor(), QColor(221, 247, 255)) << "no tree is current";
    editor->img_close_Click();
    EXPECT_EQ(editor->StatusForRead(), QStringLiteral("REGULAR"));
    EXPECT_TRUE(editor->flex_db->isEnabled());
}

TEST_F(CatalogueTreesTest, PickingAGenerator) {
    writeGenerators();
    start();
    // Counts the event over the whole test: one for each double-click in the window, whether or
    // not anything was loaded.
    QSignalSpy raised(editor.get(), &FormulaEditor::AfterSelecetDuv);
    const int generalRows = editor->flex_db->Rows();

    // A group folder: the window closes, the event comes, nothing loads.
    editor->tipul_fram_duv_list(true);
    // Row 0 is the group folder "01 sales", whose column 3 is blank, so there is no generator to
    // switch to.
    editor->flex_duv_list->setRow(0);
    editor->flex_duv_list_DblClick();
    EXPECT_EQ(raised.count(), 1);
    EXPECT_EQ(editor->StatusForRead(), QStringLiteral("REGULAR"));
    EXPECT_FALSE(editor->fram_modal_win->isVisibleTo(editor.get()));
    EXPECT_EQ(editor->num_duv(), QStringLiteral("-1"));
    EXPECT_EQ(editor->flex_db->Rows(), generalRows);

    pickGenerator("11");
    EXPECT_EQ(raised.count(), 2);
    EXPECT_EQ(editor->num_duv(), QStringLiteral("11"));
    EXPECT_EQ(editor->lbl_duv->text(), QStringLiteral("11       A"));
    // The generator's dictionary replaces the general one: its single table gives a folder and one
    // field.
    EXPECT_EQ(editor->flex_db->Rows(), 2);
    EXPECT_TRUE(editor->flex_db->isEnabled()) << "the window closed";
    EXPECT_EQ(editor->flex_duv_list->IsCollapsed(0), grid::OutlineCollapsed);

    // The same generator again reloads nothing.
    editor->flex_db->setTextMatrix(0, 0, QStringLiteral("marked"));
    pickGenerator("11");
    EXPECT_EQ(raised.count(), 3);
    EXPECT_EQ(editor->flex_db->TextMatrix(0, 0), QStringLiteral("marked"));

    // A generator whose file is missing: message 10, its number, the tree
    // before, the event all the same.
    boxes.clear();
    pickGenerator("12");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, u("לא קיים קובץ לטעינת המחולל"));
    // The number changes although the load failed, so for now it says 12 while the tree and the
    // table list are still those of 11.
    EXPECT_EQ(editor->num_duv(), QStringLiteral("12"));
    EXPECT_EQ(editor->flex_db->TextMatrix(0, 0), QStringLiteral("marked"));
    EXPECT_EQ(editor->state().duv_tables_count, 1) << "the table list of the generator before";
    EXPECT_EQ(raised.count(), 4);
    EXPECT_EQ(editor->StatusForRead(), QStringLiteral("REGULAR"));

    // The general entry.
    pickGenerator("-1");
    EXPECT_EQ(editor->num_duv(), QStringLiteral("-1"));
    EXPECT_EQ(editor->flex_db->Rows(), generalRows);
    EXPECT_EQ(editor->lbl_duv->text(), u("כללי"));
    EXPECT_EQ(raised.count(), 5);

    // The switch without the window raises nothing.
    editor->refresh_duv(11);
    EXPECT_EQ(editor->num_duv(), QStringLiteral("11"));
    EXPECT_EQ(raised.count(), 5);
    EXPECT_TRUE(editor->flex_db->isEnabled());
    // The flag must be down again when the call returns, or later picks in the window would stay
    // silent too.
    EXPECT_FALSE(editor->state().sw_no_duv_event);
}

TEST_F(CatalogueTreesTest, AGeneratorNumberThatIsNoNumberChangesNothing) {
    writeGenerators();
    start();
    QSignalSpy raised(editor.get(), &FormulaEditor::AfterSelecetDuv);
    editor->tipul_fram_duv_list(true);
    editor->flex_duv_list->setRow(1);
    // Only column 3 is changed; column 2 still holds "11". The refusal shows that the number is
    // taken from column 3.
    editor->flex_duv_list->setTextMatrix(1, 3, QStringLiteral("1/../x"));
    editor->flex_duv_list_DblClick();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(u("השגיאה ארעה בפרוצדורה"))) << boxes[0].text.toStdString();
    EXPECT_EQ(editor->num_duv(), QStringLiteral("-1"));
    // The fault stops the pick before the window closes and before the event, so the user can
    // choose another row.
    EXPECT_EQ(editor->StatusForRead(), QStringLiteral("DUV_LIST")) << "the window stays open";
    EXPECT_EQ(raised.count(), 0);
}

} // namespace
} // namespace veltra::qry::testing
