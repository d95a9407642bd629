/*
 * Holds the chart library's shared objects and turns stored text and column numbers into the form
 * the work grid needs. The copy step in frm_graph_easy passes Hebrew cells through FixTeur and
 * then Opposite, and the two work as a pair. Hebrew letters keep their order in FixTeur and are
 * turned by Opposite, while Latin and digit runs are reversed in both and so read as before.
 */
#include "mdl_graph.h"

#include "frm_graph_easy.h"

#include "codepage/codepage.h"
#include "vb/vb_values.h"

namespace veltra::chart_pane::mdl_graph {
namespace {

bool chartIsWordCode(int c) { return (c >= 48 && c <= 57) || (c >= 64 && c <= 90) || c == 92 || (c >= 97 && c <= 122); }

bool chartIsPunctuation(int c) {
    return (c >= 33 && c <= 47) || (c >= 58 && c <= 63) || c == 91 || (c >= 93 && c <= 96) || (c >= 123 && c <= 127);
}

// Code 39 goes to 96 one way only; 96 itself comes back unchanged.
int chartMirrored(int c) {
    switch (c) {
    case '(': return ')';
    case ')': return '(';
    case '[': return ']';
    case ']': return '[';
    case '{': return '}';
    case '}': return '{';
    case '<': return '>';
    case '>': return '<';
    case 39: return 96;
    default: return c;
    }
}

// A character's code in the code page; characters it lacks stand as
// themselves outside every class.
int chartCodeOf(QChar ch) {
    // 255 lies in none of the ranges FixTeur tests, so such a character is copied through
    // unchanged.
    const int code = codepage::code(ch);
    return code < 0 ? 255 : code;
}

} // namespace

const dialog_library::Library& library() {
    static const dialog_library::Library instance(QStringLiteral("ChartPane"), QString());
    return instance;
}

dialog_library::DefaultForm<frm_graph_easy>& form() {
    static dialog_library::DefaultForm<frm_graph_easy> instance;
    return instance;
}

State& state() {
    static State instance;
    return instance;
}

int32_t calc_col(int32_t x) {
    int32_t result = 0;
    library().trapped(QStringLiteral("calc_col --- ChartPane_dll"), [&] {
        const State& s = state();
        // With 5 fields on platform 2, column 1 becomes 5 and 5 becomes 1; 0 and numbers above
        // num_sadot pass unchanged.
        result = x != 0 && x <= s.num_sadot && s.num_sadot > 0 && s.platform == 2 ? s.num_sadot - x + 1 : x;
    });
    return result;
}

bool check_eng(int code) {
    // Wider than chartIsWordCode by codes 46, 47 and 58, so a point, slash or colon also counts as
    // a Latin neighbour.
    return (code >= 46 && code <= 58) || (code >= 64 && code <= 90) || code == 92 || (code >= 97 && code <= 122);
}

QString Opposite(const QString& text) {
    QString result;
    library().trapped(QStringLiteral(" Opposite --- ChartPane_dll"), [&] { result = vb::StrReverse(text); });
    return result;
}

QString FixTeur(QString& text) {
    QString output;
    library().trapped(QStringLiteral(" FixTeur --- ChartPane_dll"), [&] {
        text = vb::Trim(text);
        QString word, result;
        bool latinOnly = true;
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar ch = text[i];
            const int c = chartCodeOf(ch);
            if (chartIsWordCode(c)) {
                word += ch;
            } else if (c == 32) {
                word = vb::StrReverse(word);
                // While only Latin has been met, later words go in front, so Opposite restores
                // their order; after that they are appended.
                result = latinOnly ? word + QLatin1Char(' ') + result : result + word + QLatin1Char(' ');
                word.clear();
            } else if (chartIsPunctuation(c)) {
                const QChar mirrored = codepage::fromCode(chartMirrored(c));
                // The text's ends count as digits, so a closing point after "5" stays in its word.
                const int previous = i > 0 ? chartCodeOf(text[i - 1]) : '0';
                const int next = i + 1 < n ? chartCodeOf(text[i + 1]) : '0';
                if (check_eng(previous) && check_eng(next)) {
                    word += mirrored;
                } else {
                    result += vb::StrReverse(word) + mirrored;
                    word.clear();
                    latinOnly = false;
                }
            } else if (c >= 128 && c <= 154) {
                // Codes 128 to 154 move to 224 to 250.
                result += vb::StrReverse(word) + codepage::fromCode(c + 96);
                word.clear();
                latinOnly = false;
            } else {
                result += vb::StrReverse(word) + ch;
                word.clear();
                latinOnly = false;
            }
        }
        // The last word has no space after it to flush it.
        word = vb::StrReverse(word);
        if (latinOnly)
            output = !word.isEmpty() && !result.isEmpty() ? word + QLatin1Char(' ') + result : word + result;
        else
            output = result + word;
    });
    return output;
}

} // namespace veltra::chart_pane::mdl_graph
