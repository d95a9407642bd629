// The totals window's build over a query window: the descriptors the host's
// records leave, the sort, the subtotal rows with their labels, outline
// levels and separator rows, and the copy back to the query window.

#include "totals_test_support.h"

#include "foundation_state.h"
#include "station_settings.h"

#include <QApplication>
#include <QFontInfo>

#include <map>

namespace veltra {
namespace {

using testing::TotalsColumn;
using testing::TotalsTest;

// The mark that switches an option on. It is given to a column's leading field and to
// sw_total_sum; clearing the leading string takes the column out of the grouping.
const QString kYes = QStringLiteral("כ");

// The twelve rows of the grouping fixture, in the order the query gave them.
QList<QStringList> twelveRows() {
    // Three rows for each region and branch pair, deliberately mixed so that groups form only
    // after the build has sorted. The amounts add up to 70 for north and 35 for south, 105 in all;
    // the expected totals in the tests below rest on these sums.
    QList<QStringList> rows;
    const char* data[][4] = {{"south", "b2", "5", "1"},  {"north", "b1", "10", "2"}, {"north", "b2", "20", "1"},
                             {"south", "b1", "7", "3"},  {"north", "b1", "30", "4"}, {"south", "b2", "8", "5"},
                             {"north", "b2", "1", "6"},  {"south", "b1", "2", "7"},  {"north", "b1", "3", "8"},
                             {"south", "b2", "4", "9"},  {"north", "b2", "6", "1"},  {"south", "b1", "9", "2"}};
    for (const auto& row : data)
        rows << QStringList{QString::fromLatin1(row[0]), QString::fromLatin1(row[1]), QString::fromLatin1(row[2]),
                            QString::fromLatin1(row[3])};
    return rows;
}

// Region and branch lead, amount is summed and units counted.
QList<TotalsColumn> groupingColumns(const QString& spaceLines) {
    // Both leading columns are of type 0 and carry the sort word, so rows of one group end up next
    // to each other before totals are taken. The branch is copied after spaceLines is set, so both
    // levels get the same blank-row setting.
    TotalsColumn region{QStringLiteral("0"), QStringLiteral("מיון"), kYes};
    region.spaceLines = spaceLines;
    TotalsColumn branch = region;
    TotalsColumn amount{QStringLiteral("1"), QStringLiteral("מחושב"), QString(), QStringLiteral("סיכום")};
    TotalsColumn units{QStringLiteral("1"), QStringLiteral("מחושב"), QString(), QStringLiteral("מספר מופעים")};
    return {region, branch, amount, units};
}

// With region and branch both leading, the twelve rows give four branch totals and two region
// totals. The whole grid is compared with a stored dump, so a change to labels, row order or blank
// rows shows up here.
TEST_F(TotalsTest, SubtotalsBelowShowEachGroupValueOnceWithABlankRowAfterEachTotal) {
    query(groupingColumns(QStringLiteral("1")), twelveRows());
    // The word places each total row under its group. It is set after query() and before build(),
    // which is the order the tests here keep for every switch of the window.
    totals->sw_middle_sum = QStringLiteral("למטה");
    build();
    EXPECT_EQ(dump(), expectedGrid(QStringLiteral("grouped_below.txt")));
}

TEST_F(TotalsTest, AStationThatNamesNoHebrewFontHeadsTheTotalsInTheProgramsFont) {
    // The setting must be emptied before build(), since the heading fonts are compared once the
    // build is done.
    stationSettings().g_gtw420_klt_2 = QString();
    query(groupingColumns(QStringLiteral("1")), twelveRows());
    build();
    const grid::FlexGrid& g = *totals->flex_group_sh;
    // The face the headings are drawn in, not only the name asked for.
    for (int col = 1; col < g.Cols(); ++col)
        EXPECT_EQ(QFontInfo(g.CellFont(0, col)).family(), QFontInfo(QApplication::font()).family()) << col;
}

// Blank rows put in above the totals lengthen the grid while it is being worked through. A row
// limit taken once at the start would stop short and leave the last groups without theirs.
TEST_F(TotalsTest, SubtotalsAboveGetTheirBlankRowsAboveAndTheScanReachesTheGrownEnd) {
    query(groupingColumns(QStringLiteral("1")), twelveRows());
    totals->sw_middle_sum = QStringLiteral("למעלה");
    build();
    EXPECT_EQ(dump(), expectedGrid(QStringLiteral("grouped_above.txt")));
}

TEST_F(TotalsTest, ALeadingFieldInColumnThreeGivesLevelTwoAndItsLabelMovesToColumnOne) {
    // Column 3 leads and column 4 is summed; columns 1 and 2 hold one
    // value each.
    const QList<TotalsColumn> columns = {
        TotalsColumn{},
        TotalsColumn{},
        TotalsColumn{QStringLiteral("0"), QStringLiteral("מיון"), kYes},
        TotalsColumn{QStringLiteral("1"), QStringLiteral("מחושב"), QString(), QStringLiteral("סיכום")},
    };
    // Only the six north rows are kept, and the second column is the constant x, so the grouping
    // comes from the branch in column 3 alone. The summed fourth column takes the units, not the
    // amounts.
    QList<QStringList> rows;
    for (const QStringList& r : twelveRows())
        if (r[0] == QLatin1String("north"))
            rows << QStringList{r[0], QStringLiteral("x"), r[1], r[3]};
    query(columns, rows);
    totals->sw_middle_sum = QStringLiteral("למטה");
    // The colour and the bold of the group's rows go with the label.
    totals->arr_sade_operation[2].cell_color = QStringLiteral("255");
    build();
    EXPECT_EQ(dump(), expectedGrid(QStringLiteral("leading_in_column_three.txt")));
    grid::FlexGrid& g = sums();
    const int total = 4; // b1's total row, below its three rows
    ASSERT_TRUE(g.IsSubtotal(total));
    // The label has moved from column 3 to column 1, so the group's colour and bold are looked for
    // there. Row 1 is an ordinary data row and must stay plain in that same column.
    EXPECT_EQ(g.CellBackColor(total, 1), QColor(Qt::red));
    EXPECT_TRUE(g.CellFont(total, 1).bold());
    EXPECT_FALSE(g.CellFont(1, 1).bold());
}

TEST_F(TotalsTest, TheGrandTotalNeedsALeadingFieldAndABlankCalculationGivesNoRows) {
    struct Case {
        const char* name;
        bool leading;
        const char* calc;
        int rows;         // below the heading
        bool grandLabel;  // "חישוב כללי" in the last row
    };
    // The first count is twelve data rows, two region totals and one grand total. In the other two
    // cases the grand total switch is on as well, yet the grid keeps its twelve rows: one lacks a
    // leading field, the other a calculation.
    const Case cases[] = {
        {"grand total with a leading field", true, "סיכום", 12 + 2 + 1, true},
        {"grand total letter, no leading field", false, "סיכום", 12, false},
        {"blank calculation word", true, "", 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<TotalsColumn> columns = groupingColumns(QString());
        // The branch still takes part in the sort but no longer groups, and the units column loses
        // its count. That leaves the region as the one possible source of subtotals and the amount
        // as the one calculated column.
        columns[1].leading.clear();
        columns[3] = TotalsColumn{QStringLiteral("1")};
        if (!c.leading)
            columns[0].leading.clear();
        columns[2].calc = QString::fromUtf8(c.calc);
        query(columns, twelveRows());
        totals->sw_total_sum = kYes;
        totals->sw_middle_sum = QStringLiteral("למטה");
        build();
        grid::FlexGrid& g = sums();
        EXPECT_EQ(g.Rows() - 1, c.rows);
        // The comparison works both ways: the label must be in the last row when a grand total is
        // due, and must be missing when it is not.
        EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 1) == QStringLiteral("חישוב כללי"), c.grandLabel);
        if (c.grandLabel) {
            // 105 is north's 70 plus south's 35. Adding the subtotal rows in with the data rows
            // would give 210 instead.
            EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 3), QStringLiteral("105"));
            EXPECT_TRUE(g.IsSubtotal(g.Rows() - 1));
        }
        fresh();
    }
}

TEST_F(TotalsTest, TheSixCaptionsChooseTheirFunctions) {
    // The calculation words are read from the shared state instead of being written out, so the
    // test follows whatever captions are set there.
    const FoundationState& f = foundationState();
    struct Case {
        QString caption;
        QString north; // north's total of 10, 30, 3, 20, 1, 6
        QString label; // the north total row's label
    };
    // For north's six amounts: the sum is 70, the percentage is 70 of 105, the count is 6, the
    // average is 70 / 6, the largest is 30 and the smallest 1. Percent, count and average put a
    // word before the group value in the label; the others show the value alone. Fractions are
    // shown to 15 significant digits.
    const Case cases[] = {
        {f.g_total1_caption, QStringLiteral("70"), QStringLiteral("north")},
        {f.g_total2_caption, QStringLiteral("66.6666666666667"), QStringLiteral("Percent north")},
        {f.g_total3_caption, QStringLiteral("6"), QStringLiteral("Count north")},
        {f.g_total4_caption, QStringLiteral("11.6666666666667"), QStringLiteral("Average north")},
        {f.g_total5_caption, QStringLiteral("30"), QStringLiteral("north")},
        {f.g_total6_caption, QStringLiteral("1"), QStringLiteral("north")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        // An empty caption would act as a blank calculation word and give no total row, so it is
        // ruled out before the case is built.
        ASSERT_FALSE(c.caption.isEmpty());
        QList<TotalsColumn> columns = groupingColumns(QString());
        columns[1].leading.clear();
        columns[3] = TotalsColumn{QStringLiteral("1")};
        columns[2].calc = c.caption;
        query(columns, twelveRows());
        totals->sw_middle_sum = QStringLiteral("למטה");
        build();
        grid::FlexGrid& g = sums();
        // Sorted: six north rows, then north's total row.
        ASSERT_TRUE(g.IsSubtotal(7));
        EXPECT_EQ(g.TextMatrix(7, 3), c.north);
        EXPECT_EQ(g.TextMatrix(7, 1), c.label);
        fresh();
    }
}

// A total column the host gave no picture totals with the places its
// values show; one whose values show none stays as the totals come.
TEST_F(TotalsTest, TotalsOfAColumnWithoutAPictureShowThePlacesOfItsValues) {
    // In the first case 100.00 + 20.50 must read 120.50, not 120.5, and the grand total 127.75. In
    // the second no value has decimals, so the totals have none either.
    const struct {
        QStringList amounts;
        QStringList totals; // north's, south's and the grand total, in row order
    } cases[] = {
        {{"100.00", "20.50", "7.25"}, {"120.50", "7.25", "127.75"}},
        {{"100", "20", "7"}, {"120", "7", "127"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amounts.join(' ').toStdString());
        query({TotalsColumn{QStringLiteral("0"), QStringLiteral("מיון"), QStringLiteral("כ")},
               TotalsColumn{QStringLiteral("1"), QStringLiteral("מחושב"), QString(), QStringLiteral("סיכום")}},
              {{"north", c.amounts[0]}, {"north", c.amounts[1]}, {"south", c.amounts[2]}});
        totals->sw_middle_sum = QStringLiteral("למטה");
        totals->sw_total_sum = QStringLiteral("כ");
        build();
        // Total rows are picked out by their subtotal flag, not by position. Here they fall in
        // rows 3, 5 and 6: after two north rows, after one south row, and at the end.
        QStringList shown;
        for (int r = 1; r < sums().Rows(); ++r)
            if (sums().IsSubtotal(r))
                shown << sums().TextMatrix(r, 2);
        EXPECT_EQ(shown, c.totals);
        fresh();
    }
}

TEST_F(TotalsTest, LineSpaceTwoScalesTheRowHeightsAndOneOrNothingDoesNot) {
    // The heights are gathered first and compared after the loop, because the expected values are
    // relative to the height with no line space given, which depends on the font in use.
    std::map<QString, int> height;
    for (const char* space : {"", "1", "2"}) {
        query({TotalsColumn{}, TotalsColumn{QStringLiteral("1")}}, {{QStringLiteral("a"), QStringLiteral("1")}});
        totals->line_space = QString::fromLatin1(space);
        build();
        height[QString::fromLatin1(space)] = sums().RowHeight(1);
        fresh();
    }
    // A height of zero would let the equality below hold without proving anything.
    ASSERT_GT(height[QString()], 0);
    EXPECT_EQ(height[QStringLiteral("1")], height[QString()]);
    // Double spacing gives twice the plain height plus one, so a row of 20 would become 41.
    EXPECT_EQ(height[QStringLiteral("2")], height[QString()] * 2 + 1);
}

TEST_F(TotalsTest, TheQueryWindowShowsTheSortedRowsWithANarrowFirstColumn) {
    QList<TotalsColumn> columns = groupingColumns(QString());
    // With no leading field there are no total rows, so the query window's rows 1 to 12 are the
    // sorted data rows and nothing else.
    columns[0].leading.clear();
    columns[1].leading.clear();
    // The last column is a formula that doubles column 3 of its own row, so the fourth value also
    // shows that formulas are worked out against the sorted rows.
    columns[3] = TotalsColumn{QStringLiteral("1"), QString(), QString(), QString(), QString(),
                              QStringLiteral("=C3*2")};
    query(columns, twelveRows());
    build();
    grid::FlexGrid& shown = flex();
    EXPECT_EQ(shown.ColWidth(0), 20);
    const QStringList first = {shown.TextMatrix(1, 1), shown.TextMatrix(1, 2), shown.TextMatrix(1, 3),
                               shown.TextMatrix(1, 4)};
    // Rows equal in region and branch keep the order the query gave them: north b1 came as 10, 30,
    // 3, so 10 is first and its formula gives 20. South b2 came as 5, 8, 4, so row 12 ends with 4
    // doubled, 8.
    EXPECT_EQ(first, (QStringList{QStringLiteral("north"), QStringLiteral("b1"), QStringLiteral("10"),
                                  QStringLiteral("20")}));
    EXPECT_EQ(shown.TextMatrix(12, 1), QStringLiteral("south"));
    EXPECT_EQ(shown.TextMatrix(12, 2), QStringLiteral("b2"));
    EXPECT_EQ(shown.TextMatrix(12, 4), QStringLiteral("8"));
}

TEST_F(TotalsTest, SortKindsFollowTheTypeAndVisualTextIsSortedInReadingOrder) {
    struct Case {
        const char* type;
        QStringList given;
        QStringList sorted;
    };
    // In the second case אב is compared as בא and the other way round, so the two change places,
    // while a plain text sort would leave them. For type 5, text order would put 1,100 first; read
    // as a number it is 1100 and goes last.
    const Case cases[] = {
        // Visual order: sorted by the reversed text, then shown as it came.
        {"128", {QStringLiteral("בא"), QStringLiteral("גב"), QStringLiteral("אג")},
         {QStringLiteral("בא"), QStringLiteral("גב"), QStringLiteral("אג")}},
        {"128", {QStringLiteral("אב"), QStringLiteral("בא"), QStringLiteral("גג")},
         {QStringLiteral("בא"), QStringLiteral("אב"), QStringLiteral("גג")}},
        {"5", {QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("1,100")},
         {QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("1,100")}},
        {"7", {QStringLiteral("02/01/2020"), QStringLiteral("01/02/2019"), QStringLiteral("15/01/2020")},
         {QStringLiteral("01/02/2019"), QStringLiteral("02/01/2020"), QStringLiteral("15/01/2020")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        QList<QStringList> rows;
        for (const QString& v : c.given)
            rows << QStringList{v};
        query({TotalsColumn{QString::fromLatin1(c.type), QStringLiteral("מיון")}}, rows);
        build();
        QStringList got;
        for (int r = 1; r <= 3; ++r)
            got << sums().TextMatrix(r, 1);
        EXPECT_EQ(got, c.sorted);
        fresh();
    }
}

// The first column is the main key and the second settles ties within it. Were the second to lead,
// the b rows with 0 and 1 would come before the a rows with 2 and 3.
TEST_F(TotalsTest, TwoSortColumnsSortLeftToRight) {
    query({TotalsColumn{QStringLiteral("0"), QStringLiteral("מיון")}, TotalsColumn{QStringLiteral("5"), QStringLiteral("מיון")}},
          {{QStringLiteral("b"), QStringLiteral("1")},
           {QStringLiteral("a"), QStringLiteral("3")},
           {QStringLiteral("b"), QStringLiteral("0")},
           {QStringLiteral("a"), QStringLiteral("2")}});
    build();
    QStringList got;
    for (int r = 1; r <= 4; ++r)
        got << sums().TextMatrix(r, 1) + sums().TextMatrix(r, 2);
    EXPECT_EQ(got, (QStringList{QStringLiteral("a2"), QStringLiteral("a3"), QStringLiteral("b0"), QStringLiteral("b1")}));
}

// ---- descriptors and parameters -------------------------------------------

TEST_F(TotalsTest, DescriptorsTakeTheirPlaceByColumnNumber) {
    frm_total_sh& t = frm_total_sh::instance();
    // Each argument gets the tag plus its own suffix, so a value stored in the wrong field is
    // recognised by its text. The numbered suffixes count the arguments after the column.
    auto add = [&](const QString& column, const QString& tag) {
        t.add_element_arr_sade_operation(column, tag + "type", tag + "format", tag + "op", tag + "mid", tag + "grp",
                                         tag + "fore", tag + "cell", tag + "b", tag + "u", tag + "i",
                                         tag + "eleventh", tag + "twelfth", tag + "thirteenth", tag + "formula");
    };
    // Column 5 arriving first makes the list five long and fills index 4. The four entries before
    // it exist but stay empty.
    add(QStringLiteral("5"), QStringLiteral("e"));
    ASSERT_EQ(t.arr_sade_operation.size(), 5u);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(t.arr_sade_operation[size_t(k)].type_code.isEmpty() &&
                    t.arr_sade_operation[size_t(k)].formula.isEmpty())
            << k;
    const frm_total_sh::sade_operation& e = t.arr_sade_operation[4];
    EXPECT_EQ(e.calc_type, QStringLiteral("eeleventh"));
    EXPECT_EQ(e.space_lines, QStringLiteral("etwelfth"));
    EXPECT_EQ(e.show_zero, QStringLiteral("ethirteenth"));
    EXPECT_EQ(e.formula, QStringLiteral("eformula"));
    EXPECT_EQ(e.middle_sum, QStringLiteral("emid"));
    // The lookup takes the zero-based index, so 4 finds column 5. An index past the end gives an
    // empty string instead of failing.
    EXPECT_EQ(t.get_middle_sum(4), QStringLiteral("emid"));
    EXPECT_EQ(t.get_middle_sum(5), QString());
    // Column 1 cuts the list back to one entry, dropping column 5. Descriptors for later columns
    // must therefore be added after column 1, or they are lost.
    add(QStringLiteral("1"), QStringLiteral("a"));
    ASSERT_EQ(t.arr_sade_operation.size(), 1u);
    EXPECT_EQ(t.arr_sade_operation[0].type_code, QStringLiteral("atype"));
    EXPECT_EQ(t.get_middle_sum(1), QString());
}

TEST_F(TotalsTest, ParameterModeZeroRestartsTheList) {
    frm_total_sh& t = frm_total_sh::instance();
    // An empty mode appends a parameter with its row and column, and the count goes up by one each
    // time.
    t.redim_arr_parm_sh_operation(QString(), QStringLiteral("a"), 1, 1);
    t.redim_arr_parm_sh_operation(QString(), QStringLiteral("b"), 2, 1);
    EXPECT_EQ(t.num_parm_sh_operation, 2);
    // Mode 0 stores nothing from its other arguments. It brings the count to zero but leaves one
    // element, because slot 0 is not used for a parameter and the size is the count plus one.
    t.redim_arr_parm_sh_operation(QStringLiteral("0"), QString(), 0, 0);
    EXPECT_EQ(t.num_parm_sh_operation, 0);
    EXPECT_EQ(t.arr_parm_sh_operation.size(), 1u);
    t.redim_arr_parm_sh_operation(QString(), QStringLiteral("c"), 3, 4);
    ASSERT_EQ(t.arr_parm_sh_operation.size(), 2u);
    // The first parameter after a restart lands in slot 1, so code walking the list has to start
    // from 1.
    EXPECT_EQ(t.arr_parm_sh_operation[1].row, 3);
    EXPECT_EQ(t.arr_parm_sh_operation[1].col, 4);
}

} // namespace
} // namespace veltra
