// Subtotal rows: the aggregates of a column per group of rows, worked out
// from the rows as they stand and put in at once, so a grid of many groups
// moves each of its rows once per call.

#include "flex_grid.h"

#include "grid_model.h"
#include "grid_panes.h"
#include "vb/vb_format.h"
#include "vb/vb_values.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>

namespace veltra::grid {

namespace {

enum SubtotalFunction : int {
    SubtotalNone = 0,
    SubtotalClear = 1,
    SubtotalSum = 2,
    SubtotalPercent = 3,
    SubtotalCount = 4,
    SubtotalAverage = 5,
    SubtotalMax = 6,
    SubtotalMin = 7,
};

QString subtotalWord(int function) {
    switch (function) {
    case SubtotalPercent:
        return QStringLiteral("Percent");
    case SubtotalCount:
        return QStringLiteral("Count");
    case SubtotalAverage:
        return QStringLiteral("Average");
    case SubtotalMax:
        return QStringLiteral("Max");
    case SubtotalMin:
        return QStringLiteral("Min");
    default:
        return QStringLiteral("Total");
    }
}

// A cell's number for the aggregates: thousands separators aside; none
// for an empty or non-numeric cell.
std::optional<double> subtotalCellNumber(const QString& text) {
    // Every data row passes here once per call: a plain number is read
    // straight, a cell with no blanks around it and no separator as it
    // is, with no copy made.
    if (double v; vb::plainDecimal(text, v))
        return v;
    const QStringView view = QStringView(text).trimmed();
    QString s = view.size() == text.size() ? text : view.toString();
    if (s.contains(QLatin1Char(',')))
        s.remove(QLatin1Char(','));
    if (s.isEmpty() || !vb::IsNumeric(s))
        return std::nullopt;
    return vb::Val(s);
}

// A result with no format: fifteen significant digits. A whole number
// below 10^15 reads the same as its integer, which is made far more
// cheaply than the general shortest-digits form.
QString subtotalNumberText(double value) {
    if (std::abs(value) < 1e15 && value == std::trunc(value) && !(value == 0 && std::signbit(value)))
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

struct SubtotalGroupRun {
    int first = 0, last = 0;
    double sum = 0, max = 0, min = 0;
    int numbers = 0, filled = 0;
    int target = -1; // an existing subtotal row of the group column (old numbering)
    int insertAt = -1; // else the row the new one goes before (old numbering)
};

} // namespace

void FlexGrid::Subtotal(int function, int groupOn, int totalOn, const QString& format, const QColor& back,
                        const QColor& fore, bool bold, const QString& caption) {
    GridStorage& st = model_->storage();
    if (function == SubtotalClear) {
        finishEdit(true);
        const int before = st.rows();
        int first = 0;
        while (first < before && st.subtotalGroup(first) == GridStorage::kNoSubtotal)
            ++first;
        model_->removeSubtotalRows();
        st.subtotalCalls.clear();
        st.subtotalScan = {};
        if (st.rows() != before)
            rowsChanged(first, st.rows() - before);
        return;
    }
    if (function < SubtotalNone || function > SubtotalMin)
        throw vb::VbError(vb::InvalidProcedureCall);
    if (groupOn < -1 || groupOn >= Cols() || totalOn < 0 || totalOn >= Cols())
        throw vb::VbError(vb::SubscriptOutOfRange);
    finishEdit(true);

    // A call equal to one applied since the rows last changed otherwise, and
    // not written over since by a call of the same group column, would put
    // the same values in the same rows: it does nothing. Calls of other
    // group columns only add or fill their own rows, which change neither
    // this call's groups nor its rows.
    if (st.revision() != st.subtotalCallsRevision) {
        st.subtotalCalls.clear();
        st.subtotalScan = {};
    }
    GridStorage::SubtotalCall call{function, groupOn,    totalOn,           format, back,  fore,
                                   bold,     fixedRows_, fixedCols_, subtotalPosition_, font(), caption};
    for (auto it = st.subtotalCalls.rbegin(); it != st.subtotalCalls.rend(); ++it)
        if (it->groupOn == groupOn) {
            if (*it == call)
                return;
            break;
        }
    struct Remember {
        GridStorage& st;
        GridStorage::SubtotalCall& call;
        ~Remember() {
            if (std::uncaught_exceptions() > 0)
                return; // left part done: the revision it moved clears the record
            st.subtotalCalls.push_back(std::move(call));
            st.subtotalCallsRevision = st.revision();
        }
    } remember{st, call};

    const int rows = st.rows();
    const int firstKeyCol = groupOn < fixedCols_ ? groupOn : fixedCols_;
    const int keyStart = std::max(0, firstKeyCol);
    auto isData = [&](int r) { return st.subtotalGroup(r) == GridStorage::kNoSubtotal; };
    auto deeper = [&](int r) {
        const int g = st.subtotalGroup(r);
        return g != GridStorage::kNoSubtotal && g > groupOn;
    };

    // What this call reads of the data rows, kept from the calls before it
    // where they read it: the calls of one analysis share their groups'
    // keys and their total columns.
    using Scan = GridStorage::SubtotalScan;
    std::vector<int> dataRows;
    dataRows.reserve(size_t(std::max(0, rows - fixedRows_)));
    for (int r = fixedRows_; r < rows; ++r)
        if (isData(r))
            dataRows.push_back(r);
    Scan& scan = st.subtotalScan;
    if (scan.firstRow != fixedRows_ || scan.dataRowCount != dataRows.size()) {
        scan = {};
        scan.firstRow = fixedRows_;
        scan.dataRowCount = dataRows.size();
    }
    // A grand total has no key columns.
    const bool keyed = groupOn >= keyStart;
    if (keyed && (scan.keyBreaks.size() != dataRows.size() || scan.keyStart != keyStart)) {
        scan.keyBreaks.assign(dataRows.size(), Scan::kSameKeys);
        scan.keyStart = keyStart;
        scan.keyChecked = keyStart - 1;
    }
    // The key columns up to the group column: each pair of data rows alike
    // so far is compared in the columns not yet compared.
    constexpr size_t kRowsAhead = 16, kTextsAhead = 8;
    for (size_t k = 1; keyed && groupOn > scan.keyChecked && k < dataRows.size(); ++k) {
        if (k + kRowsAhead < dataRows.size())
            st.prefetchRow(dataRows[k + kRowsAhead]);
        if (k + kTextsAhead < dataRows.size())
            for (int c = scan.keyChecked + 1; c <= groupOn; ++c)
                st.prefetchText(dataRows[k + kTextsAhead], c);
        if (scan.keyBreaks[k] != Scan::kSameKeys)
            continue;
        for (int c = scan.keyChecked + 1; c <= groupOn; ++c)
            if (st.text(dataRows[k - 1], c) != st.text(dataRows[k], c)) {
                scan.keyBreaks[k] = c;
                break;
            }
    }
    if (keyed)
        scan.keyChecked = std::max(scan.keyChecked, groupOn);
    auto totals = std::find_if(scan.totals.begin(), scan.totals.end(),
                               [&](const Scan::Totals& t) { return t.col == totalOn; });
    if (totals == scan.totals.end()) {
        Scan::Totals t;
        t.col = totalOn;
        t.numbers.assign(dataRows.size(), 0.0);
        t.kinds.assign(dataRows.size(), Scan::Blank);
        for (size_t k = 0; k < dataRows.size(); ++k) {
            if (k + kRowsAhead < dataRows.size())
                st.prefetchRow(dataRows[k + kRowsAhead]);
            if (k + kTextsAhead < dataRows.size())
                st.prefetchText(dataRows[k + kTextsAhead], totalOn);
            const QString& text = st.text(dataRows[k], totalOn);
            if (const std::optional<double> v = subtotalCellNumber(text)) {
                t.numbers[k] = *v;
                t.kinds[k] = Scan::Number;
            } else if (!QStringView(text).trimmed().isEmpty()) {
                t.kinds[k] = Scan::Text;
            }
        }
        scan.totals.push_back(std::move(t));
        totals = scan.totals.end() - 1;
    }
    const std::vector<double>& numbers = totals->numbers;
    const std::vector<Scan::CellKind>& kinds = totals->kinds;

    // The groups: runs of data rows of one key, broken also by a subtotal
    // row of this group column or a shallower one.
    std::vector<SubtotalGroupRun> groups;
    double grandSum = 0;
    bool broken = false;
    size_t k = 0; // the data row's number among the data rows
    for (int r = fixedRows_; r < rows; ++r) {
        if (!isData(r)) {
            broken = broken || !deeper(r);
            continue;
        }
        if (k == 0 || broken || (keyed && scan.keyBreaks[k] <= groupOn)) {
            groups.push_back({});
            groups.back().first = r;
        }
        SubtotalGroupRun& g = groups.back();
        g.last = r;
        if (kinds[k] != Scan::Blank)
            ++g.filled;
        if (kinds[k] == Scan::Number) {
            const double v = numbers[k];
            g.max = g.numbers == 0 ? v : std::max(g.max, v);
            g.min = g.numbers == 0 ? v : std::min(g.min, v);
            g.sum += v;
            grandSum += v;
            ++g.numbers;
        }
        ++k;
        broken = false;
    }
    if (groups.empty())
        return;

    // Where each group's row is: an existing one of this group column
    // beside the group (past deeper subtotal rows), else a new one there.
    std::vector<int> inserts;
    for (SubtotalGroupRun& g : groups) {
        if (subtotalPosition_ == 0) {
            int p = g.last + 1;
            while (p < rows && deeper(p))
                ++p;
            if (p < rows && st.subtotalGroup(p) == groupOn)
                g.target = p;
            else
                g.insertAt = p;
        } else {
            int p = g.first - 1;
            while (p >= fixedRows_ && deeper(p))
                --p;
            if (p >= fixedRows_ && st.subtotalGroup(p) == groupOn)
                g.target = p;
            else
                g.insertAt = p + 1;
        }
        if (g.target < 0)
            inserts.push_back(g.insertAt);
    }
    // The first row of each group keeps its caption value before rows move.
    const int captionCol = groupOn >= 0 ? groupOn : std::min(fixedCols_, Cols() - 1);
    std::vector<QString> captions(groups.size());
    for (size_t i = 0; i < groups.size(); ++i) {
        const QString value = groupOn >= 0 ? st.text(groups[i].first, groupOn) : QString();
        if (!caption.isEmpty())
            captions[i] = QString(caption).replace(QLatin1String("%s"), value);
        else
            captions[i] = groupOn >= 0 ? subtotalWord(function) + QLatin1Char(' ') + value
                                       : QStringLiteral("Grand Total");
    }

    if (!inserts.empty()) {
        model_->insertRows(inserts);
        rowsChanged(inserts.front(), int(inserts.size()));
    }

    const std::optional<vb::NumberPicture> picture =
        format.isEmpty() ? std::nullopt : std::optional<vb::NumberPicture>(vb::NumberPicture(format));
    auto shown = [&](double value) {
        return picture ? picture->format(value) : subtotalNumberText(value);
    };
    QFont boldFont = font();
    boldFont.setBold(true);
    size_t inserted = 0; // new rows placed before the current group's row
    int changedFirst = std::numeric_limits<int>::max(), changedLast = -1;
    for (size_t i = 0; i < groups.size(); ++i) {
        const SubtotalGroupRun& g = groups[i];
        int row;
        bool fresh = false;
        if (g.target >= 0) {
            // Old rows shift by the new rows put in at or above them.
            while (inserted < inserts.size() && inserts[inserted] <= g.target)
                ++inserted;
            row = g.target + int(inserted);
        } else {
            while (inserted < inserts.size() && inserts[inserted] < g.insertAt)
                ++inserted;
            row = g.insertAt + int(inserted);
            ++inserted;
            fresh = true;
        }
        QString value;
        switch (function) {
        case SubtotalSum:
            value = shown(g.sum);
            break;
        case SubtotalPercent:
            value = grandSum != 0 ? shown(g.sum / grandSum * 100) : QString();
            break;
        case SubtotalCount:
            value = shown(double(g.filled));
            break;
        case SubtotalAverage:
            value = g.numbers > 0 ? shown(g.sum / g.numbers) : QString();
            break;
        case SubtotalMax:
            value = g.numbers > 0 ? shown(g.max) : QString();
            break;
        case SubtotalMin:
            value = g.numbers > 0 ? shown(g.min) : QString();
            break;
        default:
            break;
        }
        if (fresh) {
            st.setSubtotalGroup(row, groupOn);
            st.setNode(row, true);
            st.setLevel(row, std::max(0, groupOn));
            st.setText(row, captionCol, captions[i]);
        }
        if (function != SubtotalNone)
            st.setText(row, totalOn, value);
        for (int c = fixedCols_; c < Cols(); ++c) {
            CellStyle& style = st.editStyle(row, c);
            if (back.isValid())
                style.back = back;
            if (fore.isValid())
                style.fore = fore;
            if (bold) {
                // One bold font shared by every cell that has no font of its own.
                if (!style.font)
                    style.font = boldFont;
                else if (!style.font->bold())
                    style.font->setBold(true);
            }
            st.dropEmptyStyle(row, c);
        }
        changedFirst = std::min(changedFirst, row);
        changedLast = std::max(changedLast, row);
    }
    scheduleOutline();
    if (changedLast >= 0)
        model_->cellsChanged(changedFirst, 0, changedLast, Cols() - 1);
}

} // namespace veltra::grid
