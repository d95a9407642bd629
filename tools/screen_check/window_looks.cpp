/*
 * Turns the look lines of the probe's text into lists of windows and texts, then searches the
 * texts for faults. A text refers to its window by number, which described resolves to name the
 * window in a report. cutTexts compares the two widths of a text, and hebrewCaptions looks up the
 * words found by hebrewWords among the host's.
 */
#include "window_looks.h"

#include <QRegularExpression>

namespace veltra::screen_check {
namespace {

// The single arg call fills the four places in one pass, so a "%1" within a window's text stays as
// it is. A text whose window is not listed is reported with question marks.
QString described(const Looks& looks, const LookText& t) {
    const LookWindow* w = looks.window(t.window);
    return QStringLiteral("%1 %2: %3 \"%4\"")
        .arg(w ? w->className : QStringLiteral("?"), w ? w->name : QStringLiteral("?"), t.kind, t.text);
}

// The first count numbers after the key and the words they leave.
bool numbersAt(const QStringList& words, int from, int count, QList<int>& out) {
    out.clear();
    for (int i = from; i < from + count; ++i) {
        bool ok = false;
        out << words.value(i).toInt(&ok);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

// The pointer leads into the list and holds while windows is unchanged; of equal numbers the first
// is found.
const LookWindow* Looks::window(int number) const {
    for (const LookWindow& w : windows)
        if (w.number == number)
            return &w;
    return nullptr;
}

Looks readLooks(const QString& probeText) {
    Looks looks;
    for (const QString& line : probeText.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Empty parts are kept, because the text is joined again from its words and must keep its
        // double spaces.
        const QStringList words = line.split(QLatin1Char(' '));
        QList<int> n;
        if (words.value(0) == QLatin1String("look_window") && words.size() >= 10) {
            bool ok = false, known = false;
            const int number = words[1].toInt(&ok);
            const quint32 xWindow = words[9].toUInt(&known);
            if (ok && known && numbersAt(words, 4, 5, n))
                looks.windows << LookWindow{number, words[2], words[3], QRect(n[0], n[1], n[2], n[3]), n[4] == 1,
                                            xWindow};
        } else if (words.value(0) == QLatin1String("look_text") && words.size() >= 9) {
            bool ok = false;
            const int number = words[1].toInt(&ok);
            QList<int> sizes;
            // Words 3 and 4 are the needed and the given width, 5 to 8 the place, and the rest is
            // the text, which may be empty. A line with an unreadable number is passed over.
            if (ok && numbersAt(words, 3, 2, sizes) && numbersAt(words, 5, 4, n))
                looks.texts << LookText{number,   words[2], sizes[0], sizes[1], QRect(n[0], n[1], n[2], n[3]),
                                        words.mid(9).join(QLatin1Char(' '))};
        }
    }
    return looks;
}

QStringList cutTexts(const Looks& looks) {
    QStringList faults;
    for (const LookText& t : looks.texts)
        if (t.needed > t.room)
            faults << described(looks, t) + QStringLiteral(" needs %1 px and has %2").arg(t.needed).arg(t.room);
    return faults;
}

QStringList hebrewWords(const QString& text) {
    // A match needs at least one Hebrew letter, so quotes alone are no word. Quotes inside a word
    // stay, as in an abbreviation, while the loops below strip those around it.
    static const QRegularExpression word(QStringLiteral("[\\x{05D0}-\\x{05EA}\\x{05B0}-\\x{05C7}'\"]*[\\x{05D0}-\\x{05EA}][\\x{05D0}-\\x{05EA}'\"]*"));
    QStringList found;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        QString w = it.next().captured();
        while (!w.isEmpty() && (w.back() == QLatin1Char('\'') || w.back() == QLatin1Char('"')))
            w.chop(1);
        while (!w.isEmpty() && (w.front() == QLatin1Char('\'') || w.front() == QLatin1Char('"')))
            w.remove(0, 1);
        if (!w.isEmpty())
            found << w;
    }
    return found;
}

QStringList hebrewCaptions(const Looks& looks, const QSet<QString>& hostWords) {
    QStringList faults;
    for (const LookText& t : looks.texts) {
        if (t.kind == QLatin1String("list_item"))
            continue;
        QStringList strange;
        // The lookup is exact, so hostWords must hold its words in the form hebrewWords gives,
        // without outer quotes.
        for (const QString& w : hebrewWords(t.text))
            if (!hostWords.contains(w))
                strange << w;
        if (!strange.isEmpty())
            faults << described(looks, t) + QStringLiteral(" is Hebrew (") + strange.join(QLatin1Char(' ')) +
                          QLatin1Char(')');
    }
    return faults;
}

} // namespace veltra::screen_check
