#include "mdl_Maintenance_text_order.h"

#include "codepage/codepage.h"
#include "event_guard.h"
#include "vb/vb_values.h"
#include "z2u_func/hebrew_order.h"

#include <QVarLengthArray>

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

// A piece of the conversion's text, on the stack for the lengths of a
// field.
using Piece = QVarLengthArray<QChar, 128>;

void appendReversed(Piece& to, const Piece& from) {
    for (qsizetype i = from.size() - 1; i >= 0; --i)
        to.append(from[i]);
}

// The conversion itself, as the state machine of the system defines it on
// the text reversed: T the result, E the current run, P the pending Latin
// phrase, S the blank once one has been seen. T grows at both ends: what
// goes in front is kept reversed (front) and what goes behind in order
// (back). The text is walked from its end rather than reversed first, and
// the result is put together once, in its final order.
QString convertKelet(QStringView source) {
    const QChar blank(u' ');
    Piece front, back, e, p;
    bool sawBlank = false;
    bool noHebrew = true;
    bool phraseOpen = true;
    bool afterBlank = true;

    // P reversed with a blank after it when not empty, then E reversed;
    // both go to the end of T before ch.
    auto flush = [&](QChar ch) {
        appendReversed(back, p);
        if (!p.isEmpty())
            back.append(blank);
        appendReversed(back, e);
        back.append(ch);
        p.clear();
        e.clear();
    };

    for (qsizetype i = source.size() - 1; i >= 0; --i) {
        const QChar ch = source[i];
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
            sawBlank = true;
            if (phraseOpen) {
                if (!p.isEmpty())
                    p.append(blank);
                p.append(e.constData(), e.size());
                e.clear();
            } else {
                if ((!e.isEmpty() || !p.isEmpty()) && noHebrew) {
                    // P reversed, a blank and E reversed (or P and E
                    // reversed and a blank) in front of T, kept turned round.
                    if (!afterBlank)
                        front.append(blank);
                    front.append(e.constData(), e.size());
                    if (afterBlank)
                        front.append(blank);
                    front.append(p.constData(), p.size());
                } else {
                    appendReversed(back, p);
                    if (!p.isEmpty() && afterBlank)
                        back.append(blank);
                    appendReversed(back, e);
                    back.append(blank);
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

    // The result read back in the text's order: T is front reversed and
    // back, so T turned round is back reversed and front.
    Piece out;
    out.reserve(front.size() + back.size() + e.size() + p.size() + 2);
    if (noHebrew) {
        // (P with a blank unless both E and T are there, then E) reversed,
        // the blank seen when both are there, then T, all turned round.
        const bool both = !e.isEmpty() && !(front.isEmpty() && back.isEmpty());
        appendReversed(out, back);
        out.append(front.constData(), front.size());
        if (both && sawBlank)
            out.append(blank);
        out.append(p.constData(), p.size());
        if (!both && !p.isEmpty())
            out.append(blank);
        out.append(e.constData(), e.size());
    } else {
        // T, E reversed (a blank after it when P is there), P reversed, all
        // turned round.
        out.append(p.constData(), p.size());
        if (!p.isEmpty())
            out.append(blank);
        out.append(e.constData(), e.size());
        appendReversed(out, back);
        out.append(front.constData(), front.size());
    }
    return QString(out.constData(), out.size());
}

} // namespace

QString FixTeur_kelet(const QVariant& text, bool trim) {
    QString result;
    guarded(QStringLiteral(" FixTeur_kelet"), [&] {
        const QString source = text.toString();
        QStringView shown(source);
        if (trim) {
            // The blanks at both ends, as Trim takes them, without a copy.
            while (!shown.isEmpty() && shown.front() == QLatin1Char(' '))
                shown = shown.sliced(1);
            while (!shown.isEmpty() && shown.back() == QLatin1Char(' '))
                shown.chop(1);
        }
        result = convertKelet(shown);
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
