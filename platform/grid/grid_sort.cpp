#include "grid_sort.h"

#include "vb/vb_values.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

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
bool sortPlainDigits(QStringView text, double& value) {
    const qsizetype n = text.size();
    if (n == 0 || n > 15)
        return false;
    const char16_t* c = text.utf16();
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
    // The cells' own texts (the storage does not change while the order is
    // worked out), side by side so that the comparisons of the rows whose
    // key is a text do not go through each row's cells.
    std::vector<QStringView> texts;
    std::vector<char> isNumber;
    bool allNumbers = true;
    bool allTexts = true;
    bool down = false;
    Qt::CaseSensitivity cs = Qt::CaseInsensitive;
};

// How many rows ahead of the one it reads the key extraction asks for a
// text: a large grid's texts are spread over memory that no cache holds.
constexpr size_t kPrefetchRows = 16;

SortLevelKeys sortLevelKeysOf(const GridStorage& storage, int first, size_t n, const SortKey& key) {
    SortLevelKeys k;
    k.down = descending(key.setting);
    k.cs = key.setting == SortStringAscending || key.setting == SortStringDescending ? Qt::CaseSensitive
                                                                                     : Qt::CaseInsensitive;
    const bool numeric = key.setting == SortNumericAscending || key.setting == SortNumericDescending;
    const bool generic = key.setting == SortGenericAscending || key.setting == SortGenericDescending;
    // Each block of rows has its cells' texts found first, in a pass of its
    // own: there the reads of the rows' cells do not wait on one another,
    // nor on the reading of each text, as they would in one pass.
    auto textsOf = [&](size_t from, size_t to, QStringView* into) {
        for (size_t i = from; i < to; ++i)
            into[i - from] = storage.text(first + int(i), key.col);
    };
    k.isNumber.assign(n, 0);
    if (!numeric && !generic) {
        k.texts.resize(n);
        textsOf(0, n, k.texts.data());
        k.allNumbers = false;
        return k;
    }
    k.numbers.assign(n, 0.0);
    const int dataType = storage.column(key.col).dataType;
    constexpr size_t kBlock = 4096;
    std::vector<QStringView> block(std::min(n, kBlock));
    for (size_t from = 0; from < n; from += kBlock) {
        const size_t to = std::min(n, from + kBlock);
        textsOf(from, to, block.data());
        for (size_t i = from; i < to; ++i) {
            if (i + kPrefetchRows < to)
                __builtin_prefetch(block[i + kPrefetchRows - from].data());
            const QStringView view = block[i - from];
            const QString& text = storage.text(first + int(i), key.col);
            bool number = false;
            if (numeric) {
                number = true;
                k.numbers[i] = sortNumberOf(text);
            } else {
                if (dataType == DataTypeDate) {
                    const QDate d = vb::dateFromDayFirst(text);
                    if (d.isValid()) {
                        number = true;
                        k.numbers[i] = double(d.toJulianDay());
                    }
                }
                if (!number && sortPlainDigits(view, k.numbers[i])) {
                    number = true;
                } else if (!number &&
                           (vb::IsNumeric(text) || (isNumberType(dataType) && text.trimmed().isEmpty()))) {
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
                k.texts[i] = view;
                k.allNumbers = false;
            }
        }
    }
    return k;
}

// A text key with its first characters beside it, so that most comparisons
// read neither text: the characters after the part every key of the sort
// shares, case-folded where letter case does not count, packed high to low
// into two words (missing ones as 0). Only keys alike in those characters
// look further.
struct TextKey {
    quint64 head[2];
    int length;
    int row;
};

constexpr int kHeadChars = 8;

struct TextKeys {
    std::vector<TextKey> keys;
    // Keys no longer than this are told apart by their heads and, with equal
    // heads, by their lengths (the shorter first, as the texts compare).
    qsizetype headed = 0;
};

// The length of the part every key shares, letters folded where case does
// not count.
qsizetype sharedStart(const std::vector<QStringView>& texts, bool fold) {
    const QStringView model = texts.front();
    qsizetype shared = model.size();
    for (size_t i = 1; i < texts.size() && shared > 0; ++i) {
        if (i + kPrefetchRows < texts.size())
            __builtin_prefetch(texts[i + kPrefetchRows].data());
        const QStringView t = texts[i];
        const qsizetype m = std::min(shared, t.size());
        qsizetype j = 0;
        if (fold)
            while (j < m && t[j].toCaseFolded() == model[j].toCaseFolded())
                ++j;
        else
            while (j < m && t[j] == model[j])
                ++j;
        shared = j;
    }
    return shared;
}

// The keys of a level of texts alone, with their heads; false when heads
// cannot stand for the texts: a surrogate in a head whose letter case does
// not count (its folding goes by the pair, not by the unit).
bool textKeysOf(const SortLevelKeys& level, TextKeys& out) {
    const bool fold = level.cs == Qt::CaseInsensitive;
    const qsizetype shared = sharedStart(level.texts, fold);
    out.headed = shared + kHeadChars;
    std::vector<TextKey>& keys = out.keys;
    keys.resize(level.texts.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i + kPrefetchRows < keys.size())
            __builtin_prefetch(level.texts[i + kPrefetchRows].data() + shared);
        const QStringView t = level.texts[i];
        quint64 head[2] = {0, 0};
        const qsizetype end = std::min(t.size(), out.headed);
        for (qsizetype j = shared; j < end; ++j) {
            if (fold && t[j].isSurrogate())
                return false;
            const quint64 u = fold ? t[j].toCaseFolded().unicode() : t[j].unicode();
            const qsizetype at = j - shared;
            head[at / 4] |= u << (16 * (3 - at % 4));
        }
        keys[i] = {{head[0], head[1]}, int(t.size()), int(i)};
    }
    return true;
}

// A number as an unsigned word of the same order: the sign bit set for a
// positive number, every bit turned for a negative one (minus zero as zero,
// which it equals).
quint64 orderedBits(double v) {
    if (v == 0)
        v = 0;
    quint64 b;
    std::memcpy(&b, &v, sizeof b);
    return b >> 63 ? ~b : b | (quint64(1) << 63);
}

// A level of numbers alone, by their words a byte at a time from the lowest
// (each pass keeps the order of the pass before among equal bytes, so equal
// numbers keep the order of their rows); a byte every number shares costs
// no pass. Descending, the words are turned, which reverses their order.
void sortNumbers(const SortLevelKeys& level, std::vector<int>& index) {
    struct NumberKey {
        quint64 key;
        int row;
    };
    const size_t n = level.numbers.size();
    std::vector<NumberKey> keys(n), other(n);
    std::vector<std::array<quint32, 256>> counts(8);
    for (std::array<quint32, 256>& c : counts)
        c.fill(0);
    for (size_t i = 0; i < n; ++i) {
        const quint64 k = level.down ? ~orderedBits(level.numbers[i]) : orderedBits(level.numbers[i]);
        keys[i] = {k, int(i)};
        for (int d = 0; d < 8; ++d)
            ++counts[size_t(d)][(k >> (8 * d)) & 0xFF];
    }
    for (int d = 0; d < 8; ++d) {
        std::array<quint32, 256>& c = counts[size_t(d)];
        if (c[(keys[0].key >> (8 * d)) & 0xFF] == n)
            continue;
        quint32 at = 0;
        for (quint32& count : c)
            at += std::exchange(count, at);
        for (const NumberKey& k : keys)
            other[c[(k.key >> (8 * d)) & 0xFF]++] = k;
        keys.swap(other);
    }
    for (size_t i = 0; i < n; ++i)
        index[i] = keys[i].row;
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
        sortNumbers(levels[0], index);
    } else if (TextKeys t; levels.size() == 1 && levels[0].allTexts && textKeysOf(levels[0], t)) {
        const Qt::CaseSensitivity cs = levels[0].cs;
        const std::vector<QStringView>& texts = levels[0].texts;
        auto less = [cs, headed = t.headed, &texts](const TextKey& a, const TextKey& b) {
            if (a.head[0] != b.head[0])
                return a.head[0] < b.head[0];
            if (a.head[1] != b.head[1])
                return a.head[1] < b.head[1];
            if (a.length <= headed && b.length <= headed)
                return a.length < b.length;
            return texts[size_t(a.row)].compare(texts[size_t(b.row)], cs) < 0;
        };
        if (levels[0].down)
            std::stable_sort(t.keys.begin(), t.keys.end(), [&less](const TextKey& a, const TextKey& b) { return less(b, a); });
        else
            std::stable_sort(t.keys.begin(), t.keys.end(), less);
        for (size_t i = 0; i < n; ++i)
            index[i] = t.keys[i].row;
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
