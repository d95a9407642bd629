// The designer's dictionary and list files read into its table list, its
// name lookup and its trees: short and mismatched join files, generator file
// numbers as written, and the faults that end a reading.

#include "designer_test_support.h"

#include "dictionary/dictionary_files.h"
#include "grid/flex_grid.h"
#include "testing/test_support.h"

#include <QComboBox>
#include <QLabel>

namespace veltra::qry::testing {
namespace {

// Writes small dictionary, join, list and screen files into the test folders, lets the editor read
// them, and checks the table list, name lookup, trees and message boxes that result. Files read at
// start-up have to be written before start(); the numbered dictionaries may come later, because
// load_db is handed their paths. A line that cannot be read ends its reading in a box that names
// the procedure, and what was read before it stays. The helpers build the numbered paths, lay out
// a fixed-width list line and cut the procedure's name out of a box.
class DictionaryFilesTest : public DesignerTest {
protected:
    // The number goes into the name as text, so "7" and "007" give two different files.
    QString duvFile(const QString& n) const { return base() + QStringLiteral("duv_files/duv_file_") + n + ".rec"; }
    QString joinFile(const QString& n) const { return base() + QStringLiteral("duv_files/duv_join_") + n + ".rec"; }

    // A line of duv_names.rec: group, generator name, shown number, file number.
    static QString duvNamesLine(const QString& group, const QString& name, const QString& shown,
                                const QString& fileNumber) {
        // The widths 3, 28, 26 and 10 put the name at character 31, the shown number at 57 and the
        // file number at 67. leftJustified pads but does not cut, so a value longer than its width
        // would push the later ones out of place.
        return group.leftJustified(3) + QStringLiteral("sales").leftJustified(28) + name.leftJustified(26) +
               shown.leftJustified(10) + fileNumber;
    }

    // Picks the generator tree row whose file number is the given one.
    void pick(const QString& fileNumber) {
        grid::FlexGrid* list = editor->flex_duv_list;
        for (int r = 0; r < list->Rows(); ++r)
            if (list->TextMatrix(r, 3) == fileNumber) {
                // The double-click handler takes no arguments, so the row has to be made current
                // before it is called.
                list->setRow(r);
                editor->flex_duv_list_DblClick();
                return;
            }
        // Records a failure without ending the test, so the checks after the pick still run.
        ADD_FAILURE() << "no generator row " << fileNumber.toStdString();
    }

    QString errorLabel(int box) const {
        // Gives what follows the first separator. The space after the colon is kept, which is why
        // the expected labels begin with one. The box has to exist, so callers check boxes.size()
        // with an ASSERT first.
        return boxes[box].text.section(u("השגיאה ארעה בפרוצדורה :"), 1);
    }
};

TEST_F(DictionaryFilesTest, AShortJoinFileLeavesTheLastTablesWithoutAJoin) {
    start();
    writeLines(duvFile("2"), {duvFileLine("cust", "no", "a", "", "1", "0"), duvFileLine("ord", "no", "b", "", "2", "1"),
                              duvFileLine("item", "no", "c", "", "3", "2", "   ")});
    writeLines(joinFile("2"), {QStringLiteral("1   a.x = 1"), QStringLiteral("7   mismatched")});
    editor->load_db(duvFile("2"), 2, joinFile("2"), QStringLiteral("two"));
    const FormulaEditorState& s = editor->state();
    ASSERT_EQ(s.duv_tables_count, 3);
    EXPECT_EQ(s.arr_duv_tables[0].join_text, QStringLiteral("a.x = 1"));
    EXPECT_EQ(s.arr_duv_tables[1].join_text, QString()) << "its line names another table and is used up";
    EXPECT_EQ(s.arr_duv_tables[2].join_text, QString()) << "past the end of the join file";
    // A blank type code loads: the field is in the tree and in the lookup.
    EXPECT_EQ(editor->flex_db->TextMatrix(editor->flex_db->Rows() - 1, 3), QStringLiteral("   "));
    EXPECT_TRUE(s.dictionary_names.hasField(QStringLiteral("item"), QStringLiteral("no")));
    EXPECT_TRUE(s.dictionary_names.hasAlias(QStringLiteral("item"), QStringLiteral("c")));
    // The general dictionary read by start() had an orders table, so this shows that load_db
    // replaces the lookup instead of adding to it.
    EXPECT_FALSE(s.dictionary_names.hasTable(QStringLiteral("orders"))) << "the general one is gone";
    EXPECT_TRUE(boxes.isEmpty());
}

// The list file has to exist before start(), which fills the generator tree that pick() searches.
// No join file is written for either generator, and that alone brings up no box.
TEST_F(DictionaryFilesTest, GeneratorFileNumbersNameTheirFilesAsWrittenAndOnlyAsDigits) {
    writeLines(base() + QStringLiteral("duv_files/duv_names.rec"),
               {duvNamesLine("01", "seven", "7", "7"), duvNamesLine("01", "padded", "8", "007"),
                duvNamesLine("01", "climber", "9", "../x")});
    writeLines(duvFile("7"), {duvFileLine("seven", "no", "a", "", "1", "0")});
    writeLines(duvFile("007"), {duvFileLine("padded", "no", "a", "", "1", "0")});
    start();
    pick(QStringLiteral("7"));
    ASSERT_EQ(editor->state().arr_duv_tables.size(), 1u);
    EXPECT_EQ(editor->state().arr_duv_tables[0].table_name, QStringLiteral("seven"));
    pick(QStringLiteral("007"));
    ASSERT_EQ(editor->state().arr_duv_tables.size(), 1u);
    // The table name is what tells the two files apart: num_duv() gives "7" after this pick as
    // well, although the file opened was the one with 007 in its name.
    EXPECT_EQ(editor->state().arr_duv_tables[0].table_name, QStringLiteral("padded"));
    EXPECT_EQ(editor->num_duv(), QStringLiteral("7"));
    EXPECT_TRUE(boxes.isEmpty());

    // Text other than digits never reaches a file name: the pick ends in
    // the error box before anything changes.
    pick(QStringLiteral("../x"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, u("שגיאה בתוכנת VB"));
    EXPECT_EQ(errorLabel(0), QStringLiteral(" Ocx_formula_editor --- flex_duv_list_DblClick"));
    EXPECT_EQ(editor->state().arr_duv_tables[0].table_name, QStringLiteral("padded"));
    EXPECT_EQ(editor->num_duv(), QStringLiteral("7"));
}

// Each line has a new table name but the same number 1, so it is the change of name that starts a
// table. 40000 is also more than a signed 16-bit count can hold (32767).
TEST_F(DictionaryFilesTest, ADictionaryOfFortyThousandTablesLoadsWhole) {
    start();
    QStringList lines;
    lines.reserve(40000);
    // Base 36 keeps the names distinct and at most three characters long: 39999 is "uv3" (30*1296
    // + 31*36 + 3). The temporary byte array lives until the statement ends, so its constData()
    // stays valid during the call.
    for (int i = 0; i < 40000; ++i)
        lines << duvFileLine(QByteArray::number(i, 36).constData(), "f", "a", "", "1", "0");
    writeLines(duvFile("9"), lines);
    editor->load_db(duvFile("9"), 9, joinFile("9"), QStringLiteral("big"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    EXPECT_EQ(editor->state().duv_tables_count, 40000);
    ASSERT_EQ(editor->state().arr_duv_tables.size(), 40000u);
    EXPECT_EQ(editor->state().arr_duv_tables.back().table_name, QString::fromLatin1(QByteArray::number(39999, 36)));
    // A folder and a field row for every table.
    EXPECT_EQ(editor->flex_db->Rows(), 80000);
}

// The first three lines give five rows: a folder and two fields for cust, a folder and one field
// for ord. The fourth line still adds one row and one table before its number fails, hence 6 rows
// and a count of 3; the fifth line is not reached.
TEST_F(DictionaryFilesTest, ALineThatFailsEndsTheLoadAndTheTreeKeepsWhatWasRead) {
    start();
    // A blank table number cannot be read.
    writeLines(duvFile("4"), {duvFileLine("cust", "no", "a", "", "1", "0"), duvFileLine("cust", "name", "a", "", "1", "0"),
                              duvFileLine("ord", "no", "b", "", "2", "1"), duvFileLine("item", "no", "c", "", "", "2"),
                              duvFileLine("later", "no", "d", "", "4", "1")});
    editor->load_db(duvFile("4"), 4, joinFile("4"), QStringLiteral("four"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(errorLabel(0), QStringLiteral(" Ocx_formula_editor --- load_db"));
    EXPECT_EQ(editor->state().duv_tables_count, 3) << "the failing line's table was counted";
    QStringList shown;
    for (int r = 0; r < editor->flex_db->Rows(); ++r)
        shown << editor->flex_db->TextMatrix(r, 0).trimmed();
    EXPECT_EQ(shown.size(), 6) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("title of ord"))) << shown.join(" | ").toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("title of later"))) << shown.join(" | ").toStdString();
}

// Generator 2 is loaded first so that there is a label, a tree, a table list and a lookup to keep.
// Generator 3 has no file, and each of the four has to be the same after the attempt.
TEST_F(DictionaryFilesTest, AMissingDictionaryShowsMessageTenAndChangesNothing) {
    start();
    writeLines(duvFile("2"), {duvFileLine("cust", "no", "a", "", "1", "0")});
    editor->load_db(duvFile("2"), 2, joinFile("2"), QStringLiteral("two"));
    // Taken between the two loads, so the later comparison is with generator 2's tree and not with
    // the start-up one.
    const int rows = editor->flex_db->Rows();
    editor->load_db(duvFile("3"), 3, joinFile("3"), QStringLiteral("three"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, u("לא קיים קובץ לטעינת המחולל"));
    EXPECT_EQ(boxes[0].title, u("אשף השאילתות"));
    EXPECT_EQ(editor->lbl_duv->text(), QStringLiteral("two"));
    EXPECT_EQ(editor->flex_db->Rows(), rows);
    ASSERT_EQ(editor->state().arr_duv_tables.size(), 1u);
    EXPECT_EQ(editor->state().arr_duv_tables[0].table_name, QStringLiteral("cust"));
    EXPECT_TRUE(editor->state().dictionary_names.hasField(QStringLiteral("cust"), QStringLiteral("no")));
}

// A carriage return ends a line with or without a line feed after it, and the pair counts as one
// end, so no empty line appears between "a\nb" and "c". The last line needs no ending, and byte E0
// is read as the Hebrew letter alef.
TEST_F(DictionaryFilesTest, ALoneLineFeedDoesNotEndALine) {
    const QString path = folders.temp() + QStringLiteral("lines.rec");
    veltra::testing::writeFileBytes(path, QByteArray("a\nb\r\nc\rd\r\n\xe0"));
    const std::optional<QStringList> lines = readCatalogueLines(path);
    // The optional has to hold a value before it is dereferenced below.
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (QStringList{QStringLiteral("a\nb"), QStringLiteral("c"), QStringLiteral("d"), u("א")}));
}

// The part before the first equals sign goes to the combo box and the part up to the next one to
// arr_excel_formula. The two lists stay the same length, one entry each here, and AVG after the
// faulty line is not read.
TEST_F(DictionaryFilesTest, ASpreadsheetFormulaLineWithoutAnEqualsSignEndsTheListWithAnError) {
    writeLines(base() + QStringLiteral("duv_files/excel_func.z2u"),
               {QStringLiteral("SUM=SUM()=dropped"), QStringLiteral("broken"), QStringLiteral("AVG=AVERAGE()")});
    start();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(errorLabel(0), QStringLiteral(" Ocx_formula_editor --- combo_excel_formula_init"));
    ASSERT_EQ(editor->combo_excel_formula->count(), 1);
    EXPECT_EQ(editor->combo_excel_formula->itemText(0), QStringLiteral("SUM"));
    EXPECT_EQ(editor->state().arr_excel_formula, QStringList{"SUM()"});
}

// The first line is a whole folder entry: quote, kind f, parent, name and title. The second holds
// only the opening quote, so there is no kind or name to take from it.
TEST_F(DictionaryFilesTest, AScreenLineOfOneCharacterEndsTheScreenTreeWithAnError) {
    writeLines(folders.temp() + QStringLiteral("screen.z2u"),
               {QStringLiteral("\"fNULL                orders              orders              \""),
                QStringLiteral("\"")});
    start();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(errorLabel(0), QStringLiteral(" Ocx_formula_editor --- load_screen"));
    grid::FlexGrid* tree = editor->flex_screen;
    // A reading that succeeds ends with the parameters folder, so its absence shows that the error
    // came before that step.
    ASSERT_EQ(tree->Rows(), 1) << "the screen read so far stays, no parameters folder";
    EXPECT_EQ(tree->TextMatrix(0, 0), QStringLiteral("orders"));
}

} // namespace
} // namespace veltra::qry::testing
