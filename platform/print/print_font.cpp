#include "print/print_font.h"

#include "print/page_items.h"
#include "print/twips_font.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace veltra::print {

QString substituteFamily(const QString& name) {
    // The faces reports are laid out for, each drawn in a family of the same
    // metrics that tools/deps installs.
    static const struct {
        const char* name;
        const char* family;
    } table[] = {
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Veltra_Z2U", "Miriam Mono CLM"},
        {"Veltra_tbl", "Miriam Mono CLM"},
        {"David", "David CLM"},
        {"Miriam", "Miriam CLM"},
        {"Miriam Fixed", "Miriam Mono CLM"},
        {"FrankRuehl", "Frank Ruehl CLM"},
        {"Aharoni", "Aharoni CLM"},
    };
    const QString trimmed = name.trimmed();
    for (const auto& entry : table)
        if (trimmed.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return QLatin1String(entry.family);
    return trimmed;
}

namespace {

QFont sized(QFont font, double points) {
    // A twip is a twentieth of a point.
    font.setPixelSize(std::max(1, int(std::lround(points * 20))));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

} // namespace

QFont twipsFont(const PrintFont& font) {
    QFont f(substituteFamily(font.name));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    return sized(f, font.size > 0 ? font.size : 10);
}

QFont twipsFont(const QFont& font) {
    QFont f = font;
    f.setFamily(substituteFamily(font.family()));
    return sized(f, font.pointSizeF() > 0 ? font.pointSizeF() : 10);
}

QString storedOrder(const QString& text) {
    // LEFT-TO-RIGHT OVERRIDE ... POP DIRECTIONAL FORMATTING
    return QChar(0x202D) + text + QChar(0x202C);
}

QString shownOrder(const TextRun& run) {
    if (run.bidiLeftToRight) {
        // LEFT-TO-RIGHT EMBEDDING ... POP DIRECTIONAL FORMATTING
        return QChar(0x202A) + run.text + QChar(0x202C);
    }
    return run.stored ? storedOrder(run.text) : run.text;
}

namespace {

// The bidirectional classes the visual order works with.
enum class Bidi { L, R, EN, AN, ES, ET, CS, NSM, Neutral };

Bidi bidiClass(QChar c) {
    switch (c.direction()) {
    case QChar::DirL:
        return Bidi::L;
    case QChar::DirR:
    case QChar::DirAL:
        return Bidi::R;
    case QChar::DirEN:
        return Bidi::EN;
    case QChar::DirAN:
        return Bidi::AN;
    case QChar::DirES:
        return Bidi::ES;
    case QChar::DirET:
        return Bidi::ET;
    case QChar::DirCS:
        return Bidi::CS;
    case QChar::DirNSM:
        return Bidi::NSM;
    default:
        return Bidi::Neutral;
    }
}

// The embedding level of each character of a line (the standard's
// resolution of weak and neutral types, for one line without embeddings):
// 0 left to right in a left-to-right line, 1 right to left, 2 letters and
// numbers read left to right inside a right-to-left part.
std::vector<int> bidiLevels(const QString& text, bool rightToLeftLine) {
    const qsizetype n = text.size();
    const Bidi line = rightToLeftLine ? Bidi::R : Bidi::L;
    std::vector<Bidi> t(n);
    for (qsizetype i = 0; i < n; ++i)
        t[i] = bidiClass(text[i]);
    // A mark takes the type before it; the line's start has the line's.
    for (qsizetype i = 0; i < n; ++i)
        if (t[i] == Bidi::NSM)
            t[i] = i == 0 ? line : t[i - 1];
    // A separator between two numbers of one kind joins them.
    for (qsizetype i = 1; i + 1 < n; ++i) {
        if (t[i] == Bidi::ES && t[i - 1] == Bidi::EN && t[i + 1] == Bidi::EN)
            t[i] = Bidi::EN;
        else if (t[i] == Bidi::CS && t[i - 1] == t[i + 1] && (t[i - 1] == Bidi::EN || t[i - 1] == Bidi::AN))
            t[i] = t[i - 1];
    }
    // Terminators (currency, percent) next to a number belong to it.
    for (qsizetype i = 0; i < n; ++i) {
        if (t[i] != Bidi::ET)
            continue;
        qsizetype end = i;
        while (end < n && t[end] == Bidi::ET)
            ++end;
        if ((i > 0 && t[i - 1] == Bidi::EN) || (end < n && t[end] == Bidi::EN))
            std::fill(t.begin() + i, t.begin() + end, Bidi::EN);
        i = end - 1;
    }
    for (Bidi& b : t)
        if (b == Bidi::ES || b == Bidi::ET || b == Bidi::CS)
            b = Bidi::Neutral;
    // A number after left-to-right letters reads with them.
    Bidi strong = line;
    for (Bidi& b : t) {
        if (b == Bidi::L || b == Bidi::R)
            strong = b;
        else if (b == Bidi::EN && strong == Bidi::L)
            b = Bidi::L;
    }
    // Neutrals between two sides of one direction take it (numbers count as
    // right to left); any other neutral takes the line's.
    auto side = [](Bidi b) { return b == Bidi::L ? Bidi::L : Bidi::R; };
    for (qsizetype i = 0; i < n; ++i) {
        if (t[i] != Bidi::Neutral)
            continue;
        qsizetype end = i;
        while (end < n && t[end] == Bidi::Neutral)
            ++end;
        const Bidi before = i == 0 ? line : side(t[i - 1]);
        const Bidi after = end == n ? line : side(t[end]);
        std::fill(t.begin() + i, t.begin() + end, before == after ? before : line);
        i = end - 1;
    }
    std::vector<int> levels(n);
    for (qsizetype i = 0; i < n; ++i) {
        const bool leftToRight = t[i] == Bidi::L || t[i] == Bidi::EN || t[i] == Bidi::AN;
        if (rightToLeftLine)
            levels[i] = leftToRight ? 2 : 1;
        else
            levels[i] = t[i] == Bidi::L ? 0 : t[i] == Bidi::R ? 1 : 2;
    }
    return levels;
}

} // namespace

QString visualOrder(const QString& text, bool rightToLeftLine) {
    // From the highest level down, every run at that level or above is
    // reversed; the brackets of the right-to-left parts are mirrored.
    const std::vector<int> levels = bidiLevels(text, rightToLeftLine);
    std::vector<qsizetype> order(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        order[i] = i;
    for (int level = 2; level >= 1; --level) {
        for (qsizetype i = 0; i < text.size();) {
            if (levels[order[i]] < level) {
                ++i;
                continue;
            }
            qsizetype end = i;
            while (end < text.size() && levels[order[end]] >= level)
                ++end;
            std::reverse(order.begin() + i, order.begin() + end);
            i = end;
        }
    }
    QString visual;
    visual.reserve(text.size());
    for (qsizetype i : order) {
        const QChar c = text[i];
        visual += levels[i] % 2 == 1 && c.hasMirrored() ? c.mirroredChar() : c;
    }
    return visual;
}

} // namespace veltra::print
