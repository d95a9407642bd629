// Rows, columns and what the cells hold: resizing, inserting, binding a
// table, clearing, sorting, sizing columns to their contents and the cell
// properties by member and by setting code.

#include "grid_test_support.h"

#include "geometry/twips.h"
#include "grid/digit_text_bound.h"
#include "grid/grid_delegate.h"

#include "vb/vb_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace veltra;
using namespace veltra::testing;
using grid::FlexGrid;

namespace {

QStringList column(const FlexGrid& g, int col, int from = 0) {
    QStringList texts;
    for (int r = from; r < g.Rows(); ++r)
        texts << g.TextMatrix(r, col);
    return texts;
}

} // namespace

TEST(GridContents, RowsAndColsTruncateOrExtendKeepingWhatStays) {
    auto g = shownGrid(4, 3);
    g->setCellBackColor(1, 1, Qt::red);
    g->setRowData(2, 42);
    g->setRows(6);
    g->setCols(5);
    EXPECT_EQ(g->TextMatrix(3, 2), QStringLiteral("r3c2"));
    EXPECT_EQ(g->TextMatrix(5, 4), QString());
    EXPECT_EQ(g->CellBackColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(g->RowData(2).toInt(), 42);
    g->setRows(2);
    g->setCols(2);
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->Cols(), 2);
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("r1c1"));
    EXPECT_THROW(g->TextMatrix(2, 0), vb::VbError);
    g->setRows(4); // the cut rows come back empty
    EXPECT_EQ(g->TextMatrix(3, 1), QString());
    g->setRows(0); // fewer rows than fixed rows lowers the fixed rows
    EXPECT_EQ(g->FixedRows(), 0);
    EXPECT_THROW(g->setFixedRows(1), vb::VbError);
}

TEST(GridContents, AddItemInsertsAtAnIndexAndRemoveItemCloses) {
    auto g = shownGrid(3, 3);
    g->AddItem(QStringLiteral("a\tb\tc\td"), 1); // the extra text has no column
    g->AddItem(QStringLiteral("end"));
    EXPECT_EQ(column(*g, 0), (QStringList{QStringLiteral("r0c0"), QStringLiteral("a"), QStringLiteral("r1c0"),
                                          QStringLiteral("r2c0"), QStringLiteral("end")}));
    EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("c"));
    g->RemoveItem(2);
    EXPECT_EQ(column(*g, 1), (QStringList{QStringLiteral("r0c1"), QStringLiteral("b"), QStringLiteral("r2c1"), QString()}));
    EXPECT_THROW(g->AddItem(QString(), 9), vb::VbError);
    EXPECT_THROW(g->RemoveItem(4), vb::VbError);
}

TEST(GridContents, BindToArrayShowsTheTableBesideTheFixedCells) {
    auto g = shownGrid(2, 2);
    g->setTextMatrix(0, 1, QStringLiteral("caption"));
    grid::FieldRowTable table(3, 2); // fields 0..2, rows 0..1
    for (int f = 0; f < 3; ++f)
        for (int r = 0; r < 2; ++r)
            table.setValue(f, r, QStringLiteral("f%1r%2").arg(f).arg(r));
    g->BindToArray(table);
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->Cols(), 4);
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("f0r0"));
    EXPECT_EQ(g->TextMatrix(2, 3), QStringLiteral("f2r1"));
    EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("caption"));
    table.resizeRows(1);
    g->BindToArray(table);
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_THROW(table.value(0, 1), vb::VbError);
}

TEST(GridContents, ClearTakesWhatAndWhereItIsTold) {
    struct Case {
        int where, what;
        QString fixedText, text;
        bool colour, data;
    };
    const Case cases[] = {
        {grid::ClearEverywhere, grid::ClearEverything, QString(), QString(), false, false},
        {grid::ClearScrollable, grid::ClearEverything, QStringLiteral("r0c1"), QString(), false, false},
        {grid::ClearEverywhere, grid::ClearText, QString(), QString(), true, true},
        {grid::ClearEverywhere, grid::ClearFormatting, QStringLiteral("r0c1"), QStringLiteral("r1c1"), false, true},
        {grid::ClearEverywhere, grid::ClearData, QStringLiteral("r0c1"), QStringLiteral("r1c1"), true, false},
    };
    for (const Case& c : cases) {
        auto g = shownGrid(3, 3);
        g->setCellBackColor(1, 1, Qt::blue);
        g->setCellData(1, 1, QStringLiteral("255"));
        g->Clear(c.where, c.what);
        const std::string label = QStringLiteral("%1/%2").arg(c.where).arg(c.what).toStdString();
        EXPECT_EQ(g->TextMatrix(0, 1), c.fixedText) << label;
        EXPECT_EQ(g->TextMatrix(1, 1), c.text) << label;
        EXPECT_EQ(g->CellBackColor(1, 1).isValid(), c.colour) << label;
        EXPECT_EQ(g->CellData(1, 1).isValid(), c.data) << label;
    }
    // The selection only.
    auto g = shownGrid(4, 4);
    g->Select(1, 1, 2, 2);
    g->Clear(grid::ClearSelection, grid::ClearText);
    EXPECT_EQ(g->TextMatrix(2, 2), QString());
    EXPECT_EQ(g->TextMatrix(3, 3), QStringLiteral("r3c3"));
}

TEST(GridContents, SortOrdersTheRowsBySettingAndColumnType) {
    struct Case {
        int setting;
        int dataType;
        QStringList values, sorted;
    };
    const QStringList numbers = {QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("-1"), QStringLiteral("100")};
    const QStringList words = {QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("C")};
    const Case cases[] = {
        {grid::SortGenericAscending, grid::DataTypeEmpty, numbers, {QStringLiteral("-1"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("100")}},
        {grid::SortGenericDescending, grid::DataTypeEmpty, numbers, {QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("-1")}},
        {grid::SortStringAscending, grid::DataTypeEmpty, numbers, {QStringLiteral("-1"), QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("9")}},
        {grid::SortStringAscending, grid::DataTypeEmpty, words, {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("a"), QStringLiteral("b")}},
        {grid::SortStringNoCaseAscending, grid::DataTypeEmpty, words, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("C")}},
        {grid::SortGenericAscending, grid::DataTypeDate,
         {QStringLiteral("02/01/2025"), QStringLiteral("31/12/2024"), QStringLiteral("01/02/2025")},
         {QStringLiteral("31/12/2024"), QStringLiteral("02/01/2025"), QStringLiteral("01/02/2025")}},
    };
    for (const Case& c : cases) {
        auto g = shownGrid(int(c.values.size()) + 1, 3);
        g->setColDataType(1, c.dataType);
        for (int i = 0; i < c.values.size(); ++i) {
            g->setTextMatrix(i + 1, 1, c.values[i]);
            g->setCellBackColor(i + 1, 1, QColor(i, 0, 0)); // formatting goes with its row
        }
        g->Select(1, 1); // one row selected: every scrollable row sorts
        g->setSort(c.setting);
        EXPECT_EQ(column(*g, 1, 1), c.sorted) << c.setting;
        for (int r = 1; r < g->Rows(); ++r)
            EXPECT_EQ(g->CellBackColor(r, 1).red(), c.values.indexOf(g->TextMatrix(r, 1)));
        EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("r0c1"));
    }
}

TEST(GridContents, SortByColSortAndSelectedRange) {
    auto g = shownGrid(6, 3);
    const QStringList keys = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("x")};
    const QStringList nums = {QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("2")};
    for (int i = 0; i < 5; ++i) {
        g->setTextMatrix(i + 1, 1, keys[i]);
        g->setTextMatrix(i + 1, 2, nums[i]);
    }
    g->setColSort(1, grid::SortStringAscending);
    g->setColSort(2, grid::SortNumericDescending);
    g->Select(1, 1, 1, 2); // columns 1 and 2 as keys
    g->setSort(grid::SortUseColSort);
    EXPECT_EQ(column(*g, 2, 1), (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1"),
                                             QStringLiteral("5"), QStringLiteral("2")}));
    EXPECT_EQ(column(*g, 1, 1), (QStringList{QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"),
                                             QStringLiteral("y"), QStringLiteral("y")}));
    // Rows 2..3 only.
    g->Select(2, 2, 3, 2);
    g->setSort(grid::SortNumericAscending);
    EXPECT_EQ(column(*g, 2, 1), (QStringList{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2"),
                                             QStringLiteral("5"), QStringLiteral("2")}));
}

// Many rows, keys alike in long stretches, equal keys, letter case,
// surrogate pairs, prefixes of one another: the grid's order is that of a
// stable sort of the same texts by QString::compare (or of the numbers by
// their values), for every text and number setting, up and down. Where the
// keys share a long start, some of them (every fifth from the third) may
// share only its first word: rows spread evenly over the grid then share
// more than all of them do.
TEST(GridContents, SortOfManyRowsIsAStableSortByTheKeys) {
    constexpr int kRows = 3000;
    const QString longShared = QStringLiteral("account ledger line ");
    const QStringList tails = {QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("ab"), QStringLiteral("a"),
                               QStringLiteral("abcdefghij"), QStringLiteral("abcdefghiJ"), QStringLiteral("abcdefgh"),
                               QStringLiteral("abcdefghijk"), QStringLiteral("שלום"), QStringLiteral("שלום עולם"),
                               QString(), QStringLiteral("\U00010428x"), QStringLiteral("\U00010400x"),
                               QStringLiteral("ABCDEFGHIJ"), QStringLiteral("ab") + QChar(0)};
    // With the long shared start, no surrogates: there the heads stand for
    // the texts also where letter case does not count.
    enum Start { Own, Shared, SharedButByAFew };
    auto textOf = [&](int i, Start start) {
        QString tail = tails[(i * 7) % tails.size()];
        if ((i / 15) % 3 != 0) // the others are the starts of these
            tail += QString::number((i * 13) % 5);
        if (start == Own)
            return tail;
        tail.removeIf([](QChar ch) { return ch.isSurrogate(); });
        if (start == SharedButByAFew && i % 5 == 2)
            return longShared.left(8) + tail;
        return longShared + tail;
    };
    auto numberOf = [](int i) {
        const double v = double((i * 7919) % 2001 - 1000) / ((i % 3) + 1);
        return i % 97 == 0 ? QStringLiteral("-0") : QString::number(v, 'f', i % 4);
    };
    struct Case {
        int setting;
        bool numbers;
        Start start;
    };
    const Case cases[] = {
        {grid::SortStringAscending, false, Own},           {grid::SortStringDescending, false, Own},
        {grid::SortStringAscending, false, Shared},        {grid::SortStringDescending, false, Shared},
        {grid::SortStringNoCaseAscending, false, Own},     {grid::SortStringNoCaseDescending, false, Shared},
        {grid::SortStringAscending, false, SharedButByAFew}, {grid::SortStringNoCaseDescending, false, SharedButByAFew},
        {grid::SortGenericAscending, true, Own},           {grid::SortGenericDescending, true, Own},
        {grid::SortNumericAscending, true, Own},           {grid::SortNumericDescending, true, Own},
    };
    for (const Case& c : cases) {
        const std::string label = "setting " + std::to_string(c.setting) + " start " + std::to_string(int(c.start));
        auto g = shownGrid(kRows + 1, 3);
        std::vector<std::pair<QString, int>> want;
        for (int i = 0; i < kRows; ++i) {
            const QString key = c.numbers ? numberOf(i) : textOf(i, c.start);
            g->setTextMatrix(i + 1, 1, key);
            g->setTextMatrix(i + 1, 2, QString::number(i));
            want.emplace_back(key, i);
        }
        const bool down = c.setting == grid::SortStringDescending || c.setting == grid::SortStringNoCaseDescending ||
                          c.setting == grid::SortGenericDescending || c.setting == grid::SortNumericDescending;
        const Qt::CaseSensitivity cs = c.setting == grid::SortStringNoCaseAscending ||
                                               c.setting == grid::SortStringNoCaseDescending
                                           ? Qt::CaseInsensitive
                                           : Qt::CaseSensitive;
        std::stable_sort(want.begin(), want.end(), [&](const auto& a, const auto& b) {
            if (c.numbers) {
                const double x = a.first.toDouble(), y = b.first.toDouble();
                return down ? y < x : x < y;
            }
            const int r = QString::compare(a.first, b.first, cs);
            return down ? r > 0 : r < 0;
        });
        g->Select(1, 1);
        g->setSort(c.setting);
        int wrong = 0;
        for (int i = 0; i < kRows && wrong < 3; ++i) {
            const QString key = g->TextMatrix(i + 1, 1), index = g->TextMatrix(i + 1, 2);
            if (key != want[size_t(i)].first || index.toInt() != want[size_t(i)].second) {
                ++wrong;
                ADD_FAILURE() << label << ", row " << i + 1 << ": " << key.toStdString() << " (" << index.toStdString()
                              << "), wanted " << want[size_t(i)].first.toStdString() << " ("
                              << want[size_t(i)].second << ")";
            }
        }
    }
}

TEST(GridContents, FieldRowTableRowsChangeOrderAndKeepTheirValues) {
    grid::FieldRowTable table(2, 5);
    for (int r = 0; r < 5; ++r)
        for (int f = 0; f < 2; ++f)
            table.setValue(f, r, QStringLiteral("f%1r%2").arg(f).arg(r));
    table.reorderRows(1, {3, 1, 2}); // rows 1..3 become the old 3, 1, 2
    auto rowsOf = [](const grid::FieldRowTable& t) {
        QStringList texts;
        for (int r = 0; r < t.rows(); ++r)
            texts << t.value(0, r) + QLatin1Char('/') + t.rowValues(r)[1];
        return texts;
    };
    EXPECT_EQ(rowsOf(table), (QStringList{QStringLiteral("f0r0/f1r0"), QStringLiteral("f0r3/f1r3"),
                                          QStringLiteral("f0r1/f1r1"), QStringLiteral("f0r2/f1r2"),
                                          QStringLiteral("f0r4/f1r4")}));
    table.setValue(1, 1, QStringLiteral("new"));
    EXPECT_EQ(table.value(1, 1), QStringLiteral("new"));
    EXPECT_EQ(table.value(1, 3), QStringLiteral("f1r2"));
    // Cut below a moved row, then grown: the rows that stay keep their values,
    // the new ones are empty.
    table.resizeRows(3);
    table.resizeRows(4);
    EXPECT_EQ(rowsOf(table), (QStringList{QStringLiteral("f0r0/f1r0"), QStringLiteral("f0r3/new"),
                                          QStringLiteral("f0r1/f1r1"), QStringLiteral("/")}));
    EXPECT_THROW(table.reorderRows(2, {0, 4}), vb::VbError);
    EXPECT_THROW(table.reorderRows(0, {7}), vb::VbError);
}

TEST(GridContents, AutoSizeFitsTheWidestText) {
    auto g = shownGrid(5, 3);
    g->setTextMatrix(3, 2, QStringLiteral("a much longer text than the others"));
    g->setColWidth(1, 100);
    g->AutoSize(1, 2);
    const int narrow = g->ColWidth(1), wide = g->ColWidth(2);
    EXPECT_GT(narrow, 100);
    EXPECT_GT(wide, narrow * 3);
    const QFontMetrics fm(g->font());
    EXPECT_GE(wide, fm.horizontalAdvance(QStringLiteral("a much longer text than the others")) * 15);
}

// A column of numbers is fitted by shaping only the numbers that may be the
// widest: the column comes out as wide as its widest text measured alone,
// wherever that text stands and whatever stands around it.
TEST(GridContents, AutoSizeOfNumbersFitsTheWidestNumberWhereverItStands) {
    const struct {
        const char* name;
        QStringList texts; // rows 1.. of column 1
    } cases[] = {
        {"counting up", {"1", "2", "10", "99", "100", "1000", "9999", "10000"}},
        {"widest first", {"88888", "1", "11", "111", "1111"}},
        {"same length, different digits", {"11111", "11118", "41111", "00000", "11111"}},
        {"ones after a wider number of fewer digits", {"8888", "11111", "1111"}},
        {"numbers and words", {"12", "a word wider than any number", "99999"}},
        {"a word after the numbers", {"123", "9999", "WWW"}},
        {"signs and points are words", {"1", "-88888", "8.888", "22"}},
        {"one long number", {"7", "12345678901234567890123456789012345678901234567890"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = shownGrid(int(c.texts.size()) + 1, 3);
        g->setTextMatrix(0, 1, QString());
        for (int r = 0; r < c.texts.size(); ++r)
            g->setTextMatrix(r + 1, 1, c.texts[r]);
        // The record marks' column carries a colour in every cell.
        g->setCell(grid::cell::ForeColor, 0, 1, QColor(Qt::gray), int(c.texts.size()), 1);
        g->AutoSize(1);
        const QFontMetrics fm(g->font());
        int widest = 0;
        for (const QString& text : c.texts)
            widest = std::max(widest, fm.horizontalAdvance(text));
        EXPECT_EQ(g->ColWidth(1), twips::fromPixels(2 * grid::GridDelegate::kPadding + widest + 1));
    }
}

// The bound a number is skipped by is never below its shaped width, for every
// number of up to three digits and for long ones, and there is none for a
// text that is not all digits.
TEST(GridContents, DigitTextBoundIsNeverBelowTheShapedWidth) {
    auto g = shownGrid(2, 2);
    for (const QFont& font : {g->font(), QFont(QStringLiteral("Liberation Serif"), 17),
                              QFont(QStringLiteral("Liberation Mono"), 9)}) {
        SCOPED_TRACE(font.family().toStdString());
        grid::DigitTextBound bound(font);
        const QFontMetrics fm(font);
        QStringList texts;
        for (int n = 0; n < 1000; ++n)
            texts << QString::number(n) << QString::number(n).rightJustified(3, QLatin1Char('0'));
        texts << QStringLiteral("1").repeated(40) << QStringLiteral("8").repeated(40)
              << QStringLiteral("1234567890").repeated(6);
        for (const QString& text : texts) {
            const std::optional<int> most = bound.of(text);
            ASSERT_TRUE(most.has_value()) << text.toStdString();
            EXPECT_GE(*most, fm.horizontalAdvance(text)) << text.toStdString();
        }
        for (const char* word : {"", "-1", "1.5", "1 2", "12a", "\u0661\u0662"})
            EXPECT_FALSE(bound.of(QString::fromUtf8(word)).has_value()) << word;
    }
}

TEST(GridContents, CellPropertiesByMemberAndBySettingCode) {
    auto g = shownGrid(4, 4);
    g->setCell(grid::cell::BackColor, 1, 1, 255, 2, 2); // a colour number: red
    EXPECT_EQ(g->CellBackColor(2, 2), QColor(255, 0, 0));
    EXPECT_EQ(g->CellBackColor(3, 3), QColor());
    EXPECT_EQ(g->Cell(grid::cell::BackColor, 3, 3).value<QColor>(), g->BackColor()); // what the cell shows
    g->setCell(grid::cell::ForeColor, 1, 1, QColor(Qt::blue));
    EXPECT_EQ(g->Cell(grid::cell::ForeColor, 1, 1).value<QColor>(), QColor(Qt::blue));
    g->setCell(grid::cell::Alignment, 0, 1, grid::AlignCenterCenter);
    EXPECT_EQ(g->CellAlignment(0, 1), grid::AlignCenterCenter);
    g->setColAlignment(2, grid::AlignRightBottom);
    EXPECT_EQ(g->CellAlignment(1, 2), grid::AlignRightBottom); // the column's
    g->setCell(grid::cell::Picture, 1, 0, QStringLiteral("more_rows"));
    EXPECT_EQ(g->Cell(grid::cell::Picture, 1, 0).toString(), QStringLiteral("more_rows"));
    g->setCell(grid::cell::FontName, 1, 3, QStringLiteral("Zivori_D2I_rod_2"));
    EXPECT_EQ(g->CellFontName(1, 3), QStringLiteral("Zivori_D2I_rod_2"));
    EXPECT_EQ(g->CellFont(1, 3).pointSizeF(), g->font().pointSizeF());
    g->setCell(grid::cell::Data, 2, 3, QStringLiteral("255       "));
    EXPECT_EQ(g->Cell(grid::cell::Data, 2, 3).toString(), QStringLiteral("255       "));
    g->setCell(grid::cell::Text, 3, 1, QStringLiteral("t"), 3, 3);
    EXPECT_EQ(g->TextMatrix(3, 2), QStringLiteral("t"));
    EXPECT_THROW(g->setCell(grid::cell::TextDisplay, 1, 1, QStringLiteral("x")), vb::VbError);
    EXPECT_THROW(g->setCell(grid::cell::BackColor, 1, 1, 0, 4, 1), vb::VbError);
    // A cell that lost all its formatting reads as never formatted.
    g->setCellBackColor(2, 2, QColor());
    EXPECT_EQ(g->Cell(grid::cell::BackColor, 2, 2).value<QColor>(), g->BackColor());
}

TEST(GridContents, RowsBackColorsPaintABlockAndLeaveTheRestOfEachCellAsItWas) {
    auto g = shownGrid(6, 5);
    g->setCellForeColor(3, 1, Qt::green);
    g->setCellBackColor(3, 2, Qt::yellow);
    g->setCellPicture(4, 3, QStringLiteral("more_rows"));
    g->setRowsBackColors(2, 4, 1, {QColor(Qt::red), QColor(), QColor(Qt::blue)});
    for (int r = 2; r <= 4; ++r) {
        EXPECT_EQ(g->CellBackColor(r, 1), QColor(Qt::red)) << r;
        EXPECT_EQ(g->CellBackColor(r, 2), r == 3 ? QColor(Qt::yellow) : QColor()) << r; // an invalid colour: as it was
        EXPECT_EQ(g->CellBackColor(r, 3), QColor(Qt::blue)) << r;
        EXPECT_EQ(g->CellBackColor(r, 4), QColor()) << r; // past the colours given
    }
    EXPECT_EQ(g->CellBackColor(1, 1), QColor());
    EXPECT_EQ(g->CellBackColor(5, 3), QColor());
    EXPECT_EQ(g->CellForeColor(3, 1), QColor(Qt::green));
    EXPECT_EQ(g->CellPicture(4, 3), QStringLiteral("more_rows"));
    // Each cell of a row formatted in any order is found again.
    for (int c : {4, 0, 2, 3, 1})
        g->setCellForeColor(5, c, QColor(c * 50, 0, 0));
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(g->CellForeColor(5, c), QColor(c * 50, 0, 0)) << c;
    EXPECT_THROW(g->setRowsBackColors(2, 6, 1, {QColor(Qt::red)}), vb::VbError);
    EXPECT_THROW(g->setRowsBackColors(2, 3, 3, {QColor(Qt::red), QColor(Qt::red), QColor(Qt::red)}), vb::VbError);
}

// Cells painted alike, a block at a time as a screen paints its new rows or
// one by one, take a change of any one of them alone, and read as painted
// again when the change is taken back.
TEST(GridContents, CellsPaintedAlikeTakeAChangeOfOneOfThemAlone) {
    struct Change {
        const char* what;
        std::function<void(FlexGrid&, int, int)> make, takeBack;
    };
    const Change changes[] = {
        {"back colour", [](FlexGrid& g, int r, int c) { g.setCellBackColor(r, c, Qt::yellow); },
         [](FlexGrid& g, int r, int c) { g.setCellBackColor(r, c, Qt::red); }},
        {"fore colour", [](FlexGrid& g, int r, int c) { g.setCellForeColor(r, c, Qt::blue); },
         [](FlexGrid& g, int r, int c) { g.setCellForeColor(r, c, QColor()); }},
        {"alignment", [](FlexGrid& g, int r, int c) { g.setCellAlignment(r, c, grid::AlignCenterCenter); },
         [](FlexGrid& g, int r, int c) { g.setCell(grid::cell::Alignment, r, c, -1); }},
        {"picture", [](FlexGrid& g, int r, int c) { g.setCellPicture(r, c, QStringLiteral("more_rows")); },
         [](FlexGrid& g, int r, int c) { g.setCellPicture(r, c, QString()); }},
        {"data", [](FlexGrid& g, int r, int c) { g.setCellData(r, c, QStringLiteral("255       ")); },
         [](FlexGrid& g, int r, int c) { g.setCellData(r, c, QVariant()); }},
        {"font", [](FlexGrid& g, int r, int c) { g.setCellFontName(r, c, QStringLiteral("Zivori_D2I_rod_2")); },
         nullptr},
        {"border",
         [](FlexGrid& g, int r, int c) {
             g.Select(r, c);
             g.CellBorder(Qt::black, 1, 1, 1, 1, 0, 0);
         },
         [](FlexGrid& g, int r, int c) {
             g.Select(r, c);
             g.CellBorder(QColor(), 0, 0, 0, 0, 0, 0);
         }},
        {"formatting cleared",
         [](FlexGrid& g, int r, int c) {
             g.Select(r, c);
             g.Clear(grid::ClearSelection, grid::ClearFormatting);
         },
         [](FlexGrid& g, int r, int c) { g.setCellBackColor(r, c, Qt::red); }},
    };
    const QColor painted[] = {QColor(Qt::red), QColor(Qt::green), QColor(Qt::red)};
    for (const Change& change : changes) {
        auto g = shownGrid(7, 4);
        g->setRowsBackColors(1, 4, 1, {painted[0], painted[1], painted[2]});
        for (int r = 5; r <= 6; ++r)
            for (int c = 1; c <= 3; ++c)
                g->setCellBackColor(r, c, painted[c - 1]);
        const std::string what = change.what;
        auto expectPainted = [&](int r, int c, const std::string& when) {
            const std::string at = what + ", " + when + ", cell " + std::to_string(r) + "," + std::to_string(c);
            EXPECT_EQ(g->CellBackColor(r, c), painted[c - 1]) << at;
            EXPECT_EQ(g->CellForeColor(r, c), QColor()) << at;
            EXPECT_EQ(g->CellAlignment(r, c), g->ColAlignment(c)) << at;
            EXPECT_EQ(g->CellPicture(r, c), QString()) << at;
            EXPECT_FALSE(g->CellData(r, c).isValid()) << at;
            EXPECT_EQ(g->CellFontName(r, c), g->font().family()) << at;
            EXPECT_FALSE(g->cellBorder(r, c)) << at;
        };
        // A cell painted with its block, then one painted by itself; a
        // change that is not taken back stays on the first.
        for (const int changed : {2, 5}) {
            change.make(*g, changed, 1);
            for (int r = 1; r <= 6; ++r)
                for (int c = 1; c <= 3; ++c)
                    if (c != 1 || (r != changed && (r != 2 || change.takeBack)))
                        expectPainted(r, c, "another cell changed");
            if (change.takeBack) {
                change.takeBack(*g, changed, 1);
                expectPainted(changed, 1, "taken back");
            }
        }
    }
}

// More cells of formats of their own than are shared read each their own.
TEST(GridContents, ManyDifferentColoursReadEachTheirOwn) {
    auto g = shownGrid(201, 3);
    auto colourOf = [](int r, int c) { return QColor(r % 256, c * 60, (r * 7) % 256); };
    for (int pass = 0; pass < 2; ++pass) { // the second after the first's were cleared
        for (int r = 1; r <= 200; ++r)
            g->setRowsBackColors(r, r, 1, {colourOf(r + pass, 1), colourOf(r + pass, 2)});
        for (int r = 1; r <= 200; ++r)
            for (int c = 1; c <= 2; ++c)
                ASSERT_EQ(g->CellBackColor(r, c), colourOf(r + pass, c)) << pass << ": " << r << "," << c;
        g->Clear(grid::ClearEverywhere, grid::ClearFormatting);
        EXPECT_EQ(g->CellBackColor(7, 1), QColor());
    }
}

TEST(GridContents, ColumnFormatShapesTheDisplayedTextOnly) {
    auto g = shownGrid(3, 3);
    g->setColFormat(1, QStringLiteral("###,##0.00"));
    g->setTextMatrix(1, 1, QStringLiteral("1234.5"));
    g->setTextMatrix(2, 1, QStringLiteral("abc"));
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("1234.5"));
    EXPECT_EQ(g->TextDisplay(1, 1), QStringLiteral("1,234.50"));
    EXPECT_EQ(g->TextDisplay(2, 1), QStringLiteral("abc"));
    EXPECT_EQ(g->TextDisplay(0, 1), QStringLiteral("r0c1")); // captions are not formatted
    EXPECT_NE(recordPainting(*g)->find(QStringLiteral("1,234.50")), nullptr);
}

TEST(GridContents, CellBorderMarksTheSelectedCells) {
    auto g = shownGrid(4, 4);
    g->Select(1, 1, 2, 2);
    g->CellBorder(QColor(240, 0, 6), 2, 3, 2, 2, 1, 1);
    QColor color;
    int w[4];
    ASSERT_TRUE(g->cellBorder(1, 1, &color, w));
    EXPECT_EQ(color, QColor(240, 0, 6));
    EXPECT_EQ((std::vector<int>{w[0], w[1], w[2], w[3]}), (std::vector<int>{2, 3, 1, 1})); // inner lines inside
    ASSERT_TRUE(g->cellBorder(2, 2, &color, w));
    EXPECT_EQ((std::vector<int>{w[0], w[1], w[2], w[3]}), (std::vector<int>{0, 0, 2, 2}));
    g->CellBorder(QColor(0, 0, 0), 0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(g->cellBorder(1, 1));
}

TEST(GridContents, TakingBordersOffATallBlockClearsEveryBorderedCellInItAlone) {
    // Bordered cells scattered among rows without formatting, one of them
    // coloured too, and bordered cells beside and below the block.
    auto g = shownGrid(300, 4);
    const std::vector<std::pair<int, int>> inside = {{1, 1}, {2, 2}, {150, 1}, {151, 2}, {250, 2}};
    const std::vector<std::pair<int, int>> outside = {{150, 3}, {251, 1}};
    for (const auto& cells : {inside, outside})
        for (const auto& [r, c] : cells) {
            g->Select(r, c);
            g->CellBorder(QColor(240, 0, 6), 2, 3, 2, 2, 1, 1);
        }
    g->setCellBackColor(150, 1, QColor(0, 128, 0));
    g->Select(1, 1, 250, 2);
    g->CellBorder(QColor(0, 0, 0), 0, 0, 0, 0, 0, 0);
    for (const auto& [r, c] : inside)
        EXPECT_FALSE(g->cellBorder(r, c)) << r << "," << c;
    for (const auto& [r, c] : outside)
        EXPECT_TRUE(g->cellBorder(r, c)) << r << "," << c;
    EXPECT_EQ(g->CellBackColor(150, 1), QColor(0, 128, 0)) << "the cell's other formatting stays";
}

TEST(GridContents, FindRowLooksDownOneColumn) {
    auto g = shownGrid(5, 3);
    g->setTextMatrix(3, 2, QStringLiteral("Key"));
    EXPECT_EQ(g->FindRow(QStringLiteral("key"), 1, 2), 3);
    EXPECT_EQ(g->FindRow(QStringLiteral("key"), 1, 2, true), -1);
    EXPECT_EQ(g->FindRow(QStringLiteral("Key"), 4, 2), -1);
}

namespace {

// What the grid should hold, row by row, kept beside it by the test.
using Texts = std::vector<QStringList>;

void expectHolds(const FlexGrid& g, const Texts& want, const char* step) {
    ASSERT_EQ(g.Rows(), int(want.size())) << step;
    for (int r = 0; r < g.Rows(); ++r) {
        ASSERT_EQ(g.Cols(), int(want[size_t(r)].size())) << step;
        for (int c = 0; c < g.Cols(); ++c)
            ASSERT_EQ(g.TextMatrix(r, c), want[size_t(r)][c]) << step << " row " << r << " col " << c;
    }
}

} // namespace

// Thousands of rows, written in every order a host writes them (whole rows,
// a late column first, single cells, none), then cut, inserted into, sorted
// and resized across: every cell keeps its own text through all of it.
TEST(GridContents, TextsSurviveRowAndColumnChangesOnALargeGrid) {
    constexpr int kRows = 3000, kCols = 7;
    FlexGrid g;
    g.setRows(kRows);
    g.setCols(kCols);
    g.setFixedRows(0);
    g.setFixedCols(0);
    Texts want(kRows, QStringList(kCols, QString()));
    auto write = [&](int r, int c, const QString& text) {
        g.setTextMatrix(r, c, text);
        want[size_t(r)][c] = text;
    };
    for (int r = 0; r < kRows; ++r) {
        // The sort key, unique per row, in an order unlike the rows'.
        write(r, 0, QStringLiteral("%1").arg((r * 7919) % kRows, 5, 10, QLatin1Char('0')));
        switch (r % 4) {
        case 0: // whole rows, in order
            for (int c = 1; c < kCols; ++c)
                write(r, c, QStringLiteral("a%1.%2").arg(r).arg(c));
            break;
        case 1: // a late column first, then earlier ones
            write(r, 5, QStringLiteral("late%1").arg(r));
            write(r, 2, QStringLiteral("early%1").arg(r));
            break;
        case 2: // a text written, then taken back
            write(r, 3, QStringLiteral("x"));
            write(r, 3, QString());
            break;
        default: // the key only
            break;
        }
    }
    expectHolds(g, want, "filled");

    for (int r = kRows - 1; r > 0; --r) { // two rows of three go, from the end down
        if (r % 3 == 0)
            continue;
        g.RemoveItem(r);
        want.erase(want.begin() + r);
    }
    expectHolds(g, want, "rows removed");

    for (int i = 0; i < 400; ++i) { // new rows between the old, written to
        const int at = (i * 3) % g.Rows();
        g.AddItem(QStringLiteral("%1\tnew%2").arg(i + kRows, 5, 10, QLatin1Char('0')).arg(i), at);
        want.insert(want.begin() + at, QStringList{QStringLiteral("%1").arg(i + kRows, 5, 10, QLatin1Char('0')),
                                                   QStringLiteral("new%1").arg(i), QString(), QString(), QString(),
                                                   QString(), QString()});
        write(at, kCols - 1, QStringLiteral("last%1").arg(i));
    }
    expectHolds(g, want, "rows inserted");

    g.Select(0, 0, g.Rows() - 1, 0);
    g.setSort(grid::SortStringAscending);
    std::stable_sort(want.begin(), want.end(), [](const QStringList& a, const QStringList& b) { return a[0] < b[0]; });
    expectHolds(g, want, "sorted");

    g.setCols(4);
    for (QStringList& row : want)
        row = row.mid(0, 4);
    expectHolds(g, want, "columns cut");
    g.setCols(kCols + 2);
    for (QStringList& row : want)
        while (row.size() < kCols + 2)
            row << QString();
    write(1, kCols + 1, QStringLiteral("wide"));
    expectHolds(g, want, "columns added");

    g.setRows(50);
    want.resize(50);
    g.setRows(60);
    want.resize(60, QStringList(kCols + 2, QString()));
    write(55, 3, QStringLiteral("after"));
    expectHolds(g, want, "rows cut and added");
}

// A grid of tens of thousands of rows (its text arrays past the heap's
// slabs, in slabs of whole huge pages) sorted by a column of numbers: every
// row lands whole, with its texts, its data, its colour, its height and its
// hidden state; the rows cut afterwards and the columns narrowed and
// widened keep what stays. Heights and hidden states are given to rows of
// the first thousands only: the views learn each row's own look one by one.
TEST(GridContents, RowsOfALargeGridMoveWholeInASort) {
    constexpr int kRows = 30000, kCols = 7;
    FlexGrid g;
    g.setRows(kRows + 1);
    g.setCols(kCols);
    g.setFixedRows(1);
    g.setFixedCols(0);
    auto keyOf = [](int id) { return int((uint32_t(id) * 2654435761u) % 1000003u) % 5000; };
    auto ownLook = [](int id) { return id <= 2000; };
    for (int id = 1; id <= kRows; ++id) {
        g.setTextMatrix(id, 0, QString::number(keyOf(id)));
        for (int c = 1; c < kCols; ++c)
            g.setTextMatrix(id, c, QStringLiteral("r%1c%2").arg(id).arg(c));
        g.setRowData(id, id);
        if (id % 5 == 0)
            g.setCellBackColor(id, 2, QColor(id % 256, 1, 2));
        if (ownLook(id) && id % 7 == 0)
            g.setRowHeight(id, 300 + 15 * (id % 9));
        if (ownLook(id) && id % 11 == 0)
            g.setRowHidden(id, true);
    }
    g.Select(1, 0);
    g.setSort(grid::SortGenericDescending);

    auto expectRowOf = [&](int r, int id, int cols) {
        EXPECT_EQ(g.TextMatrix(r, 0), QString::number(keyOf(id))) << r;
        for (int c = 1; c < cols; ++c)
            EXPECT_EQ(g.TextMatrix(r, c), QStringLiteral("r%1c%2").arg(id).arg(c)) << r;
        EXPECT_EQ(g.CellBackColor(r, 2).isValid() && g.CellBackColor(r, 2) == QColor(id % 256, 1, 2), id % 5 == 0)
            << r;
        if (ownLook(id) && id % 7 == 0) {
            EXPECT_EQ(g.RowHeight(r), 300 + 15 * (id % 9)) << r;
        }
        EXPECT_EQ(g.RowHidden(r), ownLook(id) && id % 11 == 0) << r;
    };
    int previousKey = std::numeric_limits<int>::max(), previousId = 0;
    std::vector<bool> seen(kRows + 1, false);
    for (int r = 1; r <= kRows; ++r) {
        const int id = g.RowData(r).toInt();
        ASSERT_TRUE(id >= 1 && id <= kRows && !seen[size_t(id)]) << r;
        seen[size_t(id)] = true;
        const int key = keyOf(id);
        // Descending keys; rows of one key in their first order.
        ASSERT_TRUE(key < previousKey || (key == previousKey && id > previousId)) << r;
        previousKey = key;
        previousId = id;
        expectRowOf(r, id, kCols);
    }

    std::vector<int> idAt(kRows + 1);
    for (int r = 1; r <= kRows; ++r)
        idAt[size_t(r)] = g.RowData(r).toInt();
    g.setRows(kRows / 2 + 1);
    g.setCols(3);
    g.setCols(kCols);
    for (int r = 1; r <= kRows / 2; r += 97)
        EXPECT_EQ(g.TextMatrix(r, 2), QStringLiteral("r%1c2").arg(idAt[size_t(r)])) << r;
    EXPECT_EQ(g.TextMatrix(1, kCols - 1), QString());
}
