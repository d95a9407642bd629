#pragma once
// The fonts a page document draws in, each made and measured once for the
// whole document: a box in the font of the box before it (most boxes of a
// report) finds its font at once, another by one look through the few the
// report uses. Every run of a font shares the one font's data.

#include "print/print_font.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace veltra::print {

class FontTable {
public:
    struct Entry {
        PrintFont key;
        QFont font; // in twips
        QFontMetricsF metrics;
        double height;
        double ascent;
        uint16_t number; // in the table
        // The advance of each letter of the plain ones (ASCII and the
        // Hebrew letters) once asked; kUnknown before, kShaped for a letter
        // that the font draws by shaping (or not at all).
        mutable std::array<double, 155> advances;
        explicit Entry(const PrintFont& font);
    };

    const Entry& of(const PrintFont& font);
    // The number of a font of another kind (rich text, a table's cells):
    // the same font has the same number.
    uint16_t numberOf(const QFont& font);
    // The font of a number the table gave.
    const QFont& font(uint16_t number) const { return fonts_[number]; }
    // The fonts it can number; past them every new font shares the last
    // number (no report comes near).
    static constexpr size_t kMaxFonts = 65535;
    void clear();

    // The width of a text drawn in the order stored: the sum of its
    // letters' advances where every letter is a plain one the font holds
    // (no shaping joins, moves or replaces them), else the text shaped as
    // drawn. Both give the same width.
    static double width(const Entry& font, const QString& text);

private:
    uint16_t add(const QFont& font);

    std::vector<std::unique_ptr<Entry>> entries_;
    const Entry* last_ = nullptr;
    std::vector<QFont> fonts_;
};

} // namespace veltra::print
