#include "mdl_Maintenance_text_order.h"

#include "codepage/codepage.h"
#include "event_guard.h"
#include "vb/vb_values.h"
#include "z2u_func/hebrew_order.h"

namespace veltra {
namespace {

enum class Kind { Run, OldCodeLetter, Blank, Apostrophe, Bracket, RunPunctuation, Other };

Kind kindOf(int c) {
    if ((c >= '0' && c <= '9') || (c >= 64 && c <= 90) || c == 92 || (c >= 97 && c <= 122))
        return Kind::Run;
    if (c >= 128 && c <= 154)
        return Kind::OldCodeLetter;
    switch (c) {
    case ' ':
        return Kind::Blank;
    case '\'':
        return Kind::Apostrophe;
    case '(': case ')': case '<': case '>': case '[': case ']': case '{': case '}':
        return Kind::Bracket;
    case '*': case '+': case ',': case '-': case '.': case '/':
    case ':': case ';': case '=': case '?': case '^': case '_': case '`':
    case '|': case '~': case 127:
        return Kind::RunPunctuation;
    default:
        return c >= 33 && c <= 38 ? Kind::RunPunctuation : Kind::Other;
    }
}

QChar mirrorOf(QChar ch) {
    switch (ch.unicode()) {
    case '(': return QLatin1Char(')');
    case ')': return QLatin1Char('(');
    case '<': return QLatin1Char('>');
    case '>': return QLatin1Char('<');
    case '[': return QLatin1Char(']');
    case ']': return QLatin1Char('[');
    case '{': return QLatin1Char('}');
    case '}': return QLatin1Char('{');
    default: return ch;
    }
}

// A text that grows at both ends: what goes in front is kept reversed and
// turned round once at the end, so a long text is never rebuilt piece by
// piece.
class TwoSided {
public:
    void prepend(const QString& s) {
        for (qsizetype i = s.size() - 1; i >= 0; --i)
            front_.append(s[i]);
    }
    void append(const QString& s) { back_.append(s); }
    void append(QChar c) { back_.append(c); }
    bool isEmpty() const { return front_.isEmpty() && back_.isEmpty(); }
    QString text() const { return z2u::Opposite(front_) + back_; }

private:
    QString front_;
    QString back_;
};

// The conversion itself, on the reversed text, as the state machine of the
// system defines it: T the result, E the current run, P the pending Latin
// phrase, S the blank once one has been seen.
QString convertKelet(const QString& source) {
    const QString y = z2u::Opposite(source);
    const QLatin1Char blank(' ');
    TwoSided t;
    QString e;
    QString p;
    QString s;
    bool noHebrew = true;
    bool phraseOpen = true;
    bool afterBlank = true;

    // P reversed with a blank after it when not empty, then E reversed;
    // both go to the end of T before ch.
    auto flush = [&](QChar ch) {
        QString piece = z2u::Opposite(p);
        if (!piece.isEmpty())
            piece.append(blank);
        piece.append(z2u::Opposite(e));
        t.append(piece);
        t.append(ch);
        p.clear();
        e.clear();
    };

    for (QChar ch : y) {
        const int c = codepage::code(ch);
        switch (kindOf(c)) {
        case Kind::Run:
            e.append(ch);
            if (!(c >= '0' && c <= '9')) {
                phraseOpen = true;
                afterBlank = false;
            }
            break;
        case Kind::OldCodeLetter:
            flush(codepage::fromCode(c + 96));
            noHebrew = phraseOpen = afterBlank = false;
            break;
        case Kind::Blank:
            s = blank;
            if (phraseOpen) {
                p = p.isEmpty() ? e : p + blank + e;
                e.clear();
            } else {
                const QString rp = z2u::Opposite(p);
                const QString re = z2u::Opposite(e);
                if ((!re.isEmpty() || !rp.isEmpty()) && noHebrew) {
                    t.prepend(afterBlank ? rp + blank + re : rp + re + blank);
                } else {
                    t.append(rp);
                    if (!rp.isEmpty() && afterBlank)
                        t.append(blank);
                    t.append(re);
                    t.append(blank);
                }
                p.clear();
                e.clear();
            }
            afterBlank = true;
            break;
        case Kind::Apostrophe:
            e.append(QLatin1Char('`'));
            break;
        case Kind::Bracket:
            flush(mirrorOf(ch));
            phraseOpen = false;
            break;
        case Kind::RunPunctuation:
            e.append(ch);
            break;
        case Kind::Other:
            flush(ch);
            if (c > 223)
                noHebrew = phraseOpen = afterBlank = false;
            break;
        }
    }

    QString r;
    if (noHebrew) {
        const bool both = !e.isEmpty() && !t.isEmpty();
        if (!both && !p.isEmpty())
            p.append(blank);
        r = z2u::Opposite(p + e);
        if (both)
            r += s;
        r += t.text();
    } else {
        const QString rp = z2u::Opposite(p);
        QString re = z2u::Opposite(e);
        if (!rp.isEmpty())
            re.append(blank);
        r = t.text() + re + rp;
    }
    return z2u::Opposite(r);
}

} // namespace

QString FixTeur_kelet(const QVariant& text, bool trim) {
    QString result;
    guarded(QStringLiteral(" FixTeur_kelet"), [&] {
        const QString source = text.toString();
        result = convertKelet(trim ? vb::Trim(source) : source);
    });
    return result;
}

QString FixTeur_for_doch(QString& text) {
    QString result;
    guarded(QStringLiteral(" FixTeur_for_doch"), [&] {
        text = vb::Trim(text);
        result = z2u::reverseHebrewRuns(text, z2u::HebrewRunMarks::ClientReport);
    });
    return result;
}

} // namespace veltra
