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

// Which characters of a right-to-left line read left to right (the
// standard's resolution of weak and neutral types, for one line without
// embeddings).
std::vector<bool> leftToRightRuns(const QString& text) {
    const qsizetype n = text.size();
    std::vector<Bidi> t(n);
    for (qsizetype i = 0; i < n; ++i)
        t[i] = bidiClass(text[i]);
    // A mark takes the type before it; the line starts right to left.
    for (qsizetype i = 0; i < n; ++i)
        if (t[i] == Bidi::NSM)
            t[i] = i == 0 ? Bidi::R : t[i - 1];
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
    Bidi strong = Bidi::R;
    for (Bidi& b : t) {
        if (b == Bidi::L || b == Bidi::R)
            strong = b;
        else if (b == Bidi::EN && strong == Bidi::L)
            b = Bidi::L;
    }
    // Neutrals between two sides of one direction take it (numbers count as
    // right to left); any other neutral takes the line's, right to left.
    auto side = [](Bidi b) { return b == Bidi::L ? Bidi::L : Bidi::R; };
    for (qsizetype i = 0; i < n; ++i) {
        if (t[i] != Bidi::Neutral)
            continue;
        qsizetype end = i;
        while (end < n && t[end] == Bidi::Neutral)
            ++end;
        const Bidi before = i == 0 ? Bidi::R : side(t[i - 1]);
        const Bidi after = end == n ? Bidi::R : side(t[end]);
        std::fill(t.begin() + i, t.begin() + end, before == after ? before : Bidi::R);
        i = end - 1;
    }
    std::vector<bool> ltr(n);
    for (qsizetype i = 0; i < n; ++i)
        ltr[i] = t[i] == Bidi::L || t[i] == Bidi::EN || t[i] == Bidi::AN;
    return ltr;
}

} // namespace

QString visualOrder(const QString& text) {
    // The line reversed, each run that reads left to right back in its own
    // order, and the brackets of the right-to-left parts mirrored.
    const std::vector<bool> ltr = leftToRightRuns(text);
    QString visual;
    visual.reserve(text.size());
    for (qsizetype end = text.size(); end > 0;) {
        if (!ltr[end - 1]) {
            const QChar c = text[--end];
            visual += c.hasMirrored() ? c.mirroredChar() : c;
            continue;
        }
        qsizetype start = end;
        while (start > 0 && ltr[start - 1])
            --start;
        visual += text.mid(start, end - start);
        end = start;
    }
    return visual;
}

} // namespace veltra::print
