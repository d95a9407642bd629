#include "grid_sort.h"

#include "vb/vb_values.h"

#include <algorithm>

namespace veltra::grid {

namespace {

bool descending(int setting) {
    return setting == SortGenericDescending || setting == SortNumericDescending ||
           setting == SortStringNoCaseDescending || setting == SortStringDescending;
}

bool isNumberType(int type) {
    return type == DataTypeInteger || type == DataTypeLong || type == DataTypeSingle || type == DataTypeDouble ||
           type == DataTypeCurrency || type == DataTypeDecimal;
}

// A cell's sort key: a number where the setting and the text make it one
// (dates by their day number), else the text.
struct CellKey {
    bool isNumber = false;
    double number = 0;
    QString text;
};

CellKey keyOf(const QString& text, int setting, int dataType) {
    CellKey k;
    if (setting == SortNumericAscending || setting == SortNumericDescending) {
        k.isNumber = true;
        QString s = text;
        k.number = vb::Val(s.remove(QLatin1Char(',')));
        return k;
    }
    if (setting == SortGenericAscending || setting == SortGenericDescending) {
        if (dataType == DataTypeDate) {
            const QDate d = vb::dateFromDayFirst(text);
            if (d.isValid()) {
                k.isNumber = true;
                k.number = double(d.toJulianDay());
                return k;
            }
        }
        if (vb::IsNumeric(text) || (isNumberType(dataType) && text.trimmed().isEmpty())) {
            k.isNumber = true;
            QString s = text;
            k.number = vb::Val(s.remove(QLatin1Char(',')));
            return k;
        }
    }
    k.text = text;
    return k;
}

int compareKeys(const CellKey& a, const CellKey& b, int setting) {
    if (a.isNumber && b.isNumber)
        return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    if (a.isNumber != b.isNumber)
        return a.isNumber ? -1 : 1; // numbers before texts
    const bool caseSensitive = setting == SortStringAscending || setting == SortStringDescending;
    return a.text.compare(b.text, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

} // namespace

std::vector<int> sortedRowOrder(const GridStorage& storage, int first, int last, const std::vector<SortKey>& keys) {
    std::vector<int> order;
    if (last < first)
        return order;
    const size_t n = size_t(last - first + 1);
    std::vector<std::vector<CellKey>> cellKeys(keys.size(), std::vector<CellKey>(n));
    for (size_t k = 0; k < keys.size(); ++k)
        for (size_t i = 0; i < n; ++i)
            cellKeys[k][i] = keyOf(storage.text(first + int(i), keys[k].col), keys[k].setting,
                                   storage.column(keys[k].col).dataType);
    std::vector<int> index(n);
    for (size_t i = 0; i < n; ++i)
        index[i] = int(i);
    std::stable_sort(index.begin(), index.end(), [&](int a, int b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            int c = compareKeys(cellKeys[k][size_t(a)], cellKeys[k][size_t(b)], keys[k].setting);
            if (descending(keys[k].setting))
                c = -c;
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    order.reserve(n);
    for (int i : index)
        order.push_back(first + i);
    return order;
}

} // namespace veltra::grid
