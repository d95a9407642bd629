/*
 * Checks which background each grid cell gets from the state of its field, and which colours
 * outlast a repaint. Two painting methods are compared: flex_set_color_key_or_enabled, which takes
 * a field's index from 0, and flex_set_original_color_2_col_or_cell, which takes its number from 1
 * and a row. Locks, criteria mode, the special yes and colours sent by the host each change the
 * outcome. Expected colours are looked up by constant name, so the tests hold no colour numbers
 * for them.
 */
#include "kelet_test_support.h"

#include "station_settings.h"
#include "vb/vb_color.h"

namespace veltra {
namespace {

using testing::FieldDef;
using testing::KeletTest;

// The colour a named constant of the host stands for.
QColor constantColour(const char* name) {
    return vb::colorFromNumber(foundationState().g_general->convert_constants(QString::fromLatin1(name)));
}

class ColoursTest : public KeletTest {
protected:
    // Fields: 1 a key closed to entry, 2 a key, 3 hidden, 4 yes/no, 5 plain.
    void build() {
        FieldDef closedKey;
        closedKey.key = "כ";
        closedKey.bdika = "ל";
        FieldDef key;
        key.key = "כ";
        FieldDef hidden;
        hidden.hova = "ה";
        FieldDef yesNo;
        yesNo.type = "502";
        define({closedKey, key, hidden, yesNo, FieldDef{}});
        records(3);
    }
};

// A field closed to entry gets enabled_col even when it is also a key, as field 1 shows; field 2,
// a key open to entry, gets key_col. The yes/no field 4 is left to its own test.
TEST_F(ColoursTest, ColumnsArePaintedByTheFieldsState) {
    build();
    const struct {
        int field;
        const char* colour;
    } cases[] = {{1, "enabled_col"}, {2, "key_col"}, {3, "enabled_col"}, {5, "regular_col"}};
    for (const auto& c : cases) {
        // The index counts from 0, hence field - 1; the call further down takes the field number
        // itself.
        screen->flex_set_color_key_or_enabled(int16_t(c.field - 1));
        for (int row = 1; row <= 3; ++row)
            EXPECT_EQ(flex().CellBackColor(row, c.field), constantColour(c.colour)) << c.field << " row " << row;
        screen->flex_set_original_color_2_col_or_cell(int16_t(c.field), 2);
        EXPECT_EQ(flex().CellBackColor(2, c.field), constantColour(c.colour)) << c.field;
    }
}

TEST_F(ColoursTest, TheHeaderIsCaptionColouredOrGreyWithTheBackgroundSetting) {
    build();
    EXPECT_EQ(flex().CellBackColor(0, 5), constantColour("kot_color"));
    stationSettings().g_background = QStringLiteral("1");
    // Index 4 is field 5, whose header is compared before and after the setting changes.
    screen->flex_set_color_key_or_enabled(4);
    EXPECT_EQ(flex().CellBackColor(0, 5), constantColour("vbgray"));
}

TEST_F(ColoursTest, ACriteriaGridGivesRow1TheCriteriaColour) {
    // Set before build(), because the test asks for no repaint afterwards: row 1 must get its
    // colour while the grid is being defined and filled.
    screen->state.sw_constr = QStringLiteral("CONSTR_Z");
    build();
    for (int field = 1; field <= 5; ++field)
        EXPECT_EQ(flex().CellBackColor(1, field), constantColour("criteria_color")) << field;
    EXPECT_NE(flex().CellBackColor(2, 5), constantColour("criteria_color"));
}

TEST_F(ColoursTest, ALockedColumnIsPaintedLockedCellByCellButByStateAsAWhole) {
    build();
    screen->arr_sade[4].sw_locked_col = QStringLiteral("כ");
    screen->flex_set_original_color_2_col_or_cell(5, 2);
    EXPECT_EQ(flex().CellBackColor(2, 5), constantColour("locked_col"));
    // Row -1 stands for the whole column. On this path the lock does not count, so row 2 goes back
    // to regular_col until the repaint by index below brings locked_col in again.
    screen->flex_set_original_color_2_col_or_cell(5, -1);
    EXPECT_EQ(flex().CellBackColor(2, 5), constantColour("regular_col"));
    screen->flex_set_color_key_or_enabled(4);
    EXPECT_EQ(flex().CellBackColor(2, 5), constantColour("locked_col"));
}

TEST_F(ColoursTest, YesNoCellsOfTheSpecialYesKeepTheirColour) {
    build();
    // The letters go straight into the grid, without flex_update_natun, so the whole-column
    // repaint has to find the special yes from the cell text: rows 1 and 3 hold "ס", row 2 an
    // ordinary yes.
    flex().setTextMatrix(1, 4, QStringLiteral("ס"));
    flex().setTextMatrix(2, 4, QStringLiteral("כ"));
    flex().setTextMatrix(3, 4, QStringLiteral("ס"));
    screen->flex_set_original_color_2_col_or_cell(4, -1);
    EXPECT_EQ(flex().CellBackColor(1, 4), constantColour("special_chk"));
    EXPECT_EQ(flex().CellBackColor(2, 4), constantColour("regular_col"));
    EXPECT_EQ(flex().CellBackColor(3, 4), constantColour("special_chk"));
}

TEST_F(ColoursTest, AHostColouredCellKeepsItsColourThroughAStateRepaint) {
    build();
    screen->flex_set_color_key_or_enabled(4);
    screen->set_special_col_color(5);
    EXPECT_EQ(flex().CellBackColor(2, 5), constantColour("regular_col")) << "a column the host never coloured";
    // Colour numbers keep red in the lowest byte, so 0x0000FF is pure red.
    const int32_t red = 0x0000FF;
    screen->keep_host_cell_colors(2, 5, red, -1);
    // The header cell's data holds a number for the column's host-coloured cells: "1" after this
    // call and "2" after the one for row 3 at the end, although the repaint in between has painted
    // over the first.
    EXPECT_EQ(flex().CellData(0, 5).toString(), QStringLiteral("1"));
    EXPECT_EQ(flex().CellBackColor(2, 5), vb::colorFromNumber(red));
    // Rows 1 and 3 return to the regular colour while row 2 stays red, so the host's colour is
    // kept for the cell and not for the column.
    screen->flex_set_color_key_or_enabled(4);
    EXPECT_EQ(flex().CellBackColor(2, 5), vb::colorFromNumber(red));
    EXPECT_EQ(flex().CellBackColor(1, 5), constantColour("regular_col"));
    EXPECT_EQ(flex().CellBackColor(3, 5), constantColour("regular_col"));
    // Repainting every column by state alone does not bring it back.
    screen->flex_paint_col_to_regular_color();
    EXPECT_EQ(flex().CellBackColor(2, 5), constantColour("regular_col"));
    screen->keep_host_cell_colors(3, 5, red, 0);
    EXPECT_EQ(flex().CellData(0, 5).toString(), QStringLiteral("2"));
}

TEST_F(ColoursTest, AFieldNumberOutsideTheTableIsWrittenDownAndPaintsNothing) {
    build();
    // Field numbers start at 1, so 0 has no entry in the field table.
    screen->flex_set_original_color_2_col_or_cell(0, 2);
    const QStringList records = errorRecords();
    ASSERT_EQ(records.size(), 1);
    EXPECT_TRUE(records[0].contains(QStringLiteral("kelet:flex_set_original_color_2_col_or_cell, color_col = 0, w_row = 2")));
}

} // namespace
} // namespace veltra
