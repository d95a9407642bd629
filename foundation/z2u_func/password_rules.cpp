/*
 * Checks a password's length and characters, and builds a fixed-width field by shifting each
 * character within its own class alphabet. Only the scramble trims first.
 */
#include "z2u_func/password_rules.h"

#include "vb/vb_values.h"

#include <QString>

namespace veltra::z2u {
namespace {

constexpr int kMinimumExclusive = 5;
constexpr int kFieldSize = 10;

// Each alphabet must run in unbroken ascending code order: the range test looks only at its ends,
// and the scramble gets an index by subtracting the first character.
const QLatin1String kAlphabets[] = {
    QLatin1String("0123456789"),
    QLatin1String("abcdefghijklmnopqrstuvwxyz"),
    QLatin1String("ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
};

// The class alphabet of the character, or nullptr.
const QLatin1String* alphabetOf(QChar c) {
    for (const QLatin1String& a : kAlphabets)
        if (c >= QChar(a.front()) && c <= QChar(a.back()))
            return &a;
    return nullptr;
}

} // namespace

QString passwordIfAllowed(const QString& password) {
    if (password.size() <= kMinimumExclusive)
        return QString();
    for (QChar c : password)
        if (!alphabetOf(c))
            return QString();
    return password;
}

QString scrambledPassword(const QString& password) {
    const QString trimmed = vb::Trim(password);
    if (trimmed.size() <= kMinimumExclusive)
        return QString();
    QString out(kFieldSize, QLatin1Char(' '));
    const qsizetype n = std::min<qsizetype>(trimmed.size(), kFieldSize);
    for (qsizetype i = 0; i < n; ++i) {
        const QLatin1String* a = alphabetOf(trimmed[i]);
        if (!a)
            return QString(kFieldSize, QLatin1Char(' '));
        const qsizetype position = i + 1;
        const qsizetype index = trimmed[i].unicode() - a->front().unicode();
        // The shift grows by 3 with each place and wraps within the alphabet: "a" in first place
        // gives (0 + 3 + 7) % 26 = 10, "k".
        out[i] = QChar(a->at((index + 3 * position + 7) % a->size()));
    }
    return out;
}

} // namespace veltra::z2u
