#include "grid_sort.h"

#include "vb/vb_values.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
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

// Four code units that are all digits, as the number they write, read as
// one word (the first unit in its low bits, as a little-endian machine
// loads it): false when any is not a digit.
Q_ALWAYS_INLINE bool fourDigits(const char16_t* c, uint32_t& value) {
    constexpr quint64 zeros = 0x0030003000300030ull;
    quint64 units;
    std::memcpy(&units, c, sizeof units);
    // Each unit 0x30..0x3F, then none of their digits above 9 (a digit of
    // 10..15 plus 6 reaches bit 4); no unit carries into the next.
    const quint64 digits = units - zeros;
    if ((units & 0xFFF0FFF0FFF0FFF0ull) != zeros || ((digits + 0x0006000600060006ull) & 0x0010001000100010ull) != 0)
        return false;
    // Neighbouring digits paired (the first ten times), then the two pairs.
    const quint64 pairs = digits * 10 + (digits >> 16);
    value = uint32_t(pairs & 0xFFFF) * 100 + uint32_t((pairs >> 32) & 0xFFFF);
    return true;
}

// A whole number of at most nine digits, perhaps after a minus, the usual
// cell of a column of codes or amounts, read inline; its value is the one
// vb::plainDecimal reads (minus zero too). False for any other text, left
// to vb::plainDecimal.
Q_ALWAYS_INLINE bool shortWholeNumber(QStringView text, double& value) {
    const char16_t* c = text.utf16();
    qsizetype size = text.size();
    const bool negative = size > 0 && c[0] == u'-';
    c += negative ? 1 : 0;
    size -= negative ? 1 : 0;
    if (size < 1 || size > 9)
        return false;
    uint32_t whole = 0;
    qsizetype i = 0;
    if constexpr (std::endian::native == std::endian::little)
        for (uint32_t four = 0; i + 4 <= size; i += 4) {
            if (!fourDigits(c + i, four))
                return false;
            whole = whole * 10000 + four;
        }
    for (; i < size; ++i) {
        const uint32_t digit = uint32_t(c[i]) - uint32_t(u'0');
        if (digit > 9)
            return false;
        whole = whole * 10 + digit;
    }
    value = negative ? -double(whole) : double(whole);
    return true;
}

// vb::plainDecimal, a short whole number read inline.
Q_ALWAYS_INLINE bool plainNumber(QStringView text, double& value) {
    return shortWholeNumber(text, value) || vb::plainDecimal(text, value);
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
constexpr size_t kPrefetchRows = 48;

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
    // The rows' arrays of texts lie wherever earlier sorts left their rows:
    // each is asked for some rows ahead.
    auto textsOf = [&](size_t from, size_t to, QStringView* into) {
        for (size_t i = from; i < to; ++i) {
            if (i + kPrefetchRows < n)
                storage.prefetchRow(first + int(i + kPrefetchRows), key.col);
            into[i - from] = storage.text(first + int(i), key.col);
        }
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
            // The cell itself only where its characters alone do not tell
            // the key: its row's array is not read again for a plain number.
            auto text = [&]() -> const QString& { return storage.text(first + int(i), key.col); };
            bool number = false;
            if (numeric) {
                number = true;
                if (!plainNumber(view, k.numbers[i]))
                    k.numbers[i] = sortNumberOf(text());
            } else {
                if (dataType == DataTypeDate) {
                    const QDate d = vb::dateFromDayFirst(text());
                    if (d.isValid()) {
                        number = true;
                        k.numbers[i] = double(d.toJulianDay());
                    }
                }
                if (!number && plainNumber(view, k.numbers[i])) {
                    number = true;
                } else if (!number &&
                           (vb::IsNumeric(text()) || (isNumberType(dataType) && text().trimmed().isEmpty()))) {
                    number = true;
                    k.numbers[i] = sortNumberOf(text());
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

// How far a text agrees with the model, up to a length, letters folded
// where case does not count.
qsizetype sharedWith(QStringView t, QStringView model, qsizetype upTo, bool fold) {
    const qsizetype m = std::min(upTo, t.size());
    qsizetype j = 0;
    if (fold)
        while (j < m && t[j].toCaseFolded() == model[j].toCaseFolded())
            ++j;
    else
        while (j < m && t[j] == model[j])
            ++j;
    return j;
}

// The length of the part shared by the first key and keys spread evenly
// over the rest: never shorter than the part every key shares.
qsizetype sampledShare(const std::vector<QStringView>& texts, bool fold) {
    constexpr size_t kSamples = 512;
    const QStringView model = texts.front();
    const size_t step = std::max<size_t>(1, texts.size() / kSamples);
    qsizetype shared = model.size();
    for (size_t i = step; i < texts.size() && shared > 0; i += step)
        shared = sharedWith(texts[i], model, shared, fold);
    return shared;
}

// The head of a text after its first `shared` characters; false for a
// surrogate in a head whose letter case does not count (its folding goes by
// the pair, not by the unit).
bool headOf(QStringView t, qsizetype shared, bool fold, quint64 (&head)[2]) {
    head[0] = head[1] = 0;
    const qsizetype end = std::min(t.size(), shared + kHeadChars);
    for (qsizetype j = shared; j < end; ++j) {
        if (fold && t[j].isSurrogate())
            return false;
        const quint64 u = fold ? t[j].toCaseFolded().unicode() : t[j].unicode();
        const qsizetype at = j - shared;
        head[at / 4] |= u << (16 * (3 - at % 4));
    }
    return true;
}

// The keys of a level of texts alone, with their heads; false when heads
// cannot stand for the texts (a surrogate in a head whose case is folded).
// A large grid's texts lie where no cache holds them: each is read once,
// in the pass that finds the part every key shares, its head made there
// after the part a sample of the keys shares. Only where the sample shares
// more than every key does (or a head met a surrogate) are the heads made
// again after the part every key shares.
bool textKeysOf(const SortLevelKeys& level, TextKeys& out) {
    const bool fold = level.cs == Qt::CaseInsensitive;
    const std::vector<QStringView>& texts = level.texts;
    const QStringView model = texts.front();
    const qsizetype guess = sampledShare(texts, fold);
    qsizetype shared = guess;
    bool headsHold = true;
    std::vector<TextKey>& keys = out.keys;
    keys.resize(texts.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i + kPrefetchRows < keys.size()) {
            __builtin_prefetch(texts[i + kPrefetchRows].data());
            __builtin_prefetch(texts[i + kPrefetchRows].data() + guess + kHeadChars - 1);
        }
        const QStringView t = texts[i];
        if (shared > 0)
            shared = sharedWith(t, model, shared, fold);
        quint64 head[2];
        headsHold = headOf(t, guess, fold, head) && headsHold;
        keys[i] = {{head[0], head[1]}, int(t.size()), int(i)};
    }
    out.headed = shared + kHeadChars;
    if (shared == guess && headsHold)
        return true;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i + kPrefetchRows < keys.size())
            __builtin_prefetch(texts[i + kPrefetchRows].data() + shared);
        if (!headOf(texts[i], shared, fold, keys[i].head))
            return false;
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

// Number keys beside their rows, sorted by their words a byte at a time
// from the lowest (each pass keeps the order of the pass before among equal
// bytes, so equal keys keep their order); a byte every key shares costs no
// pass.
struct NumberKey {
    quint64 key;
    uint32_t row;
};

void radixSort(std::vector<NumberKey>& keys) {
    const size_t n = keys.size();
    if (n < 2)
        return;
    std::vector<NumberKey> other(n);
    std::array<std::array<quint32, 256>, 8> counts{};
    for (const NumberKey& k : keys)
        for (int d = 0; d < 8; ++d)
            ++counts[size_t(d)][(k.key >> (8 * d)) & 0xFF];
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
}

// Whole numbers within 2^32 of one another, the usual column of amounts
// or codes, sort as their distances from the least (or, descending, from
// the greatest): keys of half the size, in half the passes.
bool sortWholeNumbers(const SortLevelKeys& level, std::vector<int>& index) {
    const size_t n = level.numbers.size();
    if (n == 0)
        return false;
    double least = level.numbers[0], greatest = least;
    for (double v : level.numbers) {
        if (!(v == std::trunc(v)) || std::abs(v) > 9.0e15)
            return false;
        least = std::min(least, v);
        greatest = std::max(greatest, v);
    }
    if (greatest - least > double(std::numeric_limits<uint32_t>::max()))
        return false;
    const uint32_t span = uint32_t(greatest - least);
    auto distance = [&](double v) { return uint32_t(level.down ? greatest - v : v - least); };
    // Distances no more numerous than about twice the rows (the usual codes
    // and amounts) are counted into place in one pass: each row goes
    // straight to its place after the rows of smaller distances and the rows
    // of its own distance before it.
    if (size_t(span) < 2 * n + 65536) {
        std::unique_ptr<uint32_t[]> keys = std::make_unique_for_overwrite<uint32_t[]>(n);
        std::vector<quint32> start(size_t(span) + 2, 0);
        for (size_t i = 0; i < n; ++i) {
            keys[i] = distance(level.numbers[i]);
            ++start[size_t(keys[i]) + 1];
        }
        for (size_t d = 1; d < start.size(); ++d)
            start[d] += start[d - 1];
        for (size_t i = 0; i < n; ++i)
            index[start[keys[i]]++] = int(i);
        return true;
    }
    struct WholeKey {
        uint32_t key;
        uint32_t row;
    };
    // The distances' bits in as few passes of at most 11 bits as hold them.
    const int bits = span == 0 ? 0 : 32 - std::countl_zero(span);
    const int passes = (bits + 10) / 11;
    const int digit = passes == 0 ? 0 : (bits + passes - 1) / passes;
    const uint32_t mask = (uint32_t(1) << digit) - 1;
    // Every key is written before it is read: the tables are not cleared.
    std::unique_ptr<WholeKey[]> keys = std::make_unique_for_overwrite<WholeKey[]>(n);
    std::unique_ptr<WholeKey[]> other = std::make_unique_for_overwrite<WholeKey[]>(n);
    std::vector<quint32> counts(size_t(passes) << digit, 0);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t k = distance(level.numbers[i]);
        keys[i] = {k, uint32_t(i)};
        for (int d = 0; d < passes; ++d)
            ++counts[(size_t(d) << digit) + ((k >> (digit * d)) & mask)];
    }
    for (int d = 0; d < passes; ++d) {
        quint32* c = counts.data() + (size_t(d) << digit);
        quint32 at = 0;
        for (uint32_t b = 0; b <= mask; ++b)
            at += std::exchange(c[b], at);
        for (size_t i = 0; i < n; ++i)
            other[c[(keys[i].key >> (digit * d)) & mask]++] = keys[i];
        keys.swap(other);
    }
    for (size_t i = 0; i < n; ++i)
        index[i] = int(keys[i].row);
    return true;
}

// A level of numbers alone. Descending, the words are turned, which
// reverses their order.
void sortNumbers(const SortLevelKeys& level, std::vector<int>& index) {
    if (sortWholeNumbers(level, index))
        return;
    const size_t n = level.numbers.size();
    std::vector<NumberKey> keys(n);
    for (size_t i = 0; i < n; ++i) {
        const quint64 k = orderedBits(level.numbers[i]);
        keys[i] = {level.down ? ~k : k, uint32_t(i)};
    }
    radixSort(keys);
    for (size_t i = 0; i < n; ++i)
        index[i] = int(keys[i].row);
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
        // Ordered by their words, equal numbers have equal words.
        std::vector<NumberKey> numbers;
        numbers.reserve(n);
        for (size_t i = 0; i < n; ++i)
            if (k.isNumber[i])
                numbers.push_back({orderedBits(k.numbers[i]), uint32_t(i)});
        radixSort(numbers);
        for (size_t i = 0; i < numbers.size(); ++i) {
            if (i > 0 && numbers[i].key != numbers[i - 1].key)
                ++next;
            rank[numbers[i].row] = next;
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

// The order of the levels: the rows counted into place by each level's
// ranks in turn, from the last level to the first; each count keeps the
// order the one before left among rows of one rank, so the first level
// weighs most and rows alike in every level keep their order. A count costs
// a pass over the rows and one over the level's ranks.
std::vector<uint32_t> sortedByRanks(const std::vector<std::vector<uint32_t>>& ranks, size_t n) {
    std::vector<uint32_t> order(n), counted(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = uint32_t(i);
    std::vector<uint32_t> start;
    for (auto level = ranks.rbegin(); level != ranks.rend(); ++level) {
        const std::vector<uint32_t>& rank = *level;
        const uint32_t width = *std::max_element(rank.begin(), rank.end()) + 1;
        if (width == 1)
            continue;
        start.assign(size_t(width) + 1, 0);
        for (uint32_t r : rank)
            ++start[size_t(r) + 1];
        for (size_t c = 1; c < start.size(); ++c)
            start[c] += start[c - 1];
        for (uint32_t row : order)
            counted[start[rank[row]]++] = row;
        order.swap(counted);
    }
    return order;
}

// True when every row of the run holds the same text in the column: its
// level has one key for all of them and changes no order.
bool oneTextThroughout(const GridStorage& storage, int first, size_t n, int col) {
    const QString& model = storage.text(first, col);
    for (size_t i = 1; i < n; ++i) {
        const QString& t = storage.text(first + int(i), col);
        if (t.size() != model.size() ||
            (t.constData() != model.constData() &&
             std::memcmp(t.constData(), model.constData(), size_t(t.size()) * sizeof(QChar)) != 0))
            return false;
    }
    return true;
}

} // namespace

std::vector<int> sortedRowOrder(const GridStorage& storage, int first, int last, const std::vector<SortKey>& keys) {
    if (last < first)
        return {};
    const size_t n = size_t(last - first + 1);
    // A level whose column holds one text throughout changes no order.
    std::vector<SortKey> used;
    for (const SortKey& key : keys)
        if (!oneTextThroughout(storage, first, n, key.col))
            used.push_back(key);
    std::vector<int> index(n);
    for (size_t i = 0; i < n; ++i)
        index[i] = int(i);
    if (used.empty()) {
        for (int& i : index)
            i += first;
        return index;
    }
    std::optional<SortLevelKeys> single;
    if (used.size() == 1)
        single = sortLevelKeysOf(storage, first, n, used[0]);
    // One level of numbers only sorts each key beside its row: the
    // comparisons read neighbouring memory rather than look the keys up.
    // Texts, and several levels, go by their ranks.
    if (single && single->allNumbers) {
        sortNumbers(*single, index);
    } else if (TextKeys t; single && single->allTexts && textKeysOf(*single, t)) {
        const Qt::CaseSensitivity cs = single->cs;
        const std::vector<QStringView>& texts = single->texts;
        auto less = [cs, headed = t.headed, &texts](const TextKey& a, const TextKey& b) {
            if (a.head[0] != b.head[0])
                return a.head[0] < b.head[0];
            if (a.head[1] != b.head[1])
                return a.head[1] < b.head[1];
            if (a.length <= headed && b.length <= headed)
                return a.length < b.length;
            return texts[size_t(a.row)].compare(texts[size_t(b.row)], cs) < 0;
        };
        if (single->down)
            std::stable_sort(t.keys.begin(), t.keys.end(), [&less](const TextKey& a, const TextKey& b) { return less(b, a); });
        else
            std::stable_sort(t.keys.begin(), t.keys.end(), less);
        for (size_t i = 0; i < n; ++i)
            index[i] = t.keys[i].row;
    } else {
        // Each level ranked as soon as its keys are read, while their texts
        // are still near.
        std::vector<std::vector<uint32_t>> ranks;
        ranks.reserve(used.size());
        if (single)
            ranks.push_back(sortLevelRanks(*single, n));
        else
            for (const SortKey& key : used)
                ranks.push_back(sortLevelRanks(sortLevelKeysOf(storage, first, n, key), n));
        const std::vector<uint32_t> order = sortedByRanks(ranks, n);
        for (size_t i = 0; i < n; ++i)
            index[i] = int(order[i]);
    }
    for (int& i : index)
        i += first;
    return index;
}

} // namespace veltra::grid
