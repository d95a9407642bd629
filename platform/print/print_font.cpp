#include "print/print_font.h"

#include "print/page_items.h"
#include "print/twips_font.h"

#include <algorithm>
#include <cmath>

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

static bool visualLeftToRight(QChar c) {
    const QChar::Direction d = c.direction();
    return d == QChar::DirL || d == QChar::DirEN || d == QChar::DirAN;
}

QString visualOrder(const QString& text) {
    QString reversed(text.size(), QChar());
    std::reverse_copy(text.begin(), text.end(), reversed.begin());
    for (qsizetype i = 0; i < reversed.size();) {
        if (!visualLeftToRight(reversed[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < reversed.size() && visualLeftToRight(reversed[end]))
            ++end;
        std::reverse(reversed.begin() + i, reversed.begin() + end);
        i = end;
    }
    return reversed;
}

} // namespace veltra::print
