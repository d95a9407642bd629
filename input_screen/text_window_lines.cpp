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
    const QString crlf = QStringLiteral("\r\n");
    QString out;
    out.reserve(rtf.size() + rtf.size() / qMax(1, width) * 2 + 2);
    qsizetype lineStart = 0;
    int length = leading;
    // The latest place a break may go, and the line's length up to it.
    qsizetype breakAt = -1;
    int lengthAtBreak = 0;
    auto breakLine = [&] {
        out += QStringView(rtf).sliced(lineStart, breakAt - lineStart);
        out += crlf;
        lineStart = breakAt;
        length -= lengthAtBreak;
        breakAt = -1;
    };
    qsizetype i = 0;
    while (i < rtf.size()) {
        if (rtf[i] == u'\r' && i + 1 < rtf.size() && rtf[i + 1] == u'\n') {
            out += QStringView(rtf).sliced(lineStart, i + 2 - lineStart);
            i += 2;
            lineStart = i;
            length = 0;
            breakAt = -1;
            continue;
        }
        if (i > lineStart && rtf[i - 1] != u' ') {
            breakAt = i;
            lengthAtBreak = length;
        }
        const qsizetype token = rtfTokenLength(rtf, i);
        const int units = sentLength(rtf, i, token);
        if (length + units > width && breakAt > lineStart)
            breakLine();
        length += units;
        i += token;
    }
    // The end mark follows the last line: it must fit there too.
    if (length + trailing > width && breakAt > lineStart)
        breakLine();
    out += QStringView(rtf).sliced(lineStart);
    return out;
}

} // namespace veltra::text_window
