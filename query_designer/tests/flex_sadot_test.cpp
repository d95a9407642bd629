// The output-columns grid: its set-up, adding a picked field, finding a
// column, clearing and moving columns.

#include "designer_test_support.h"

#include "grids/flex_sadot.h"
#include "grids/grid_service.h"

#include "geometry/twips.h"
#include "grid/flex_grid.h"
#include "vb/vb_values.h"

#include <QTest>

namespace veltra::qry::testing {
namespace {

// Checks the output-columns grid, where a grid column is one output column and a row is one of its
// properties. Picked fields enter through add_sade_to_flex_sadot, which takes a column whose
// caption in row 1 is blank. Set_flex_sadot_text writes a cell and updates what depends on it,
// while setTextMatrix is used here to lay down cell text directly. The fixed Hebrew words are held
// in the cells with their letters reversed, and TextDisplay gives them in reading order. SetUp
// starts the designer first and only then takes its grid.
class FlexSadotTest : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        start();
        grid = editor->flex_sadot;
    }
    // The values in order are the caption (row 1), the type code (which decides rows 2 and 3), the
    // table (row 4), the alias (row 8), the field name (row 5) and the mark of row 7. Only the
    // code and the name vary between tests.
    static new_sade_rec field(const char* code, const char* name = "amount") {
        return {QString::fromUtf8("סכום"), QString::fromLatin1(code), QStringLiteral("orders"), QStringLiteral("a"),
                QString::fromLatin1(name), QString::fromUtf8("כ")};
    }
    grid::FlexGrid* grid = nullptr;
};

TEST_F(FlexSadotTest, SetUpGivesTheShapeCaptionsNumbersAndHiddenRows) {
    EXPECT_EQ(grid->Rows(), 22);
    EXPECT_EQ(grid->Cols(), 31);
    // Row 0 holds the column numbers, so the caption of row r is entry r - 1, and 21 captions make
    // up the 22 rows.
    const char* const captions[] = {"תרתוכ", "גוס", "טמרופ", "הלבט", "הדש", "ריצ .ט", "הגוצתל", "Alias",
                                    "הלועפ גוס", "םייניב םוכיס", "ץוביק", "את עבצ", "ןפוג ינייפאמ", "חוור תורוש",
                                    "בושיח גוס", "0 ימוכס תגצה", "החסונ", "ןפוג עבצ", "Bold", "Underline", "Italic"};
    for (int r = 1; r <= 21; ++r)
        EXPECT_EQ(grid->TextMatrix(r, 0), QString::fromUtf8(captions[r - 1])) << r;
    for (int c = 1; c <= 30; ++c)
        EXPECT_EQ(grid->TextMatrix(0, c), QString::number(c));
    for (int r = 1; r <= 21; ++r) {
        // Rows 1 to 5 and row 7 stay visible. The hidden rows still hold values that other code
        // reads, such as the alias in row 8.
        const bool hidden = r == 6 || r >= 8;
        EXPECT_EQ(grid->RowHidden(r), hidden) << r;
    }
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->CellBackColor(1, 5), QColor(221, 247, 255));
    EXPECT_EQ(grid->CellFontName(1, 5), QStringLiteral("Ariel"));
    EXPECT_EQ(grid->CellForeColor(0, 3), QColor(0, 0, 255));
    EXPECT_EQ(grid->ColWidth(0), 1000);
    // The fixed words draw in reading order; the cells keep them held.
    EXPECT_EQ(grid->TextDisplay(9, 0), QString::fromUtf8("סוג פעולה"));
    EXPECT_EQ(grid->TextDisplay(1, 0), QString::fromUtf8("כותרת"));
}

TEST_F(FlexSadotTest, APickedFieldFillsTheFirstColumnWithoutACaption) {
    add_sade_to_flex_sadot(*grid, field("261"));
    EXPECT_EQ(grid->TextMatrix(1, 1), QString::fromUtf8("סכום"));
    EXPECT_EQ(grid->TextMatrix(2, 1), QString::fromUtf8("רפסמ"));
    EXPECT_EQ(grid->TextMatrix(3, 1), QStringLiteral("----,--&.&&"));
    EXPECT_EQ(grid->TextMatrix(4, 1), QStringLiteral("orders"));
    EXPECT_EQ(grid->TextMatrix(5, 1), QStringLiteral("amount"));
    EXPECT_EQ(grid->TextMatrix(7, 1), QString::fromUtf8("כ"));
    EXPECT_EQ(grid->TextMatrix(8, 1), QStringLiteral("a"));
    EXPECT_EQ(grid->TextDisplay(2, 1), QString::fromUtf8("מספר"));

    // The code is matched as text, not as a number: "128" gives the Hebrew type, but " 128" with a
    // leading blank gives nothing. A code without a type, such as "2", leaves both rows empty.
    struct Case {
        const char* code;
        const char* type;
        const char* format;
    } cases[] = {{"2", "", ""},        {" 128", "", ""},          {"128", "תירבע", ""},
                 {"7", "ךיראת", "DD/MM/YYYY"}, {"-1", "Z2U תילגנא", ""}, {"998", "תילגנא", ""}};
    for (const Case& c : cases) {
        // The grid is emptied before each case. Otherwise column 1 would still be taken and the
        // pick would land in column 2.
        editor->new_sheilta();
        add_sade_to_flex_sadot(*grid, field(c.code));
        EXPECT_EQ(grid->TextMatrix(2, 1), QString::fromUtf8(c.type)) << c.code;
        EXPECT_EQ(grid->TextMatrix(3, 1), QString::fromUtf8(c.format)) << c.code;
    }
}

TEST_F(FlexSadotTest, AFreedColumnTakesTheNextFieldAndKeepsItsOtherRows) {
    add_sade_to_flex_sadot(*grid, field("261", "first"));
    add_sade_to_flex_sadot(*grid, field("261", "second"));
    grid->setTextMatrix(9, 2, QString::fromUtf8("ןוימ"));
    // Two blanks count as no caption, so column 2 is free again and the third pick goes there
    // instead of to column 3. Rows that the pick does not write keep their text: the operation in
    // row 9, and the number format in row 3 left by code 261.
    grid->setTextMatrix(1, 2, QStringLiteral("  "));
    add_sade_to_flex_sadot(*grid, field("128", "third"));
    EXPECT_EQ(grid->TextMatrix(5, 2), QStringLiteral("third"));
    EXPECT_EQ(grid->TextMatrix(9, 2), QString::fromUtf8("ןוימ"));
    EXPECT_EQ(grid->TextMatrix(3, 2), QStringLiteral("----,--&.&&")) << "a Hebrew type writes no format";
}

TEST_F(FlexSadotTest, AFullGridDropsThePickSilently) {
    // A caption alone makes a column taken, so filling row 1 is enough to leave no room in the
    // grid.
    for (int c = 1; c <= 30; ++c)
        grid->setTextMatrix(1, c, QStringLiteral("x"));
    add_sade_to_flex_sadot(*grid, field("261"));
    for (int c = 1; c <= 30; ++c)
        EXPECT_EQ(grid->TextMatrix(5, c), QString()) << c;
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(FlexSadotTest, ExistingColumnsAreFoundByFieldTableAndAlias) {
    QVariant sade = QStringLiteral("amount"), table = QStringLiteral("orders"), alias = QStringLiteral("a");
    EXPECT_EQ(editor->check_exist_sade(sade, table, alias), -1);
    // Two columns hold the same field, and the lower number, 3, is the answer. The blanks around
    // the table name show that cell text is trimmed before it is compared.
    for (int c : {3, 5}) {
        grid->setTextMatrix(4, c, QStringLiteral(" orders "));
        grid->setTextMatrix(5, c, QStringLiteral("amount"));
        grid->setTextMatrix(8, c, QStringLiteral("a"));
    }
    EXPECT_EQ(editor->check_exist_sade(sade, table, alias), 3);
    QVariant upper = QStringLiteral("AMOUNT");
    EXPECT_EQ(editor->check_exist_sade(upper, table, alias), -1) << "letter case counts";
    // A default QVariant is null, and the answer is -1, as for a field that is not there.
    QVariant null;
    EXPECT_EQ(editor->check_exist_sade(null, table, alias), -1);
}

TEST_F(FlexSadotTest, ClearingKeepsTheCaptionRowsBackgroundAndTheNumbers) {
    add_sade_to_flex_sadot(*grid, field("261"));
    // Grey is put on row 3 to show that clearing also resets colours: row 3 turns white while row
    // 1 keeps its light blue.
    grid->setCellBackColor(3, 1, QColor(224, 224, 224));
    flex_clear(*grid, 1, 1);
    EXPECT_EQ(grid->TextMatrix(1, 1), QString());
    EXPECT_EQ(grid->CellBackColor(1, 1), QColor(221, 247, 255));
    EXPECT_EQ(grid->CellBackColor(3, 1), QColor(255, 255, 255));
    EXPECT_EQ(grid->TextMatrix(0, 1), QStringLiteral("1"));
    EXPECT_EQ(grid->TextMatrix(2, 0), QString::fromUtf8("גוס"));
    editor->Set_flex_sort_text(QStringLiteral("head"), 0, 1);
    // The two numbers are the first column and then the first row to clear. With 1, 0 the clearing
    // starts at column 1 of row 0, so the text at (0, 1) goes; with 1, 1 above, row 0 is spared.
    flex_clear(*editor->flex_sort, 1, 0);
    EXPECT_EQ(editor->Get_flex_sort_text(0, 1), QString()) << "from row 0 the sort grid's row 0 empties too";
}

TEST_F(FlexSadotTest, DraggingAColumnMovesItsCellsAndRenumbersRowZero) {
    // The drag needs real cell positions, so the designer is sized and shown before any are asked
    // for.
    editor->resize(1200, 900);
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    for (int c = 1; c <= 4; ++c)
        grid->setTextMatrix(5, c, QStringLiteral("f%1").arg(c));
    const auto centre = [&](int col) {
        // CellRect answers in twips while Qt's mouse events need pixels, so the centre is worked
        // out first and then converted.
        const QRect r = grid->CellRect(0, col);
        return QPoint(twips::toPixels(r.x() + r.width() / 2), twips::toPixels(r.y() + r.height() / 2));
    };
    const QPoint from = centre(4), to = centre(2);
    // The press has to reach the child widget under the point, in that widget's own coordinates,
    // hence childAt and mapFrom.
    QWidget* target = grid->childAt(from);
    ASSERT_TRUE(target);
    QTest::mousePress(target, Qt::LeftButton, {}, target->mapFrom(grid, from));
    QWidget* drop = grid->childAt(to);
    ASSERT_TRUE(drop);
    QTest::mouseRelease(drop, Qt::LeftButton, {}, drop->mapFrom(grid, to));
    // The dragged column takes the place it is dropped on and those between move one to the right:
    // f1 f2 f3 f4 becomes f1 f4 f2 f3. The numbers in row 0 do not travel with the cells.
    EXPECT_EQ(grid->TextMatrix(5, 2), QStringLiteral("f4"));
    EXPECT_EQ(grid->TextMatrix(5, 3), QStringLiteral("f2"));
    EXPECT_EQ(grid->TextMatrix(5, 4), QStringLiteral("f3"));
    for (int c = 1; c <= 30; ++c)
        EXPECT_EQ(grid->TextMatrix(0, c), QString::number(c)) << c;
}

TEST_F(FlexSadotTest, TheFormulaRowMarksAFormulaColumn) {
    // A text starting with "=" in row 17 makes column 2 a formula column: the table row gets the
    // formula word and the field row a quoted blank. Replacing it by "x" empties the table row
    // again.
    editor->Set_flex_sadot_text(QStringLiteral("=A1+B1"), 17, 2);
    EXPECT_EQ(grid->TextMatrix(4, 2), QString::fromUtf8("החסונ"));
    EXPECT_EQ(grid->TextMatrix(5, 2), QStringLiteral("' '"));
    editor->Set_flex_sadot_text(QStringLiteral("x"), 17, 2);
    EXPECT_EQ(grid->TextMatrix(4, 2), QString());
    editor->Set_flex_sadot_text(QStringLiteral("   "), 17, 3);
    EXPECT_EQ(grid->TextMatrix(17, 3), QStringLiteral("   ")) << "stored, nothing more";
    EXPECT_EQ(grid->TextMatrix(4, 3), QString());
}

TEST_F(FlexSadotTest, TheColourRowShowsASwatchOnlyForASortColumnOfAReport) {
    QString report = QString::fromUtf8("מחולל דוחות");
    editor->setType_sheilta(report);
    // This word in row 9 makes the column a sort column, which the swatch needs besides the report
    // type.
    grid->setTextMatrix(9, 1, QString::fromUtf8("ןוימ"));
    // The lowest byte of the number is red, so 255 is QColor(255, 0, 0). Text and background get
    // the same colour, which hides the digits, and the number itself stays in CellData.
    editor->Set_flex_sadot_text(QStringLiteral("255"), 12, 1);
    EXPECT_EQ(grid->CellBackColor(12, 1), QColor(255, 0, 0));
    EXPECT_EQ(grid->CellForeColor(12, 1), QColor(255, 0, 0));
    EXPECT_EQ(grid->CellData(12, 1).toInt(), 255);
    QString regular = QString::fromUtf8("רגילה");
    editor->setType_sheilta(regular);
    // The background is set to a known white first. In a regular query the text colour must equal
    // the cell's background, so the digits stay hidden without a swatch.
    grid->setCellBackColor(12, 2, QColor(255, 255, 255));
    grid->setTextMatrix(9, 2, QString::fromUtf8("ןוימ"));
    editor->Set_flex_sadot_text(QStringLiteral("255"), 12, 2);
    EXPECT_EQ(grid->CellForeColor(12, 2), grid->CellBackColor(12, 2)) << "the number does not show";
}

} // namespace
} // namespace veltra::qry::testing
