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

// A text of digits alone, the usual numeric cell, read straight: what
// IsNumeric and Val make of it (every such number of up to fifteen digits is
// exact in a double).
bool sortPlainDigits(const QString& text, double& value) {
    const qsizetype n = text.size();
    if (n == 0 || n > 15)
        return false;
    const char16_t* c = QStringView(text).utf16();
    qint64 v = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (c[i] < u'0' || c[i] > u'9')
            return false;
        v = v * 10 + (c[i] - u'0');
    }
    value = double(v);
    return true;
}

// A number as the sort reads it: thousands separators do not count.
double sortNumberOf(const QString& text) {
    if (double v; sortPlainDigits(text, v))
        return v;
    if (!text.contains(QLatin1Char(',')))
        return vb::Val(text);
    QString s = text;
    return vb::Val(s.remove(QLatin1Char(',')));
}

// The keys of one sort level, one per row: a number where the setting and
// the text make it one (dates by their day number), else the text. They
// are read once, before the sort; the comparisons only look them up.
struct SortLevelKeys {
    std::vector<double> numbers;
    // The cells' own texts, for the rows whose key is a text (the storage
    // does not change while the order is worked out), side by side so that
    // the comparisons do not go through each row's cells.
    std::vector<QStringView> texts;
    std::vector<char> isNumber;
    bool allNumbers = true;
    bool allTexts = true;
    bool down = false;
    Qt::CaseSensitivity cs = Qt::CaseInsensitive;
};

SortLevelKeys sortLevelKeysOf(const GridStorage& storage, int first, size_t n, const SortKey& key) {
    SortLevelKeys k;
    k.down = descending(key.setting);
    k.cs = key.setting == SortStringAscending || key.setting == SortStringDescending ? Qt::CaseSensitive
                                                                                     : Qt::CaseInsensitive;
    k.numbers.assign(n, 0.0);
    k.isNumber.assign(n, 0);
    const bool numeric = key.setting == SortNumericAscending || key.setting == SortNumericDescending;
    const bool generic = key.setting == SortGenericAscending || key.setting == SortGenericDescending;
    const int dataType = storage.column(key.col).dataType;
    for (size_t i = 0; i < n; ++i) {
        const QString& text = storage.text(first + int(i), key.col);
        bool number = false;
        if (numeric) {
            number = true;
            k.numbers[i] = sortNumberOf(text);
        } else if (generic) {
            if (dataType == DataTypeDate) {
                const QDate d = vb::dateFromDayFirst(text);
                if (d.isValid()) {
                    number = true;
                    k.numbers[i] = double(d.toJulianDay());
                }
            }
            if (!number && sortPlainDigits(text, k.numbers[i])) {
                number = true;
            } else if (!number && (vb::IsNumeric(text) || (isNumberType(dataType) && text.trimmed().isEmpty()))) {
                number = true;
                k.numbers[i] = sortNumberOf(text);
            }
        }
        if (number) {
            k.isNumber[i] = 1;
            k.allTexts = false;
        } else {
            if (k.texts.empty())
                k.texts.assign(n, QStringView());
            k.texts[i] = text;
            k.allNumbers = false;
        }
    }
    return k;
}

// Numbers come before texts.
int sortCompareAt(const SortLevelKeys& k, int a, int b) {
    const size_t x = size_t(a), y = size_t(b);
    int c;
    if (k.isNumber[x] && k.isNumber[y])
        c = k.numbers[x] < k.numbers[y] ? -1 : k.numbers[x] > k.numbers[y] ? 1 : 0;
    else if (k.isNumber[x] != k.isNumber[y])
        c = k.isNumber[x] ? -1 : 1;
    else
        c = k.texts[x].compare(k.texts[y], k.cs);
    return k.down ? -c : c;
}

} // namespace

std::vector<int> sortedRowOrder(const GridStorage& storage, int first, int last, const std::vector<SortKey>& keys) {
    if (last < first)
        return {};
    const size_t n = size_t(last - first + 1);
    std::vector<SortLevelKeys> levels;
    levels.reserve(keys.size());
    for (const SortKey& key : keys)
        levels.push_back(sortLevelKeysOf(storage, first, n, key));
    std::vector<int> index(n);
    // One level of numbers only, or of texts only, the usual case, sorts
    // each key beside its row: the comparisons read neighbouring memory
    // rather than look the keys up.
    if (levels.size() == 1 && levels[0].allNumbers) {
        struct NumberKey {
            double key;
            int row;
        };
        std::vector<NumberKey> v(n);
        for (size_t i = 0; i < n; ++i)
            v[i] = {levels[0].numbers[i], int(i)};
        if (levels[0].down)
            std::stable_sort(v.begin(), v.end(), [](const NumberKey& a, const NumberKey& b) { return b.key < a.key; });
        else
            std::stable_sort(v.begin(), v.end(), [](const NumberKey& a, const NumberKey& b) { return a.key < b.key; });
        for (size_t i = 0; i < n; ++i)
            index[i] = v[i].row;
    } else if (levels.size() == 1 && levels[0].allTexts) {
        struct TextKey {
            QStringView key;
            int row;
        };
        std::vector<TextKey> v(n);
        for (size_t i = 0; i < n; ++i)
            v[i] = {levels[0].texts[i], int(i)};
        const Qt::CaseSensitivity cs = levels[0].cs;
        if (levels[0].down)
            std::stable_sort(v.begin(), v.end(),
                             [cs](const TextKey& a, const TextKey& b) { return b.key.compare(a.key, cs) < 0; });
        else
            std::stable_sort(v.begin(), v.end(),
                             [cs](const TextKey& a, const TextKey& b) { return a.key.compare(b.key, cs) < 0; });
        for (size_t i = 0; i < n; ++i)
            index[i] = v[i].row;
    } else {
        for (size_t i = 0; i < n; ++i)
            index[i] = int(i);
        std::stable_sort(index.begin(), index.end(), [&](int a, int b) {
            for (const SortLevelKeys& k : levels)
                if (const int c = sortCompareAt(k, a, b); c != 0)
                    return c < 0;
            return false;
        });
    }
    for (int& i : index)
        i += first;
    return index;
}

} // namespace veltra::grid
