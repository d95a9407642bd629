/*
 * Hands out fonts by number and measures text with them. Entries, looked up by print font, cache
 * the letter advances that width() adds up. Their fonts share one list with those given straight
 * to numberOf(), and a number from either route is an index into that list until clear() empties
 * it.
 */
#include "print/font_table.h"

#include "print/twips_font.h"

namespace veltra::print {
namespace {

constexpr double kUnknown = -1;
constexpr double kShaped = -2;
constexpr char16_t kHebrewFirst = 0x05D0;
constexpr char16_t kHebrewLast = 0x05EA;

// The slot of a plain letter, or -1. The letter f is left out: a font may
// join it with the letters after it.
int slotOf(char16_t c) {
    if (c >= 0x20 && c < 0x7F && c != u'f')
        return c;
    // The Hebrew slots run from 128 to 154, so the highest is the last of the 155 places in
    // Entry::advances.
    if (c >= kHebrewFirst && c <= kHebrewLast)
        return 128 + (c - kHebrewFirst);
    return -1;
}

bool same(const PrintFont& a, const PrintFont& b) {
    return a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
           a.charset == b.charset && a.name == b.name;
}

} // namespace

FontTable::Entry::Entry(const PrintFont& f)
    : key(f), font(twipsFont(f)), metrics(font), height(metrics.height()), ascent(metrics.ascent()), number(0) {
    advances.fill(kUnknown);
}

const FontTable::Entry& FontTable::of(const PrintFont& font) {
    if (last_ && same(last_->key, font))
        return *last_;
    for (const auto& entry : entries_)
        if (same(entry->key, font))
            return *(last_ = entry.get());
    // Entries are held by pointer, so references handed out earlier stay good when this list
    // grows.
    entries_.push_back(std::make_unique<Entry>(font));
    entries_.back()->number = add(entries_.back()->font);
    return *(last_ = entries_.back().get());
}

uint16_t FontTable::add(const QFont& font) {
    if (fonts_.size() < kMaxFonts)
        fonts_.push_back(font);
    return uint16_t(fonts_.size() - 1);
}

uint16_t FontTable::numberOf(const QFont& font) {
    for (size_t i = fonts_.size(); i-- > 0;)
        if (fonts_[i] == font)
            return uint16_t(i);
    return add(font);
}

void FontTable::clear() {
    entries_.clear();
    // last_ points into the entries just freed and must not outlive them.
    last_ = nullptr;
    fonts_.clear();
}

double FontTable::width(const Entry& font, const QString& text) {
    double sum = 0;
    for (const QChar ch : text) {
        const int slot = slotOf(ch.unicode());
        // One letter outside the slots sends the whole text to shaping, and the sum so far is
        // dropped.
        if (slot < 0)
            return font.metrics.horizontalAdvance(storedOrder(text));
        double& advance = font.advances[size_t(slot)];
        if (advance == kUnknown)
            advance = font.metrics.inFont(ch) ? font.metrics.horizontalAdvance(ch) : kShaped;
        if (advance == kShaped)
            return font.metrics.horizontalAdvance(storedOrder(text));
        sum += advance;
    }
    return sum;
}

} // namespace veltra::print
