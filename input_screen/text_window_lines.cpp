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

// The lines of RTF source as they are sent, written in one walk over it:
// the source's own line breaks taken out as it goes (one that ends a
// control word becomes that word's blank), each backslash written as
// `backslash` (one character or two) says, CR LF put in at the latest
// place a line may break, the whole between `before` and `after`. A break
// place is behind the token that overflows only when blanks end the tokens
// between (a control word's delimiting blank): the few characters written
// since are moved on by the CR LF. Counted as sent, a backslash is two
// characters whatever it is written as.
//
// write returns false, having written part, for the one source the walk
// would read otherwise than the text without its line breaks: a control
// word whose '-' is followed by a line break (taken out, its digits would
// join the word).
class LineWriter {
public:
    // `before` is written ahead of the first line, which is counted with
    // `leading` characters before it.
    LineWriter(qsizetype sourceSize, int width, QStringView backslash, QStringView before, int leading)
        : width_(width), backslash_{backslash[0].unicode(), backslash.size() > 1 ? backslash[1].unicode() : u'\0'},
          plainBackslash_(backslash.size() == 1) {
        out_.resize(before.size() + sourceSize + sourceSize / 2 + 64);
        base_ = reinterpret_cast<char16_t*>(out_.data());
        at_ = std::copy(before.utf16(), before.utf16() + before.size(), base_);
        end_ = base_ + out_.size();
        lineStart_ = at_ - base_;
        length_ = leading;
    }

    bool write(const char16_t* s, qsizetype n) { return plainBackslash_ ? write<true>(s, n) : write<false>(s, n); }

    QString finish(int trailing, QStringView after) {
        // The end mark follows the last line: it must fit there too.
        if (length_ + trailing > width_ && breakAt_ > lineStart_)
            breakLine();
        room(after.size());
        at_ = std::copy(after.utf16(), after.utf16() + after.size(), at_);
        out_.truncate(at_ - base_);
        return std::move(out_);
    }

private:
    template <bool Plain>
    bool write(const char16_t* s, qsizetype n) {
        for (qsizetype k = 0; k < n;) {
            const char16_t c = s[k];
            if (c != u'\\') {
                ++k;
                if (c == u'\r' || c == u'\n')
                    continue;
                // Text or a group's brace: a token of one character.
                room(3);
                place(1);
                *at_++ = c;
                lastBlank_ = c == u' ';
                continue;
            }
            if (k + 3 < n && s[k + 1] == u'\'' && s[k + 2] != u'\\' && s[k + 3] != u'\\') {
                // A hexadecimal character, the most of a Hebrew text.
                room(8);
                place(5);
                writeBackslash<Plain>();
                at_[0] = u'\'';
                at_[1] = s[k + 2];
                at_[2] = s[k + 3];
                at_ += 3;
                lastBlank_ = s[k + 3] == u' ';
                k += 4;
                continue;
            }
            const qsizetype token = rtfTokenLength(s, n, k);
            bool blank = false;
            int units;
            if (token > 1 && rtfLetter(s[k + 1])) {
                // A control word holds its backslash alone.
                const qsizetype after = k + token;
                if (s[after - 1] != u' ' && after < n) {
                    if (s[after] == u'-' && after + 1 < n && (s[after + 1] == u'\r' || s[after + 1] == u'\n'))
                        return false;
                    // A line break ends the word: it becomes the word's blank.
                    blank = s[after] == u'\r' || s[after] == u'\n';
                }
                units = int(token + blank + 1);
                room(token + 4);
                place(units);
                writeBackslash<Plain>();
                at_ = std::copy(s + k + 1, s + after, at_);
            } else {
                // A symbol or a hexadecimal character may hold more.
                units = token == 1 ? 2 : int(token + std::count(s + k, s + k + token, u'\\'));
                room(2 * token + 3);
                place(units);
                for (qsizetype t = k; t < k + token; ++t) {
                    if (s[t] == u'\\')
                        writeBackslash<Plain>();
                    else
                        *at_++ = s[t];
                }
            }
            if (blank)
                *at_++ = u' ';
            lastBlank_ = blank || s[k + token - 1] == u' ';
            k += token + blank;
        }
        return true;
    }

    // Room for `more` characters after the ones written.
    void room(qsizetype more) {
        if (end_ - at_ >= more) [[likely]]
            return;
        const qsizetype written = at_ - base_;
        out_.resize(std::max(2 * out_.size(), written + more));
        base_ = reinterpret_cast<char16_t*>(out_.data());
        at_ = base_ + written;
        end_ = base_ + out_.size();
    }

    // Before a token of `units` sent characters: the place before it is
    // where the line may break unless a blank ends the line there (at the
    // line's start it is no place: a break must leave something behind),
    // and the line breaks when the token would take it past the width.
    void place(int units) {
        if (!lastBlank_) {
            breakAt_ = at_ - base_;
            lengthAtBreak_ = length_;
        }
        if (length_ + units > width_ && breakAt_ > lineStart_) [[unlikely]]
            breakLine();
        length_ += units;
    }

    void breakLine() {
        char16_t* const at = base_ + breakAt_;
        std::copy_backward(at, at_, at_ + 2);
        at[0] = u'\r';
        at[1] = u'\n';
        at_ += 2;
        lineStart_ = breakAt_ + 2;
        length_ -= lengthAtBreak_;
        breakAt_ = -1;
    }

    template <bool Plain>
    void writeBackslash() {
        at_[0] = backslash_[0];
        if constexpr (!Plain)
            at_[1] = backslash_[1];
        at_ += Plain ? 1 : 2;
    }

    const int width_;
    const char16_t backslash_[2];
    const bool plainBackslash_;
    QString out_;
    char16_t* base_ = nullptr;
    char16_t* at_ = nullptr;
    char16_t* end_ = nullptr;
    // Where the line being written starts, the latest place it may break
    // and its length up to there, its length as sent so far; all in
    // positions of what is written.
    qsizetype lineStart_ = 0;
    qsizetype breakAt_ = -1;
    int lengthAtBreak_ = 0;
    int length_ = 0;
    bool lastBlank_ = false;
};

// The lines of `rtf` between `before` (counted as `leading`) and `after`
// (as `trailing`), each backslash written as `backslash` says.
QString linesOf(const QString& rtf, int width, QStringView backslash, QStringView before, int leading,
                QStringView after, int trailing) {
    {
        LineWriter lines(rtf.size(), width, backslash, before, leading);
        if (lines.write(QStringView(rtf).utf16(), rtf.size()))
            return lines.finish(trailing, after);
    }
    const QString source = withoutLineBreaks(rtf);
    LineWriter lines(source.size(), width, backslash, before, leading);
    lines.write(QStringView(source).utf16(), source.size());
    return lines.finish(trailing, after);
}

} // namespace

QString breakRtfLines(const QString& rtf, int width, int leading, int trailing) {
    return linesOf(rtf, width, u"\\", {}, leading, {}, trailing);
}

QString sentRtfLines(const QString& rtf, int width, QStringView before, QStringView after) {
    return linesOf(rtf, width, backslashSubstitute(), before, int(before.size()), after, int(after.size()));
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
