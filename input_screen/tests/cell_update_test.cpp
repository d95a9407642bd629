/*
 * Writes single values into a five-field, three-record grid through flex_update_natun and reads
 * back what each write leaves behind: the text shown, the cell's colour, the row key in column 0,
 * the entry text of the current cell and the error record for a row outside the grid. The letters
 * shown for yes and no depend on foundationState().sw_rtl, so the tests that compare them set it
 * before they write.
 */
#include "kelet_test_support.h"

#include "vb/vb_color.h"

namespace veltra {
namespace {

using testing::FieldDef;
using testing::KeletTest;

class CellUpdateTest : public KeletTest {
protected:
    QColor special() const { return vb::colorFromNumber(foundationState().g_general->convert_constants("special_chk")); }
    // Fields 1 and 2 are keys, 3 and 4 are yes/no fields that differ in how they take an empty
    // value, and 5 is plain.
    void build() {
        FieldDef key;
        key.key = "כ";
        FieldDef yesNo;
        yesNo.type = "502";
        FieldDef yesNoEmpty;
        yesNoEmpty.type = "504";
        define({key, key, yesNo, yesNoEmpty, FieldDef{}});
        records(3);
    }
};

// The value's language does not matter, only the interface's: "y" shows as "כ" with sw_rtl on, and
// "כ" shows as "y" with it off. An empty value leaves a type 502 cell as it was but clears a type
// 504 cell, and an unknown letter such as "x" changes nothing.
TEST_F(CellUpdateTest, YesNoCellsShowTheLettersOfTheInterface) {
    build();
    const struct {
        bool rtl;
        int field;
        const char* before;
        const char* value;
        const char* shown;
    } cases[] = {
        {true, 3, "", "y", "כ"},   {true, 3, "", "n", "ל"},    {false, 3, "", "כ", "y"},  {false, 3, "", "ל", "n"},
        {true, 3, "כ", "", "כ"},   {true, 4, "כ", "", ""},     {true, 3, "ל", "x", "ל"},  {false, 4, "y", "?", "y"},
    };
    for (const auto& c : cases) {
        foundationState().sw_rtl = c.rtl;
        flex().setTextMatrix(2, c.field, QString::fromUtf8(c.before));
        screen->flex_update_natun(c.field, QString::fromUtf8(c.value), 2);
        EXPECT_EQ(flex().TextMatrix(2, c.field), QString::fromUtf8(c.shown)) << c.field << c.value;
    }
}

TEST_F(CellUpdateTest, TheSpecialYesKeepsItsColourWhenTheLetterChanges) {
    foundationState().sw_rtl = true;
    build();
    // "ס" is a yes with a colour of its own: the cell shows the ordinary "כ", so only the
    // background still tells the two apart.
    screen->flex_update_natun(3, QStringLiteral("ס"), 1);
    EXPECT_EQ(flex().TextMatrix(1, 3), QStringLiteral("כ"));
    EXPECT_EQ(flex().CellBackColor(1, 3), special());
    screen->flex_update_natun(3, QStringLiteral("ל"), 1);
    EXPECT_EQ(flex().TextMatrix(1, 3), QStringLiteral("ל"));
    EXPECT_EQ(flex().CellBackColor(1, 3), special());
}

TEST_F(CellUpdateTest, ACellOutsideTheGridIsRefusedAndTold) {
    build();
    // Row 99 lies far beyond the three records, so the write must end in one error record that
    // names the arguments.
    screen->flex_update_natun(5, QStringLiteral("v"), 99);
    const QStringList records = errorRecords();
    ASSERT_EQ(records.size(), 1) << records.join("\n").toStdString();
    EXPECT_TRUE(records[0].contains(QStringLiteral("kelet:flex_update_natun,  w_col=5, w_c = 5, w_data = v, w_row = 99")))
        << records[0].toStdString();
    EXPECT_FALSE(screen->state.sw_cell_update) << "clicks still count";
    for (int row = 0; row < flex().Rows(); ++row)
        EXPECT_EQ(flex().TextMatrix(row, 5), row == 0 ? flex().TextMatrix(0, 5) : QString());
}

TEST_F(CellUpdateTest, ColumnZeroIsRebuiltFromTheKeysAfterEveryWrite) {
    build();
    screen->flex_update_natun(1, QStringLiteral("A1"), 2);
    EXPECT_EQ(flex().TextMatrix(2, 0), QStringLiteral("A1"));
    screen->flex_update_natun(2, QStringLiteral("B2"), 2);
    EXPECT_EQ(flex().TextMatrix(2, 0), QStringLiteral("A1B2"));
    // A wrong key text put straight into column 0 shows that even a write to field 5, which is no
    // key, joins fields 1 and 2 again into "A1B2".
    flex().setTextMatrix(2, 0, QStringLiteral("stale"));
    screen->flex_update_natun(5, QStringLiteral("other"), 2);
    EXPECT_EQ(flex().TextMatrix(2, 0), QStringLiteral("A1B2"));
    EXPECT_EQ(flex().TextMatrix(2, 5), QStringLiteral("other"));
}

TEST_F(CellUpdateTest, TheCurrentCellKeepsTheValueAsItsEntryText) {
    build();
    flex().Select(2, 5);
    // The field number is passed as text here and as a number below; both forms reach column 5.
    screen->flex_update_natun(QStringLiteral("5"), QStringLiteral("now"), 2);
    EXPECT_EQ(screen->rows.cell_text_at_entry, QStringLiteral("now"));
    EXPECT_EQ(flex().Text(), QStringLiteral("now"));
    // Same column but row 1, while the cursor stands in row 2: the entry text must not follow a
    // write to another cell.
    screen->flex_update_natun(5, QStringLiteral("elsewhere"), 1);
    EXPECT_EQ(screen->rows.cell_text_at_entry, QStringLiteral("now"));
}

} // namespace
} // namespace veltra
