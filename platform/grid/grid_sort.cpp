#include "grid_sort.h"

#include "vb/vb_values.h"

#include <algorithm>
#include <cstdint>
#include <limits>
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

// A number as the sort reads it: thousands separators do not count.
double sortNumberOf(const QString& text) {
    if (double v; vb::plainDecimal(text, v))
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
            if (!number && vb::plainDecimal(text, k.numbers[i])) {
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

// The distinct texts of a level, numbered in the order first seen: a table
// of open addresses holding each text's hash and number, so that a text
// seen before costs its hash and one comparison.
class DistinctTexts {
public:
    DistinctTexts() : slots_(64) {}

    uint32_t idOf(QStringView text) {
        const quint64 hash = hashOf(text);
        for (size_t at = size_t(hash) & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
            Slot& slot = slots_[at];
            if (slot.id == kFree) {
                slot = {hash, uint32_t(texts_.size())};
                texts_.push_back(text);
                if (texts_.size() * 2 > slots_.size())
                    grow();
                return uint32_t(texts_.size() - 1);
            }
            if (slot.hash == hash && texts_[slot.id] == text)
                return slot.id;
        }
    }
    const std::vector<QStringView>& texts() const { return texts_; }

private:
    static constexpr uint32_t kFree = std::numeric_limits<uint32_t>::max();
    struct Slot {
        quint64 hash = 0;
        uint32_t id = kFree;
    };
    // FNV-1a over the code units, its high bits folded into the low ones
    // that pick the slot.
    static quint64 hashOf(QStringView text) {
        quint64 h = 14695981039346656037ull;
        for (const QChar c : text)
            h = (h ^ c.unicode()) * 1099511628211ull;
        return h ^ (h >> 32);
    }
    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.id == kFree)
                continue;
            size_t at = size_t(slot.hash) & (slots_.size() - 1);
            while (slots_[at].id != kFree)
                at = (at + 1) & (slots_.size() - 1);
            slots_[at] = slot;
        }
    }
    std::vector<Slot> slots_;
    std::vector<QStringView> texts_;
};

// Each row's place among the level's distinct keys: rows whose keys compare
// equal share a rank, a smaller key has a smaller one (numbers before texts,
// the level's direction applied), so that comparing ranks orders the rows
// as comparing their keys would. A column's texts repeat: equal texts are
// found by hashing, and only the distinct ones are compared.
std::vector<uint32_t> sortLevelRanks(const SortLevelKeys& k, size_t n) {
    std::vector<uint32_t> rank(n, 0);
    uint32_t next = 0; // the rank the next distinct key takes
    if (!k.allTexts) {
        std::vector<std::pair<double, uint32_t>> numbers;
        numbers.reserve(n);
        for (size_t i = 0; i < n; ++i)
            if (k.isNumber[i])
                numbers.push_back({k.numbers[i], uint32_t(i)});
        std::sort(numbers.begin(), numbers.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < numbers.size(); ++i) {
            if (i > 0 && numbers[i].first > numbers[i - 1].first)
                ++next;
            rank[numbers[i].second] = next;
        }
        if (!numbers.empty())
            ++next;
    }
    if (!k.allNumbers) {
        DistinctTexts ids;
        std::vector<uint32_t> idOf(n, 0);
        for (size_t i = 0; i < n; ++i)
            if (!k.isNumber[i])
                idOf[i] = ids.idOf(k.texts[i]);
        const std::vector<QStringView>& distinct = ids.texts();
        std::vector<uint32_t> byText(distinct.size());
        for (size_t d = 0; d < byText.size(); ++d)
            byText[d] = uint32_t(d);
        const Qt::CaseSensitivity cs = k.cs;
        std::sort(byText.begin(), byText.end(),
                  [&](uint32_t a, uint32_t b) { return distinct[a].compare(distinct[b], cs) < 0; });
        std::vector<uint32_t> textRank(distinct.size());
        for (size_t d = 0; d < byText.size(); ++d) {
            if (d > 0 && distinct[byText[d]].compare(distinct[byText[d - 1]], cs) != 0)
                ++next;
            textRank[byText[d]] = next;
        }
        for (size_t i = 0; i < n; ++i)
            if (!k.isNumber[i])
                rank[i] = textRank[idOf[i]];
        if (!distinct.empty())
            ++next;
    }
    if (k.down && next > 0)
        for (uint32_t& r : rank)
            r = next - 1 - r;
    return rank;
}

// Dense ranks of the given keys, in the same order (equal keys one rank).
uint64_t denseRanks(std::vector<uint64_t>& keys) {
    std::vector<std::pair<uint64_t, uint32_t>> v(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        v[i] = {keys[i], uint32_t(i)};
    std::sort(v.begin(), v.end());
    uint64_t next = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i > 0 && v[i].first != v[i - 1].first)
            ++next;
        keys[v[i].second] = next;
    }
    return v.empty() ? 0 : next + 1;
}

// The order of the levels: each row's ranks, level by level, make one
// number (the first level weighing most), and the rows are sorted by it,
// equal numbers in row order. Few distinct numbers, the usual case, are
// counted into place rather than compared.
std::vector<uint32_t> sortedByLevels(const std::vector<SortLevelKeys>& levels, size_t n) {
    std::vector<uint64_t> combined(n, 0);
    uint64_t span = 1; // every combined number is below it
    for (const SortLevelKeys& k : levels) {
        const std::vector<uint32_t> rank = sortLevelRanks(k, n);
        const uint64_t width = uint64_t(*std::max_element(rank.begin(), rank.end())) + 1;
        if (span > std::numeric_limits<uint64_t>::max() / width)
            span = denseRanks(combined); // below 2^32 then, as ranks are
        for (size_t i = 0; i < n; ++i)
            combined[i] = combined[i] * width + rank[i];
        span *= width;
    }
    std::vector<uint32_t> order(n);
    if (span <= 4 * uint64_t(n) + 1024) {
        std::vector<uint32_t> start(size_t(span) + 1, 0);
        for (uint64_t c : combined)
            ++start[size_t(c) + 1];
        for (size_t c = 1; c < start.size(); ++c)
            start[c] += start[c - 1];
        for (size_t i = 0; i < n; ++i)
            order[start[size_t(combined[i])]++] = uint32_t(i);
        return order;
    }
    std::vector<std::pair<uint64_t, uint32_t>> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = {combined[i], uint32_t(i)};
    std::sort(v.begin(), v.end());
    for (size_t i = 0; i < n; ++i)
        order[i] = v[i].second;
    return order;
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
    // One level of numbers only sorts each key beside its row: the
    // comparisons read neighbouring memory rather than look the keys up.
    // Texts, and several levels, go by their ranks.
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
    } else {
        const std::vector<uint32_t> order = sortedByLevels(levels, n);
        for (size_t i = 0; i < n; ++i)
            index[i] = int(order[i]);
    }
    for (int& i : index)
        i += first;
    return index;
}

} // namespace veltra::grid
