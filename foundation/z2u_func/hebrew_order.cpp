#include "z2u_func/hebrew_order.h"

#include "codepage/codepage.h"

#include <algorithm>
#include <array>

namespace veltra::z2u {
namespace {

constexpr int kBlank = 32;
constexpr int kApostrophe = 39;
constexpr int kGrave = 96;
constexpr int kLeftToRightMark = 253;
// Beyond either end of the text stands a digit zero: Latin-side, not Hebrew.
constexpr int kOutside = '0';

bool isOldCodeLetter(int c) { return c >= 128 && c <= 154; }

// The tests of check_eng and check_heb, kept here so the loops below inline
// them (the exported ones are called through the library's table).
bool isLatinSide(int code) {
    return (code >= 46 && code <= 58) || (code >= 64 && code <= 90) || code == 92 || (code >= 97 && code <= 122);
}
bool isHebrew(int code) { return code >= 224 && code <= 250; }

bool isRunCharacter(int c) {
    return (c >= 48 && c <= 57) || (c >= 64 && c <= 90) || c == 92 || (c >= 97 && c <= 122);
}

bool isPunctuation(int c) {
    return (c >= 33 && c <= 47) || (c >= 58 && c <= 63) || c == 91 || (c >= 93 && c <= 96) ||
           (c >= 123 && c <= 127);
}

bool isReportMark(int c) {
    switch (c) {
    case '.': case '"': case '-': case '+': case '*':
    case '(': case ')': case '{': case '}': case '[': case ']':
        return true;
    default:
        return c >= '0' && c <= '9';
    }
}

int swapBrackets(int c) {
    switch (c) {
    case '(': return ')';
    case ')': return '(';
    case '[': return ']';
    case ']': return '[';
    case '{': return '}';
    case '}': return '{';
    default: return c;
    }
}

int mirrorOf(int c) {
    switch (c) {
    case '<': return '>';
    case '>': return '<';
    case kApostrophe: return kGrave;
    default: return swapBrackets(c);
    }
}

// The codes of a text, with the stand-in beyond its ends. The characters up
// to the Hebrew block, where nearly every text stays, are looked up in a
// table of their own; the others ask the code page.
class Codes {
public:
    explicit Codes(QStringView text) : text_(text) {}
    int at(qsizetype i) const {
        if (i < 0 || i >= text_.size())
            return kOutside;
        const char16_t u = text_[i].unicode();
        return u < kNear ? near()[u] : codepage::code(text_[i]);
    }

private:
    static constexpr char16_t kNear = 0x0600;
    static const std::array<qint16, kNear>& near() {
        static const std::array<qint16, kNear> table = [] {
            std::array<qint16, kNear> t{};
            for (char16_t u = 0; u < kNear; ++u)
                t[u] = qint16(codepage::code(QChar(u)));
            return t;
        }();
        return table;
    }

    QStringView text_;
};

// ASCII is the same in the code page.
QChar charOf(int code) { return code < 128 ? QChar(char16_t(code)) : codepage::fromCode(code); }

// The result, written into one buffer sized once for the longest result.
// The characters of a run are written as they come and the run is turned
// round in place when it ends. While leading (until the first character
// that ends a run without being a blank), each run and its blank go in front
// of what there is: the text so far stays as it came, and is turned round
// once, up to its last blank, when leading ends.
class Output {
public:
    explicit Output(qsizetype capacity)
        : text_(capacity, Qt::Uninitialized), begin_(text_.data()), end_(begin_), runStart_(begin_),
          leadEnd_(begin_) {}

    bool leading() const { return leading_; }

    // A character of the current run.
    void put(QChar c) { *end_++ = c; }

    // A blank while leading: the run before it is done.
    void blankWhileLeading() {
        put(QLatin1Char(' '));
        runStart_ = leadEnd_ = end_;
    }

    // Ends the run: the mark when there is one, the run reversed, then ch.
    void close(QChar ch, QChar mark = QChar()) {
        if (leading_) {
            leading_ = false;
            if (leadEnd_ != begin_)
                std::reverse(begin_, leadEnd_ - 1);
        }
        // The mark written after the run comes before it once turned round.
        if (!mark.isNull())
            put(mark);
        std::reverse(runStart_, end_);
        put(ch);
        runStart_ = end_;
    }

    // The text once the last run ends the input: that run reversed after
    // what there is (the mark before it, when there is one).
    QString finish(QChar mark = QChar()) {
        if (!mark.isNull())
            put(mark);
        std::reverse(runStart_, end_);
        return take();
    }

    // The text when the input ended while leading: the last run, then the
    // runs in front of it, each reversed, and a blank between them and at
    // the end. With BlankBetweenBoth the blank between them goes with either
    // part missing.
    QString finishLeading(LeadingJoin join) {
        const bool front = leadEnd_ != begin_;
        const bool last = runStart_ != end_;
        if (join == LeadingJoin::BlankBetweenBoth && !front) {
            std::reverse(begin_, end_);
        } else if (join == LeadingJoin::BlankBetweenBoth && !last) {
            std::reverse(begin_, end_ - 1);
        } else {
            std::reverse(begin_, end_);
            put(QLatin1Char(' '));
        }
        return take();
    }

private:
    QString take() {
        text_.truncate(end_ - begin_);
        return std::move(text_);
    }

    QString text_;
    QChar* begin_;
    QChar* end_;
    // Where the current run starts; where the runs in front end.
    QChar* runStart_;
    QChar* leadEnd_;
    bool leading_ = true;
};

} // namespace

bool check_eng(int code) { return isLatinSide(code); }

bool check_heb(int code) { return isHebrew(code); }

QString Opposite(QStringView text) {
    QString out(text.size(), Qt::Uninitialized);
    std::reverse_copy(text.begin(), text.end(), out.begin());
    return out;
}

QString reverseLatinRuns(QStringView text, LeadingJoin join) {
    const Codes codes(text);
    // Every character gives one, and a blank may close the text.
    Output out(text.size() + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int c = codes.at(i);
        if (isRunCharacter(c)) {
            out.put(text[i]);
        } else if (isOldCodeLetter(c)) {
            out.close(charOf(c + 96));
        } else if (c == kBlank) {
            if (out.leading())
                out.blankWhileLeading();
            else
                out.close(QLatin1Char(' '));
        } else if (isPunctuation(c)) {
            const QChar mirrored = charOf(mirrorOf(c));
            if (isLatinSide(codes.at(i - 1)) && isLatinSide(codes.at(i + 1)))
                out.put(mirrored);
            else
                out.close(mirrored);
        } else {
            out.close(text[i]);
        }
    }
    return out.leading() ? out.finishLeading(join) : out.finish();
}

QString moveFinalMarkToFront(QStringView text) {
    if (text.size() <= 1)
        return text.toString();
    const int c = codepage::code(text.back());
    const bool mark = (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) ||
                      (c >= 123 && c <= 127);
    if (!mark)
        return text.toString();
    QString out(text.size(), Qt::Uninitialized);
    out[0] = text.back();
    std::copy(text.begin(), text.end() - 1, out.begin() + 1);
    return out;
}

QString reverseHebrewRuns(QStringView text, HebrewRunMarks marks) {
    const bool report = marks != HebrewRunMarks::Greeting;
    const bool parenthesesJoin = marks == HebrewRunMarks::ClientReport;
    const QChar lrm = charOf(kLeftToRightMark);
    const Codes codes(text);
    // Every character gives one, with a mark before it at most; a mark and a
    // blank may close the text.
    Output out(2 * text.size() + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int c = codes.at(i);
        if (isHebrew(c)) {
            out.put(text[i]);
        } else if (isOldCodeLetter(c)) {
            out.close(charOf(c + 96), lrm);
        } else if (c == kBlank) {
            if (out.leading())
                out.blankWhileLeading();
            else
                out.close(QLatin1Char(' '), lrm);
        } else if (c == kApostrophe || (report && c == kGrave)) {
            if (isHebrew(codes.at(i - 1)) && isHebrew(codes.at(i + 1)))
                out.put(charOf(kGrave));
            else
                out.close(charOf(kGrave), lrm);
        } else if (parenthesesJoin && (c == '(' || c == ')')) {
            const QChar mirrored = charOf(swapBrackets(c));
            if (isHebrew(codes.at(i - 1)) && isHebrew(codes.at(i + 1)))
                out.put(mirrored);
            else
                out.close(mirrored, lrm);
        } else if (report && isReportMark(c)) {
            out.close(charOf(swapBrackets(c)), lrm);
        } else {
            out.close(text[i]);
        }
    }
    return out.leading() ? out.finishLeading(LeadingJoin::AlwaysBlank) : out.finish(lrm);
}

} // namespace veltra::z2u
