#include "text_window_lines.h"

#include <algorithm>
#include <vector>

namespace veltra::text_window {
namespace {

// ASCII letters only: the case bit set, a lower-case letter is left.
inline bool rtfLetter(char16_t c) { return char16_t((c | 0x20) - u'a') < 26; }
inline bool rtfDigit(char16_t c) { return char16_t(c - u'0') < 10; }

// The length of the RTF token that starts at i: a control word with its
// parameter and delimiting blank, a control symbol, a hexadecimal
// character, or one character of text or of group.
[[gnu::always_inline]] inline qsizetype rtfTokenLength(const char16_t* s, qsizetype n, qsizetype i) {
    if (s[i] != u'\\' || i + 1 >= n)
        return 1;
    qsizetype j = i + 1;
    if (rtfLetter(s[j])) {
        while (j < n && rtfLetter(s[j]))
            ++j;
        if (j < n && s[j] == u'-' && j + 1 < n && rtfDigit(s[j + 1]))
            ++j;
        while (j < n && rtfDigit(s[j]))
            ++j;
        if (j < n && s[j] == u' ')
            ++j;
        return j - i;
    }
    if (s[j] == u'\'')
        return std::min<qsizetype>(4, n - i);
    return 2;
}

// The source's own line breaks, which RTF ignores, taken out, so that the
// text packs into as few records as it can. One that ends a control word
// is its delimiter, and becomes a blank. A source without any (what the
// RTF layer writes) is returned as it is.
QString withoutLineBreaks(const QString& rtf) {
    const char16_t* s = QStringView(rtf).utf16();
    const qsizetype n = rtf.size();
    if (std::none_of(s, s + n, [](char16_t c) { return c == u'\r' || c == u'\n'; }))
        return rtf;
    // A line break is dropped or becomes one blank: the source never grows.
    QString source(n, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(source.data());
    char16_t* const begin = out;
    bool wordOpen = false;
    for (qsizetype k = 0; k < n;) {
        const char16_t c = s[k];
        if (c == u'\r' || c == u'\n') {
            if (wordOpen)
                *out++ = u' ';
            wordOpen = false;
            ++k;
            continue;
        }
        if (c != u'\\') {
            // Text or a group's brace: a token of its own.
            *out++ = c;
            wordOpen = false;
            ++k;
            continue;
        }
        const qsizetype token = rtfTokenLength(s, n, k);
        // Tokens are short: a call to copy each would cost more than this.
        for (qsizetype t = 0; t < token; ++t)
            *out++ = s[k + t];
        wordOpen = token > 1 && s[k] == u'\\' && rtfLetter(s[k + 1]) && s[k + token - 1] != u' ';
        k += token;
    }
    source.truncate(out - begin);
    return source;
}

// The places the lines break (positions of the source), in order.
std::vector<qsizetype> breakPlaces(const char16_t* text, qsizetype n, int width, int leading, int trailing) {
    std::vector<qsizetype> breaks;
    qsizetype lineStart = 0;
    int length = leading;
    // The latest place a break may go, and the line's length up to it.
    qsizetype breakAt = -1;
    int lengthAtBreak = 0;
    auto breakLine = [&] {
        breaks.push_back(breakAt);
        lineStart = breakAt;
        length -= lengthAtBreak;
        breakAt = -1;
    };
    qsizetype i = 0;
    while (i < n) {
        if (i > lineStart && text[i - 1] != u' ') {
            breakAt = i;
            lengthAtBreak = length;
        }
        // Text is a token of one character; a backslash is sent as its
        // two-character substitute.
        // A control word holds its backslash alone; a symbol or a hexadecimal
        // character may hold more.
        const qsizetype token = text[i] == u'\\' ? rtfTokenLength(text, n, i) : 1;
        const int units = token == 1                ? (text[i] == u'\\' ? 2 : 1)
                          : rtfLetter(text[i + 1]) ? int(token + 1)
                                                   : int(token + std::count(text + i, text + i + token, u'\\'));
        if (length + units > width && breakAt > lineStart)
            breakLine();
        length += units;
        i += token;
    }
    // The end mark follows the last line: it must fit there too.
    if (length + trailing > width && breakAt > lineStart)
        breakLine();
    return breaks;
}

// The source with CR LF at the break places, each backslash written as
// `backslash` says, between `before` and `after`: one pass into a result of
// exactly its size.
QString linesOf(const QString& source, const std::vector<qsizetype>& breaks, QStringView backslash,
                QStringView before = {}, QStringView after = {}) {
    const char16_t* s = QStringView(source).utf16();
    const qsizetype n = source.size();
    const qsizetype backslashes = backslash.size() == 1 ? 0 : std::count(s, s + n, u'\\');
    QString out(before.size() + n + backslashes * (backslash.size() - 1) + qsizetype(breaks.size()) * 2 +
                    after.size(),
                Qt::Uninitialized);
    char16_t* o = std::copy(before.utf16(), before.utf16() + before.size(), reinterpret_cast<char16_t*>(out.data()));
    auto piece = [&](qsizetype from, qsizetype to) {
        if (backslash.size() == 1) {
            o = std::copy(s + from, s + to, o);
            return;
        }
        // Character by character: the backslashes are too close together
        // (every Hebrew letter is one) for copies of the stretches between.
        const char16_t* sub = backslash.utf16();
        const qsizetype subLength = backslash.size();
        for (qsizetype k = from; k < to; ++k) {
            const char16_t c = s[k];
            if (c != u'\\') {
                *o++ = c;
            } else if (subLength == 2) {
                o[0] = sub[0];
                o[1] = sub[1];
                o += 2;
            } else {
                o = std::copy_n(sub, subLength, o);
            }
        }
    };
    qsizetype from = 0;
    for (const qsizetype at : breaks) {
        piece(from, at);
        *o++ = u'\r';
        *o++ = u'\n';
        from = at;
    }
    piece(from, n);
    std::copy(after.utf16(), after.utf16() + after.size(), o);
    return out;
}

} // namespace

QString breakRtfLines(const QString& rtf, int width, int leading, int trailing) {
    const QString source = withoutLineBreaks(rtf);
    return linesOf(source, breakPlaces(QStringView(source).utf16(), source.size(), width, leading, trailing), u"\\");
}

QString sentRtfLines(const QString& rtf, int width, QStringView before, QStringView after) {
    const QString source = withoutLineBreaks(rtf);
    return linesOf(source,
                   breakPlaces(QStringView(source).utf16(), source.size(), width, int(before.size()), int(after.size())),
                   backslashSubstitute(), before, after);
}

void appendArrivedRtfLine(QString& text, QStringView line) {
    // One copy into room made at the end of the text, turning each
    // substitute back on the way: a run of a megabyte arrives in a thousand
    // lines and more, with a backslash every few characters (every Hebrew
    // letter is one), too many for an append each. The room grows the way
    // an append grows a text, so a long run is not copied again each line.
    const qsizetype had = text.size();
    if (text.capacity() < had + line.size())
        text.reserve(std::max(had + line.size(), 2 * text.capacity()));
    text.resize(had + line.size());
    char16_t* const begin = reinterpret_cast<char16_t*>(text.data()) + had;
    char16_t* out = begin;
    const char16_t* s = line.utf16();
    const qsizetype n = line.size();
    const QString substitute = backslashSubstitute();
    const char16_t first = substitute[0].unicode();
    const char16_t second = substitute[1].unicode();
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t c = s[k];
        if (c == first && k + 1 < n && s[k + 1] == second) {
            *out++ = u'\\';
            ++k;
        } else {
            *out++ = c;
        }
    }
    text.truncate(had + (out - begin));
}

} // namespace veltra::text_window
