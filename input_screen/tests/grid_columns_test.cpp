/*
 * Checks how field definitions turn into grid columns: data type, format, font, choice list,
 * width, frozen columns and caption. A test fills FieldDef values and lets define lay them out,
 * then reads the grid; field index 0 is column 1, and row 0 holds the captions. Station settings
 * and the interface direction are shared state that the layout reads, so they are set before
 * define.
 */
#include "kelet_test_support.h"

#include "mdl_Maintenance_values.h"
#include "station_settings.h"

namespace veltra {
namespace {

using testing::FieldDef;
using testing::KeletTest;

class GridColumnsTest : public KeletTest {};

TEST_F(GridColumnsTest, ANumberOfFormatZ2UIsADecimalColumnWithTheSpecialFontOnRow1) {
    FieldDef f;
    f.type = "1";
    f.format = "Z2U";
    define({f, FieldDef{}});
    EXPECT_EQ(flex().ColDataType(1), grid::DataTypeDecimal);
    EXPECT_EQ(flex().ColFormat(1), convert_to_vb_format(QStringLiteral("Z2U")));
    ASSERT_FALSE(kelet::special_font_name().isEmpty()) << "the station's default font is installed";
    EXPECT_EQ(flex().CellFontName(1, 1), kelet::special_font_name());
    EXPECT_NE(flex().CellFontName(1, 2), kelet::special_font_name());
}

TEST_F(GridColumnsTest, AMissingSpecialFontLeavesTheGridsFont) {
    // No installed font has this name, so special_font_name comes back empty and the cell keeps
    // the family of the grid itself.
    stationSettings().g_special_font_name = QStringLiteral("No Such Font Anywhere");
    FieldDef f;
    f.format = "Z2U";
    define({f});
    EXPECT_EQ(kelet::special_font_name(), QString());
    EXPECT_EQ(flex().CellFont(1, 1).family(), flex().font().family());
}

TEST_F(GridColumnsTest, TheNegativeNumberSettingShapesNumberColumns) {
    FieldDef number;
    number.type = "5";
    number.format = "###.##";
    FieldDef text;
    text.type = "0";
    text.format = "###.##";
    // With 2 the number's format is put in parentheses; with 1, below, it stays bare and row 1
    // gets the special font. The text field has the same format string but ends up a string column
    // with no format.
    stationSettings().g_display_negative_format = 2;
    define({number, text});
    EXPECT_EQ(flex().ColFormat(1), QLatin1Char('(') + convert_to_vb_format(QStringLiteral("###.##")) + QLatin1Char(')'));
    EXPECT_EQ(flex().ColDataType(2), grid::DataTypeString);
    EXPECT_EQ(flex().ColFormat(2), QString());

    stationSettings().g_display_negative_format = 1;
    // With the count back at zero, the second define fills columns 1 and 2 again, which the checks
    // below read.
    screen->state.field_count = 0;
    define({number, text});
    EXPECT_EQ(flex().ColFormat(1), convert_to_vb_format(QStringLiteral("###.##")));
    EXPECT_EQ(flex().CellFontName(1, 1), kelet::special_font_name());
    EXPECT_NE(flex().CellFontName(1, 2), kelet::special_font_name());
}

TEST_F(GridColumnsTest, YesNoColumnsListTheLettersOfTheInterface) {
    FieldDef f502;
    f502.type = "502";
    FieldDef f504;
    f504.type = "504";
    const struct {
        bool rtl;
        const char* list502;
        const char* list504;
    } cases[] = {{false, "|y|n", "|y|n| "}, {true, "|כ|ל|", "|כ|ל| "}};
    // The whole list string is compared, bars and trailing blank included: 504 differs from 502 by
    // the blank choice at its end.
    for (const auto& c : cases) {
        foundationState().sw_rtl = c.rtl;
        screen->state.field_count = 0;
        define({f502, f504});
        EXPECT_EQ(flex().ColComboList(1), QString::fromUtf8(c.list502));
        EXPECT_EQ(flex().ColComboList(2), QString::fromUtf8(c.list504));
    }
}

TEST_F(GridColumnsTest, KeyFieldsFreezeTheColumnsUpToTheLastKey) {
    FieldDef key;
    key.key = "כ";
    // Keys are fields 1 and 4, so four columns freeze, the two plain fields between them included.
    define({key, FieldDef{}, FieldDef{}, key, FieldDef{}});
    EXPECT_EQ(flex().FrozenCols(), 4);
    EXPECT_EQ(screen->t_num_frez_cols, 4);
}

TEST_F(GridColumnsTest, ARefreshKeepsWidthsAndFrozenColumns) {
    FieldDef key;
    key.key = "כ";
    key.zar = "10";
    FieldDef lookup;
    lookup.iturit = "כ";
    define({key, lookup});
    ASSERT_EQ(flex().ColWidth(1), 1160);
    EXPECT_EQ(flex().CellPicture(0, 2), QStringLiteral("RegularFindPic"));
    // Cleared by hand, so that a refresh freezing the key column again would show as 1.
    flex().setFrozenCols(0);
    // The larger minimum would widen the column if the refresh worked the width out again. The
    // caption does change, and shows the letters of teur in reverse order: wen becomes new.
    screen->arr_sade[0].len_min_zar = 3000;
    screen->arr_sade[0].teur = QStringLiteral("wen");
    screen->flex_set_col_properties(0, QStringLiteral("refresh_screen_zar"));
    EXPECT_EQ(flex().ColWidth(1), 1160);
    EXPECT_EQ(flex().FrozenCols(), 0);
    EXPECT_EQ(flex().TextMatrix(0, 1), QStringLiteral("new"));
}

TEST_F(GridColumnsTest, ColumnsSizeToTheirContentsOnlyInTheGridViews) {
    define({FieldDef{}});
    flex().setTextMatrix(1, 1, QString(60, QLatin1Char('w')));
    screen->state.sw_show = QStringLiteral("rahav");
    const int before = flex().ColWidth(1);
    screen->auto_size_cols();
    EXPECT_EQ(flex().ColWidth(1), before);
    screen->state.sw_show = QStringLiteral("zar");
    screen->auto_size_cols();
    EXPECT_GT(flex().ColWidth(1), before);
}

TEST_F(GridColumnsTest, TheRowsViewStartsOnTheFirstRow) {
    define({FieldDef{}});
    EXPECT_TRUE(screen->calls.contains(QStringLiteral("flex_curr_screen_event set_focus 1 0")));
    // isVisibleTo asks whether the grid would show if the screen did, so this holds even when the
    // screen itself is not on display.
    EXPECT_TRUE(flex().isVisibleTo(screen));
}

} // namespace
} // namespace veltra
