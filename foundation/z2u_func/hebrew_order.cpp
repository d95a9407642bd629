#include "z2u_func/hebrew_order.h"

#include "codepage/codepage.h"

namespace veltra::z2u {
namespace {

constexpr int kBlank = 32;
constexpr int kApostrophe = 39;
constexpr int kGrave = 96;
constexpr int kLeftToRightMark = 253;
// Beyond either end of the text stands a digit zero: Latin-side, not Hebrew.
constexpr int kOutside = '0';

bool isOldCodeLetter(int c) { return c >= 128 && c <= 154; }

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

// The codes of a text, with the stand-in beyond its ends.
class Codes {
public:
    explicit Codes(QStringView text) : text_(text) {}
    int at(qsizetype i) const {
        return i < 0 || i >= text_.size() ? kOutside : codepage::code(text_[i]);
    }

private:
    QStringView text_;
};

void appendReversed(QString& out, const QString& run) {
    for (qsizetype i = run.size() - 1; i >= 0; --i)
        out.append(run[i]);
}

// The result being built. Until the first character that ends a run without
// being a blank, each run and its blank go in front of what there is; those
// pieces are gathered in reverse and turned round once, so the text is
// never rebuilt piece by piece.
class Result {
public:
    explicit Result(qsizetype size) { body_.reserve(size + size / 4 + 8); }

    bool leading() const { return leading_; }

    // While leading: the run, reversed, and a blank go in front.
    void putInFront(const QString& run) {
        front_.append(QLatin1Char(' '));
        front_.append(run);
    }

    // The text from here on; leading ends.
    QString& body() {
        if (leading_) {
            leading_ = false;
            appendReversed(body_, front_);
            front_.clear();
        }
        return body_;
    }

    // What went in front while leading (only while still leading).
    QString front() const { return Opposite(front_); }

private:
    bool leading_ = true;
    QString front_;
    QString body_;
};

QChar charOf(int code) { return codepage::fromCode(code); }

} // namespace

bool check_eng(int code) {
    return (code >= 46 && code <= 58) || (code >= 64 && code <= 90) || code == 92 ||
           (code >= 97 && code <= 122);
}

bool check_heb(int code) { return code >= 224 && code <= 250; }

QString Opposite(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = text.size() - 1; i >= 0; --i)
        out.append(text[i]);
    return out;
}

QString reverseLatinRuns(QStringView text, LeadingJoin join) {
    const Codes codes(text);
    Result r(text.size());
    QString run;
    // The run, reversed, then ch; leading ends.
    auto close = [&](QChar ch) {
        QString& body = r.body();
        appendReversed(body, run);
        body.append(ch);
        run.truncate(0);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int c = codes.at(i);
        if (isRunCharacter(c)) {
            run.append(text[i]);
        } else if (isOldCodeLetter(c)) {
            close(charOf(c + 96));
        } else if (c == kBlank) {
            if (r.leading()) {
                r.putInFront(run);
                run.truncate(0);
            } else {
                close(QLatin1Char(' '));
            }
        } else if (isPunctuation(c)) {
            const QChar mirrored = charOf(mirrorOf(c));
            if (check_eng(codes.at(i - 1)) && check_eng(codes.at(i + 1)))
                run.append(mirrored);
            else
                close(mirrored);
        } else {
            close(text[i]);
        }
    }
    const QString last = Opposite(run);
    if (!r.leading())
        return r.body() + last;
    const QString front = r.front();
    if (join == LeadingJoin::BlankBetweenBoth && (last.isEmpty() || front.isEmpty()))
        return last + front;
    return last + QLatin1Char(' ') + front;
}

QString moveFinalMarkToFront(QStringView text) {
    if (text.size() <= 1)
        return text.toString();
    const int c = codepage::code(text.back());
    const bool mark = (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) ||
                      (c >= 123 && c <= 127);
    if (!mark)
        return text.toString();
    return text.back() + text.chopped(1).toString();
}

QString reverseHebrewRuns(QStringView text, HebrewRunMarks marks) {
    const bool report = marks != HebrewRunMarks::Greeting;
    const bool parenthesesJoin = marks == HebrewRunMarks::ClientReport;
    const QChar lrm = charOf(kLeftToRightMark);
    const Codes codes(text);
    Result r(text.size());
    QString run;
    // Optionally the mark, the run reversed, then ch; leading ends.
    auto close = [&](bool marked, QChar ch) {
        QString& body = r.body();
        if (marked)
            body.append(lrm);
        appendReversed(body, run);
        body.append(ch);
        run.truncate(0);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int c = codes.at(i);
        if (check_heb(c)) {
            run.append(text[i]);
        } else if (isOldCodeLetter(c)) {
            close(true, charOf(c + 96));
        } else if (c == kBlank) {
            if (r.leading()) {
                r.putInFront(run);
                run.truncate(0);
            } else {
                close(true, QLatin1Char(' '));
            }
        } else if (c == kApostrophe || (report && c == kGrave)) {
            if (check_heb(codes.at(i - 1)) && check_heb(codes.at(i + 1)))
                run.append(charOf(kGrave));
            else
                close(true, charOf(kGrave));
        } else if (parenthesesJoin && (c == '(' || c == ')')) {
            const QChar mirrored = charOf(swapBrackets(c));
            if (check_heb(codes.at(i - 1)) && check_heb(codes.at(i + 1)))
                run.append(mirrored);
            else
                close(true, mirrored);
        } else if (report && isReportMark(c)) {
            close(true, charOf(swapBrackets(c)));
        } else {
            close(false, text[i]);
        }
    }
    const QString last = Opposite(run);
    if (r.leading())
        return last + QLatin1Char(' ') + r.front();
    return r.body() + lrm + last;
}

} // namespace veltra::z2u
