// Formula columns of the totals window, computed by its build: the row's
// values put in place of the column references, the hidden sheet's value
// formatted by the column, and a fault kept to its own cell.

#include "totals_test_support.h"

#include "mdl_operation_data.h"

namespace veltra {
namespace {

using testing::TotalsColumn;
using testing::TotalsTest;

// Builds totals windows whose columns hold formulas and compares the computed cells with expected
// texts. The two helpers describe columns of type 1 and type 0, and a table of cases passes them
// with one row through query, build and sums, taking a fresh window after the comparison. A second
// test groups several rows to see the formula worked out on total rows, then calls tipul_calc_sade
// itself between opening and closing the hidden sheet.
TotalsColumn numberColumn(const QString& formula = QString()) {
    TotalsColumn c{QStringLiteral("1")};
    c.formula = formula;
    return c;
}

TotalsColumn textColumn(const QString& formula = QString()) {
    TotalsColumn c{QStringLiteral("0")};
    c.formula = formula;
    return c;
}

TEST_F(TotalsTest, FormulaColumnsTakeTheRowsValues) {
    struct Case {
        const char* name;
        QList<TotalsColumn> columns;
        QStringList row;
        // Covers the plain cells too, so a build that altered an input cell would fail the case.
        // Several formula cells start as "old" or "x", which tells an overwritten cell from one
        // left alone.
        QStringList expected; // the row after the build
    };
    const QString error = QStringLiteral("#ERROR#");
    // Some results traced: 1,200 loses its comma and 1200 + 3 gives 1203. The text a"b joined with
    // cd becomes a'bcd, then A'BCD, and reversed DCB'A. With three grid columns C12 is the value 5
    // followed by the character 2, so 52 + 1 gives 53; with a fourth grid column both digits
    // belong to the reference.
    const Case cases[] = {
        {"thousands separators go, an empty number is 0",
         {numberColumn(), numberColumn(), numberColumn(QStringLiteral("=C1*C2"))},
         {QStringLiteral("1,200"), QString(), QStringLiteral("x")},
         {QStringLiteral("1,200"), QString(), QStringLiteral("0")}},
        {"the separated number is the number",
         {numberColumn(), numberColumn(), numberColumn(QStringLiteral("= C1 + c2"))},
         {QStringLiteral("1,200"), QStringLiteral("3"), QString()},
         {QStringLiteral("1,200"), QStringLiteral("3"), QStringLiteral("1203")}},
        {"texts are quoted, a quote inside becomes an apostrophe, the result upper-cased and reversed",
         {textColumn(), textColumn(), textColumn(), textColumn(), textColumn(QStringLiteral("=C3&C4"))},
         {QString(), QString(), QStringLiteral("a\"b"), QStringLiteral("cd"), QString()},
         {QString(), QString(), QStringLiteral("a\"b"), QStringLiteral("cd"), QStringLiteral("DCB'A")}},
        {"a value that reads like a reference stays a value",
         {textColumn(), textColumn(), textColumn(QStringLiteral("=C1&C2"))},
         {QStringLiteral("C2"), QStringLiteral("z"), QString()},
         {QStringLiteral("C2"), QStringLiteral("z"), QStringLiteral("Z2C")}},
        {"three grid columns: only the digit 1 is a reference",
         {numberColumn(), numberColumn(QStringLiteral("=C12+1"))},
         {QStringLiteral("5"), QString()},
         {QStringLiteral("5"), QStringLiteral("53")}},
        {"four grid columns: C12 is read and is not there",
         {numberColumn(), numberColumn(), numberColumn(QStringLiteral("=C12+1"))},
         {QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("old")},
         {QStringLiteral("5"), QStringLiteral("7"), error}},
        {"C0 faults its cell alone; the next column is computed",
         {numberColumn(), numberColumn(QStringLiteral("=C0+1")), numberColumn(QStringLiteral("=C1+1"))},
         {QStringLiteral("5"), QStringLiteral("old"), QStringLiteral("old")},
         {QStringLiteral("5"), error, QStringLiteral("6")}},
        {"a number cell that is no number never enters the expression",
         {numberColumn(), numberColumn(QStringLiteral("=C1*2"))},
         {QStringLiteral("1+X()"), QStringLiteral("old")},
         {QStringLiteral("1+X()"), error}},
        {"a spreadsheet error value",
         {numberColumn(), numberColumn(QStringLiteral("=1/C1"))},
         {QStringLiteral("0"), QStringLiteral("old")},
         {QStringLiteral("0"), error}},
        {"no \"=\", or \"=\" alone: untouched",
         {numberColumn(), numberColumn(QStringLiteral("C1+1")), numberColumn(QStringLiteral("="))},
         {QStringLiteral("5"), QStringLiteral("old"), QStringLiteral("kept")},
         {QStringLiteral("5"), QStringLiteral("old"), QStringLiteral("kept")}},
        {"an expression the sheet does not take shows itself in visual order and the fault, reversed",
         {numberColumn(), textColumn(QStringLiteral("=C1)"))},
         {QStringLiteral("5"), QString()},
         {QStringLiteral("5"), QStringLiteral("#RORRE#  5(")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        query(c.columns, {c.row});
        build();
        // Grid column 0 holds the row number, so the grid is one column wider than the list of
        // descriptors.
        ASSERT_EQ(sums().Cols(), c.columns.size() + 1);
        QStringList got;
        for (int col = 1; col <= c.columns.size(); ++col)
            got << sums().TextMatrix(1, col);
        EXPECT_EQ(got, c.expected);
        // query adds its descriptors to the loaded window, so the next case needs a new window to
        // start with none.
        fresh();
    }
}

TEST_F(TotalsTest, AFormulaColumnIsComputedOnTheTotalRowsOnlyForTheFormulaWord) {
    TotalsColumn region{QStringLiteral("0"), QStringLiteral("מיון"), QStringLiteral("כ")};
    TotalsColumn amount{QStringLiteral("1"), QStringLiteral("מחושב"), QString(), QStringLiteral("סיכום")};
    TotalsColumn doubled = numberColumn(QStringLiteral("=C2*2"));
    doubled.operation = QStringLiteral("מחושב");
    // This calc text is the formula word: with it the formula also runs on the total rows, where
    // another column would show a sum.
    doubled.calc = QStringLiteral("נוסחה לחישוב");
    const QList<QStringList> rows = {{QStringLiteral("a"), QStringLiteral("1"), QString()},
                                     {QStringLiteral("a"), QStringLiteral("2"), QString()},
                                     {QStringLiteral("b"), QStringLiteral("5"), QString()}};
    query({region, amount, doubled}, rows);
    // query has just set totals and the build places the subtotals by this option, so the line
    // belongs between the two calls.
    totals->sw_middle_sum = QStringLiteral("למטה");
    build();
    // a, a, a's total, b, b's total.
    grid::FlexGrid& g = sums();
    // The heading row, three data rows and two region totals make six; sw_total_sum is not set
    // here, so no grand total is counted.
    ASSERT_EQ(g.Rows(), 6);
    EXPECT_EQ(g.TextMatrix(2, 3), QStringLiteral("4"));
    ASSERT_TRUE(g.IsSubtotal(3));
    EXPECT_EQ(g.TextMatrix(3, 2), QStringLiteral("3"));
    EXPECT_EQ(g.TextMatrix(3, 3), QStringLiteral("6")) << "from the total of column 2";
    // The total row's own cells feed the formula: 5 in column 2 gives 10.
    EXPECT_EQ(g.TextMatrix(5, 3), QStringLiteral("10"));

    // Mode 1 with another word touches no row.
    g.setTextMatrix(3, 3, QStringLiteral("kept"));
    // tipul_calc_sade is called here without the build around it, so the test opens the hidden
    // sheet first and closes it afterwards.
    ASSERT_TRUE(open_excel_calc());
    // The word is a plain sum's caption, not the formula word, so total row 3 must keep its marker
    // instead of going back to 6.
    totals->tipul_calc_sade(QStringLiteral("=C2*2"), 3, QStringLiteral("סיכום"), 1);
    close_excel_calc();
    EXPECT_EQ(g.TextMatrix(3, 3), QStringLiteral("kept"));
}

} // namespace
} // namespace veltra
