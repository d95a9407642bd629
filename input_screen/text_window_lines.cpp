#include "text_window_lines.h"

namespace veltra::text_window {
namespace {

bool rtfLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool rtfDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The length of the RTF token that starts at i: a control word with its
// parameter and delimiting blank, a control symbol, a hexadecimal
// character, or one character of text or of group.
qsizetype rtfTokenLength(const QString& s, qsizetype i) {
    const qsizetype n = s.size();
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
        return qMin<qsizetype>(4, n - i);
    return 2;
}

// The length a piece of RTF is sent with.
int sentLength(const QString& s, qsizetype from, qsizetype length) {
    int units = 0;
    for (qsizetype k = from; k < from + length; ++k)
        units += s[k] == u'\\' ? 2 : 1;
    return units;
}

} // namespace

QString breakRtfLines(const QString& rtf, int width, int leading, int trailing) {
    // The source's own line breaks, which RTF ignores, are taken out: the
    // text packs into as few records as it can. One that ends a control
    // word is its delimiter, and becomes a blank.
    QString source;
    source.reserve(rtf.size());
    bool wordOpen = false;
    for (qsizetype k = 0; k < rtf.size();) {
        const QChar c = rtf[k];
        if (c == u'\r' || c == u'\n') {
            if (wordOpen)
                source += QLatin1Char(' ');
            wordOpen = false;
            ++k;
            continue;
        }
        const qsizetype token = rtfTokenLength(rtf, k);
        source += QStringView(rtf).sliced(k, token);
        const QChar last = rtf[k + token - 1];
        wordOpen = token > 1 && rtf[k] == u'\\' && rtfLetter(rtf[k + 1]) && last != u' ';
        k += token;
    }
    const QString crlf = QStringLiteral("\r\n");
    QString out;
    out.reserve(source.size() + source.size() / qMax(1, width) * 2 + 2);
    qsizetype lineStart = 0;
    int length = leading;
    // The latest place a break may go, and the line's length up to it.
    qsizetype breakAt = -1;
    int lengthAtBreak = 0;
    auto breakLine = [&] {
        out += QStringView(source).sliced(lineStart, breakAt - lineStart);
        out += crlf;
        lineStart = breakAt;
        length -= lengthAtBreak;
        breakAt = -1;
    };
    const QString& text = source;
    qsizetype i = 0;
    while (i < text.size()) {
        if (i > lineStart && text[i - 1] != u' ') {
            breakAt = i;
            lengthAtBreak = length;
        }
        const qsizetype token = rtfTokenLength(text, i);
        const int units = sentLength(text, i, token);
        if (length + units > width && breakAt > lineStart)
            breakLine();
        length += units;
        i += token;
    }
    // The end mark follows the last line: it must fit there too.
    if (length + trailing > width && breakAt > lineStart)
        breakLine();
    out += QStringView(text).sliced(lineStart);
    return out;
}

} // namespace veltra::text_window
