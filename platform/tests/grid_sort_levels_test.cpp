// The sort by several columns and of mixed cells: numbers before texts,
// letter case by the setting, equal keys in their old order, and large
// grids of many or few distinct keys ordered as one stable sort by the
// levels' own comparison orders them.

#include "grid_test_support.h"

#include "vb/vb_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <numeric>
#include <random>

using namespace veltra;
using namespace veltra::testing;

namespace {

QStringList columnBelowHeading(const grid::FlexGrid& g, int col) {
    QStringList texts;
    for (int r = 1; r < g.Rows(); ++r)
        texts << g.TextMatrix(r, col);
    return texts;
}

// One level as the grid's documentation of the settings gives it, written
// here plainly: a number (where the setting reads one) before a text, texts
// by their code units or without letter case, the direction reversing both.
struct ReferenceLevel {
    int col;
    int setting;
    int compare(const QString& a, const QString& b) const {
        const bool numeric = setting == grid::SortNumericAscending || setting == grid::SortNumericDescending;
        const bool generic = setting == grid::SortGenericAscending || setting == grid::SortGenericDescending;
        const bool down = setting % 2 == 0;
        bool na = numeric, nb = numeric;
        if (generic) {
            na = vb::IsNumeric(a);
            nb = vb::IsNumeric(b);
        }
        int c;
        if (na && nb) {
            const double x = vb::Val(QString(a).remove(QLatin1Char(','))), y = vb::Val(QString(b).remove(QLatin1Char(',')));
            c = x < y ? -1 : x > y ? 1 : 0;
        } else if (na != nb) {
            c = na ? -1 : 1;
        } else {
            const Qt::CaseSensitivity cs = setting == grid::SortStringAscending || setting == grid::SortStringDescending
                                               ? Qt::CaseSensitive
                                               : Qt::CaseInsensitive;
            c = QString::compare(a, b, cs);
            c = c < 0 ? -1 : c > 0 ? 1 : 0;
        }
        return down ? -c : c;
    }
};

// A grid of rows × (levels + 1) whose last column numbers the rows, filled
// by the given cell maker, then sorted by its columns' settings.
std::unique_ptr<grid::FlexGrid> sortedGrid(int rows, const std::vector<ReferenceLevel>& levels,
                                           const std::function<QString(int row, int level)>& cell) {
    const int idCol = int(levels.size()) + 1;
    auto g = shownGrid(1, idCol + 1);
    g->setRows(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        for (size_t l = 0; l < levels.size(); ++l)
            g->setTextMatrix(r, levels[l].col, cell(r, int(l)));
        g->setTextMatrix(r, idCol, QString::number(r));
    }
    for (const ReferenceLevel& l : levels)
        g->setColSort(l.col, l.setting);
    g->Select(1, 1, 1, idCol - 1);
    g->setSort(grid::SortUseColSort);
    return g;
}

// The rows' numbers in the order one stable sort by the reference levels
// gives them, read from the grid's cells as they were written.
std::vector<int> referenceOrder(int rows, const std::vector<ReferenceLevel>& levels,
                                const std::function<QString(int row, int level)>& cell) {
    std::vector<int> order(static_cast<size_t>(rows));
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t l = 0; l < levels.size(); ++l)
            if (const int c = levels[l].compare(cell(a, int(l)), cell(b, int(l))); c != 0)
                return c < 0;
        return false;
    });
    return order;
}

std::vector<int> gridOrder(const grid::FlexGrid& g) {
    std::vector<int> order;
    for (int r = 1; r < g.Rows(); ++r)
        order.push_back(g.TextMatrix(r, g.Cols() - 1).toInt());
    return order;
}

} // namespace

TEST(GridSortLevels, MixedCellsAndLetterCaseKeepEqualRowsInOrder) {
    struct Case {
        int setting;
        QStringList sorted;
    };
    // Rows: b, 10, A, a, 9, B, "1,200".
    const QStringList values = {QStringLiteral("b"), QStringLiteral("10"), QStringLiteral("A"), QStringLiteral("a"),
                                QStringLiteral("9"), QStringLiteral("B"), QStringLiteral("1,200")};
    const Case cases[] = {
        {grid::SortGenericAscending,
         {QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("1,200"), QStringLiteral("A"), QStringLiteral("a"),
          QStringLiteral("b"), QStringLiteral("B")}},
        {grid::SortGenericDescending,
         {QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("1,200"),
          QStringLiteral("10"), QStringLiteral("9")}},
        {grid::SortStringNoCaseDescending,
         {QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("9"),
          QStringLiteral("10"), QStringLiteral("1,200")}},
        {grid::SortStringAscending,
         {QStringLiteral("1,200"), QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("A"), QStringLiteral("B"),
          QStringLiteral("a"), QStringLiteral("b")}},
    };
    for (const Case& c : cases) {
        auto g = shownGrid(int(values.size()) + 1, 2);
        for (int i = 0; i < values.size(); ++i)
            g->setTextMatrix(i + 1, 1, values[i]);
        g->Select(1, 1);
        g->setSort(c.setting);
        EXPECT_EQ(columnBelowHeading(*g, 1), c.sorted) << c.setting;
    }
}

TEST(GridSortLevels, SeveralColumnsOrderAsOneStableSortByTheirLevels) {
    struct Case {
        const char* what;
        int rows;
        std::vector<ReferenceLevel> levels;
        std::function<QString(int row, int level)> cell;
    };
    std::mt19937 random(73);
    // Cells drawn once per case, so the grid and the reference read the same.
    auto table = [&](int rows, int levels, const std::function<QString(std::mt19937&, int level)>& draw) {
        auto cells = std::make_shared<std::vector<QString>>(size_t(rows + 1) * size_t(levels));
        for (int r = 1; r <= rows; ++r)
            for (int l = 0; l < levels; ++l)
                (*cells)[size_t(r) * size_t(levels) + size_t(l)] = draw(random, l);
        return [cells, levels](int row, int level) { return (*cells)[size_t(row) * size_t(levels) + size_t(level)]; };
    };
    const QStringList words = {QStringLiteral("alef"), QStringLiteral("Alef"), QStringLiteral("bet"),
                               QStringLiteral("BET"), QStringLiteral("gimel"), QStringLiteral("12"),
                               QStringLiteral("-3.5"), QStringLiteral(" 7"), QStringLiteral("1,000"), QString()};
    auto word = [&](std::mt19937& r, int) { return words[int(r() % uint32_t(words.size()))]; };
    // Runs of 1 to 12 digits, some after a minus, a third of them with one
    // unit (anywhere) that is next to a digit in its code or no digit at
    // all: whole numbers of up to nine digits are read four units at a time.
    auto nearDigits = [](std::mt19937& r, int) {
        const char16_t others[] = {u'/', u':', u'x', u' ', u'\u0130', u'\u0660', u'\uFF10'};
        QString t;
        if (r() % 4 == 0)
            t += QLatin1Char('-');
        const int digits = 1 + int(r() % 12);
        for (int i = 0; i < digits; ++i)
            t += QChar(char16_t(u'0' + r() % 10));
        if (r() % 3 == 0)
            t[int(r() % uint32_t(t.size()))] = QChar(others[r() % std::size(others)]);
        return t;
    };
    const Case cases[] = {
        // Few distinct keys: the rows are counted into place.
        {"two text levels of few keys", 3000,
         {{1, grid::SortStringAscending}, {2, grid::SortStringNoCaseDescending}}, table(3000, 2, word)},
        {"generic, numeric and case-free levels mixed", 3000,
         {{1, grid::SortGenericDescending}, {2, grid::SortNumericAscending}, {3, grid::SortStringNoCaseAscending}},
         table(3000, 3, word)},
        // Many distinct keys on each level: the combined keys are compared.
        {"two levels of many keys", 3000,
         {{1, grid::SortGenericAscending}, {2, grid::SortStringDescending}},
         table(3000, 2, [](std::mt19937& r, int l) {
             return l == 0 ? QString::number(int(r() % 2000)) : QStringLiteral("k%1").arg(r() % 2000);
         })},
        // A column of one text throughout orders nothing, wherever it stands.
        {"a level of one text throughout", 3000,
         {{1, grid::SortGenericAscending}, {2, grid::SortStringAscending}, {3, grid::SortGenericDescending}},
         table(3000, 3, [&](std::mt19937& r, int l) {
             return l == 1 ? QStringLiteral("same") : words[int(r() % uint32_t(words.size()))];
         })},
        {"levels of one text throughout only", 500,
         {{1, grid::SortGenericAscending}, {2, grid::SortNumericDescending}},
         table(500, 2, [](std::mt19937&, int l) { return l == 0 ? QString() : QStringLiteral("4"); })},
        // One level of numbers: whole numbers by their distances from the
        // least (or greatest), others by their bits.
        {"whole numbers, negative ones among them, descending", 3000,
         {{1, grid::SortGenericDescending}},
         table(3000, 1, [](std::mt19937& r, int) { return QString::number(int(r() % 4001) - 2000); })},
        {"whole numbers of few values, many of them alike, ascending", 3000,
         {{1, grid::SortGenericAscending}},
         table(3000, 1, [](std::mt19937& r, int) { return QString::number(int(r() % 40) + 1000); })},
        {"whole numbers far apart within 2^32, descending", 3000,
         {{1, grid::SortNumericDescending}},
         table(3000, 1, [](std::mt19937& r, int) { return QString::number(qint64(r() % 4000000000u) - 1000000000LL); })},
        {"whole numbers of a wide range, ascending", 3000,
         {{1, grid::SortNumericAscending}},
         table(3000, 1, [](std::mt19937& r, int) { return QString::number(qint64(r() % 7) * 3000000000LL - 9000000000LL); })},
        {"digit runs of every length, some not numbers, generic ascending", 3000,
         {{1, grid::SortGenericAscending}}, table(3000, 1, nearDigits)},
        {"digit runs of every length, some not numbers, numeric descending", 3000,
         {{1, grid::SortNumericDescending}}, table(3000, 1, nearDigits)},
        {"numbers with fractions, ascending", 3000,
         {{1, grid::SortGenericAscending}},
         table(3000, 1, [](std::mt19937& r, int) { return QString::number(double(r() % 500) / 8.0 - 20.0); })},
        // Six levels of thousands of keys each: more than one 64-bit
        // number holds, so the levels so far are ranked again on the way.
        {"six levels of many keys", 8000,
         {{1, grid::SortGenericAscending},
          {2, grid::SortStringAscending},
          {3, grid::SortNumericDescending},
          {4, grid::SortStringNoCaseAscending},
          {5, grid::SortGenericDescending},
          {6, grid::SortStringDescending}},
         table(8000, 6, [](std::mt19937& r, int l) {
             const uint32_t v = r() % 6000;
             return l % 2 == 0 ? QString::number(v) : QStringLiteral("t%1").arg(v);
         })},
    };
    for (const Case& c : cases) {
        auto g = sortedGrid(c.rows, c.levels, c.cell);
        EXPECT_EQ(gridOrder(*g), referenceOrder(c.rows, c.levels, c.cell)) << c.what;
    }
}
