/*
 * Turns the text of a script or of an answers file into the steps and answers that the host plays.
 * parseLines() hands the lines one by one to a single Parser, which carries state from line to
 * line. Record and print lines only gather fields, and the next send line lays them out as a
 * packet, adds keep-alives and cuts it into pieces. In an answers file the same writing words
 * stand between on and end, and their bytes go to the open answer instead of the script. end()
 * must come after the last line to catch what was left unfinished, and the first error stops the
 * reading.
 */
#include "script.h"

#include "host_codec.h"

#include <QStringList>
#include <algorithm>

namespace host_sim {
namespace {

// Milliseconds between the pieces of a split packet when its send line gives no gap.
constexpr int kDefaultGap = 50;

// Script text to bytes: plain text through the code page, and the escapes
// \xNN (a byte), \s (a blank), \r, \n, \t, \\ and \|.
bool unescape(QStringView text, QByteArray& out, QString* error) {
    QString plain;
    // Plain characters are gathered and converted together. They have to be written out before an
    // escape adds its own byte, or the bytes would change places: AB\sC writes "AB", then the
    // blank, then "C". All calls share out, so this relies on toCodePage() adding to it.
    auto flush = [&] {
        const bool ok = toCodePage(plain, out, error);
        plain.clear();
        return ok;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\') {
            plain += text[i];
            continue;
        }
        if (!flush())
            return false;
        // Steps onto the character after the backslash; there is none when the backslash comes
        // last.
        if (++i >= text.size()) {
            *error = "a backslash ends the text";
            return false;
        }
        switch (text[i].unicode()) {
        case u's': out += ' '; break;
        case u'r': out += '\r'; break;
        case u'n': out += '\n'; break;
        case u't': out += '\t'; break;
        case u'\\': out += '\\'; break;
        case u'|': out += '|'; break;
        case u'x': {
            // Near the end of the text this view is shorter than two, which the size test catches.
            // In \x41B the value is 65, i skips the two digits and "B" is plain text again. The
            // byte does not pass through the code page, so the wire's control bytes can be written
            // this way.
            const QStringView hex = text.mid(i + 1, 2);
            bool ok = false;
            const int b = hex.toInt(&ok, 16);
            if (hex.size() != 2 || !ok) {
                *error = "\\x needs two hexadecimal digits";
                return false;
            }
            out += char(b);
            i += 2;
            break;
        }
        default:
            *error = QString("unknown escape \\%1").arg(text[i]);
            return false;
        }
    }
    return flush();
}

// Fields split at every bar that is not escaped.
QList<QStringView> splitFields(QStringView text) {
    QList<QStringView> fields;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after a backslash is skipped, so an escaped bar does not split. A|B\|C|
        // gives "A", "B\|C" and an empty third field. The escapes stay in the fields, and
        // unescape() may only run after the split, or an escaped bar would look like a real one.
        // An empty text gives one empty field.
        if (text[i] == u'\\')
            ++i;
        else if (text[i] == u'|') {
            fields << text.mid(start, i - start);
            start = i + 1;
        }
    }
    fields << text.mid(start);
    return fields;
}

// Empty text and negative numbers are refused; 0 is allowed.
bool number(QStringView text, int& value) {
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= 0;
}

// "3,7" adds 3 and 7, while "3,,7" fails on its empty part. The values are added to the list, so
// an option given twice on a send line collects both lists.
bool numbers(QStringView text, QList<int>& values) {
    for (QStringView part : text.split(u',')) {
        int v = 0;
        if (!number(part, v))
            return false;
        values << v;
    }
    return true;
}

// The fields a client record must hold, "*" for any: an expect step's or
// an answer's pattern. An expect step holds the record to the fields it
// leaves out too (they must be empty); an answer names what it answers by
// the fields it gives, and a field it leaves out matches anything, so that
// "on BEFORE_ROW" answers the row dialogue whatever field, row and window
// the client's record names.
enum class LeftOut { Empty, Any };
// On success the list has nine entries however few were written, and HostSim::mismatch() counts on
// that. "A|*" in an expect step asks for "A", lets OBJ be anything and wants the other seven
// empty; after "on" the other seven may be anything as well.
bool clientFields(const QString& word, QStringView args, QList<std::optional<QByteArray>>& fields, QString* error,
                  LeftOut leftOut = LeftOut::Empty) {
    const QList<QStringView> parts = splitFields(args);
    if (parts.size() > kClientFieldCount) {
        *error = word + " has at most nine fields: OP|OBJ|OBJ_NUM|DATA|WINDOW|PROGRAM|ROW_KEY|MODE|VERSION";
        return false;
    }
    for (int i = 0; i < kClientFieldCount; ++i) {
        const QStringView p = i < parts.size() ? parts[i] : QStringView();
        // The star is tested before the escapes are read, so \x2A asks for a real asterisk. A
        // field that is written but empty, as in "A||", must be empty in an answer's pattern too.
        if (p == u"*" || (i >= parts.size() && leftOut == LeftOut::Any)) {
            fields << std::nullopt;
            continue;
        }
        QByteArray b;
        if (!unescape(p, b, error))
            return false;
        fields << b;
    }
    return true;
}

// A report field line from its parts, each at its columns of the line:
// text 1-300, type 301-305, width 306-309, row 400-403, column 404-407,
// colour 408-427, size 428-429, font 430-449 and the letters (bold,
// underline, border) 450-452; the rest is blanks.
bool fieldLine(QStringView args, QByteArray& line, QString* error) {
    struct Part {
        const char* name;
        int column;
        int width;
    };
    static const Part parts[] = {{"TEXT", 1, 300},  {"TYPE", 301, 5},  {"WIDTH", 306, 4},
                                 {"ROW", 400, 4},   {"COL", 404, 4},   {"COLOUR", 408, 20},
                                 {"SIZE", 428, 2},  {"FONT", 430, 20}, {"LETTERS", 450, 3}};
    const QList<QStringView> fields = splitFields(args);
    if (fields.size() > int(std::size(parts))) {
        *error = "print has at most nine parts: TEXT|TYPE|WIDTH|ROW|COL|COLOUR|SIZE|FONT|LETTERS";
        return false;
    }
    // 452 is the last column of the letters, 450 + 3 - 1. Columns 310 to 399 belong to no part and
    // stay blank.
    line = QByteArray(452, ' ');
    for (qsizetype i = 0; i < fields.size(); ++i) {
        QByteArray b;
        if (!unescape(fields[i], b, error))
            return false;
        // Without this test a long value would run into the columns of the next part.
        if (b.size() > parts[i].width) {
            *error = QString("%1 is wider than its %2 columns").arg(parts[i].name).arg(parts[i].width);
            return false;
        }
        // Columns count from 1 and bytes from 0. A TYPE of "12" at column 301 replaces bytes 300
        // and 301 and leaves blanks up to byte 304. As many bytes go out as come in, so the line
        // keeps its length.
        line.replace(parts[i].column - 1, b.size(), b);
    }
    return true;
}

// Holds what one line leaves for the next: the records waiting for their send and the answer still
// open. Each text needs a parser of its own, with line() called in order and end() once at the
// close.
class Parser {
public:
    // A parser of answers (not given: of a script).
    explicit Parser(QList<Answer>* answers = nullptr) : answers_(answers) {}
    bool line(int number, const QString& text, Script& script, QString* error);
    bool end(QString* error);

private:
    bool send(QStringView args, Step& step, QString* error);
    // The "on" and "end" lines of an answers file, and what may stand where.
    bool answerLine(int number, const QString& word, QStringView args, const QString& text, bool& done,
                    QString* error);

    QList<QList<QByteArray>> records_; // the fields of the packet being built
    int firstRecordLine_ = 0;
    QList<Answer>* answers_ = nullptr;
    Answer* open_ = nullptr; // the answer being read
};

// A true result with done set means the line is used up; with done cleared, line() goes on to read
// it as a writing step for the open answer. False means an error.
bool Parser::answerLine(int number, const QString& word, QStringView args, const QString& text, bool& done,
                        QString* error) {
    done = true;
    if (word == "on") {
        if (open_) {
            *error = "on inside the answer of line " + QString::number(open_->line) + " (end it first)";
            return false;
        }
        Answer answer;
        answer.line = number;
        answer.text = text;
        if (!clientFields(word, args, answer.pattern, error, LeftOut::Any))
            return false;
        *answers_ << answer;
        // Points at the copy inside the list, not at the local one. The list must not grow while
        // the pointer is in use, and it does not, because a second "on" is refused until "end"
        // clears open_.
        open_ = &answers_->last();
        return true;
    }
    if (word == "end") {
        if (!open_) {
            *error = "end without its on";
            return false;
        }
        // Records left here would otherwise slip into the first packet of the next answer.
        if (!records_.isEmpty()) {
            *error = "records that no send step sends before end";
            return false;
        }
        open_ = nullptr;
        return true;
    }
    done = false;
    // HostSim::answer() can only write bytes, so the words that wait, check or close have no place
    // in an answer.
    static const QStringList writers{"record", "print", "send", "raw", "fill", "keepalive"};
    if (!open_) {
        *error = "\"" + word + "\" outside an on ... end answer";
        return false;
    }
    if (!writers.contains(word)) {
        *error = "an answer holds record, print, send, raw, fill and keepalive lines, not \"" + word + "\"";
        return false;
    }
    return true;
}

bool Parser::line(int lineNumber, const QString& text, Script& script, QString* error) {
    // Blank lines and lines starting with # do nothing but still count in the numbering. Trimming
    // also removes blanks at the end of the arguments, so a value that ends in one has to write it
    // as \s.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
        return true;
    const qsizetype space = trimmed.indexOf(u' ');
    const QString word = space < 0 ? trimmed : trimmed.left(space);
    // One blank after the step's word; the arguments keep any further
    // leading blanks (DATA may begin with some), the line's trailing ones go.
    const QStringView args = space < 0 ? QStringView() : QStringView(trimmed).mid(space + 1);

    if (answers_) {
        bool done = false;
        if (!answerLine(lineNumber, word, args, trimmed, done, error))
            return false;
        if (done)
            return true;
    }

    Step step;
    step.line = lineNumber;
    step.text = trimmed;
    auto noArgs = [&](Step::Kind kind) {
        if (!args.trimmed().isEmpty()) {
            *error = word + " takes nothing after it";
            return false;
        }
        step.kind = kind;
        return true;
    };
    auto milliseconds = [&](Step::Kind kind) {
        step.kind = kind;
        if (!number(args.trimmed(), step.ms)) {
            *error = word + " needs a number of milliseconds";
            return false;
        }
        return true;
    };

    bool ok = true;
    if (word == "record") {
        const QList<QStringView> parts = splitFields(args);
        if (parts.size() > 4) {
            *error = "a record has four fields, OP|OBJ|OBJ_NUM|DATA (write a bar in DATA as \\|)";
            return false;
        }
        QList<QByteArray> fields;
        for (QStringView p : parts) {
            QByteArray b;
            if (!unescape(p, b, error))
                return false;
            fields << b;
        }
        if (fields.value(0).isEmpty()) {
            *error = "a record needs its OP";
            return false;
        }
        // Laid out here only to find a field that is too wide while its own line can still be
        // named. The result is not kept, and send() lays the fields out again without testing for
        // an error.
        const QByteArray record = hostRecord(fields, false, error);
        if (record.isEmpty())
            return false;
        // Remembered so that end() can point to the start of a packet that was never sent.
        if (records_.isEmpty())
            firstRecordLine_ = lineNumber;
        records_ << fields; // laid out when the packet is sent, plain or compacted
        return true;
    } else if (word == "print") {
        QByteArray line;
        if (!fieldLine(args, line, error))
            return false;
        if (records_.isEmpty())
            firstRecordLine_ = lineNumber;
        // The whole report line travels as the DATA of a PRINT record, with OBJ and OBJ_NUM empty.
        // It joins the same packet as the record lines around it.
        records_ << QList<QByteArray>{"PRINT", {}, {}, line};
        return true;
    } else if (word == "send") {
        ok = send(args, step, error);
    } else if (word == "raw") {
        step.kind = Step::Write;
        // These bytes go out just as written, with no separator or packet end added, so a script
        // can send broken or partial packets.
        QByteArray b;
        ok = unescape(args, b, error);
        if (ok && b.isEmpty()) {
            *error = "raw needs the bytes to send";
            ok = false;
        }
        step.writes << b;
    } else if (word == "fill") {
        // A long stream from a short line: the bytes COUNT times over.
        step.kind = Step::Write;
        const qsizetype blank = args.indexOf(u' ');
        int count = 0;
        QByteArray b;
        // "fill 3 AB" writes "ABABAB". The first blank ends the count and any further ones belong
        // to the bytes. A missing count, 0 or a negative number is refused.
        ok = blank > 0 && number(args.first(blank), count) && count > 0;
        if (!ok)
            *error = "fill needs a count and the bytes: fill COUNT BYTES";
        else if ((ok = unescape(args.sliced(blank + 1), b, error)) && b.isEmpty()) {
            *error = "fill needs the bytes to send";
            ok = false;
        }
        step.writes << b.repeated(count);
    } else if (word == "keepalive") {
        ok = noArgs(Step::Write);
        step.writes << QByteArray(kKeepAlive);
    } else if (word == "expect") {
        step.kind = Step::Expect;
        ok = clientFields(word, args, step.fields, error);
    } else if (word == "expect-raw") {
        step.kind = Step::ExpectRaw;
        // Compared with the record as sent, before it is read, so a blank from the client has to
        // be written here as its substitute, \xC8. The wire rules are not tested for such a step.
        ok = unescape(args, step.bytes, error);
    } else if (word == "ack") {
        ok = noArgs(Step::Ack);
    } else if (word == "ack-alone") {
        ok = noArgs(Step::AckAlone);
    } else if (word == "quiet") {
        ok = milliseconds(Step::Quiet);
    } else if (word == "pause") {
        ok = milliseconds(Step::Pause);
    } else if (word == "hold") {
        ok = noArgs(Step::Hold);
    } else if (word == "timeout") {
        ok = milliseconds(Step::Timeout);
    } else if (word == "accept") {
        ok = noArgs(Step::Accept);
    } else if (word == "close") {
        ok = noArgs(Step::Close);
    } else if (word == "expect-close") {
        ok = noArgs(Step::ExpectClose);
    } else {
        *error = "unknown step \"" + word + "\"";
        return false;
    }
    // Only the bytes pass to the answer. A gap given on a send line is lost there, and the pieces
    // are written one straight after the other.
    if (ok && open_)
        open_->writes << step.writes;
    else if (ok)
        script.steps << step;
    return ok;
}

// The order is fixed: lay out the records, join them, put in the keep-alives, then split. The
// split offsets therefore count the keep-alives too. A keep-alive has 7 bytes, so with keepalive=5
// a split=12 cuts right behind it.
bool Parser::send(QStringView args, Step& step, QString* error) {
    step.kind = Step::Write;
    if (records_.isEmpty()) {
        *error = "send needs the records of its packet first (record lines)";
        return false;
    }
    bool plain = false;
    QList<int> splits, keepAlives;
    step.gap = kDefaultGap;
    for (QStringView option : args.split(u' ', Qt::SkipEmptyParts)) {
        if (option == u"plain")
            plain = true;
        else if (option.startsWith(u"split=") && numbers(option.mid(6), splits))
            continue;
        else if (option.startsWith(u"keepalive=") && numbers(option.mid(10), keepAlives))
            continue;
        else if (option.startsWith(u"gap=") && number(option.mid(4), step.gap))
            continue;
        else {
            *error = "send knows plain, split=N,..., keepalive=N,... and gap=MS, not \"" + option.toString() + "\"";
            return false;
        }
    }
    QList<QByteArray> records;
    for (const QList<QByteArray>& fields : records_)
        records << hostRecord(fields, plain, error);
    // Emptied so that the next packet starts afresh and neither "end" nor end() takes these
    // records for unsent ones.
    records_.clear();
    QByteArray bytes = packet(records);
    // Keep-alives go in at offsets of the packet, the last first so the
    // offsets stay those of the packet as built.
    std::sort(keepAlives.begin(), keepAlives.end(), std::greater<int>());
    for (int at : keepAlives) {
        // An offset equal to the size is allowed and puts the keep-alive behind the packet end.
        // The largest offset is tested first, so the growth from later insertions cannot let one
        // through that lay outside the packet.
        if (at > bytes.size()) {
            *error = QString("keepalive=%1 lies beyond the packet's %2 bytes").arg(at).arg(bytes.size());
            return false;
        }
        bytes.insert(at, kKeepAlive);
    }
    std::sort(splits.begin(), splits.end());
    qsizetype from = 0;
    for (int at : splits) {
        // No piece may be empty, so 0, the full length and a repeated offset are refused. With 10
        // bytes, split=4,7 gives pieces of 4, 3 and 3 bytes.
        if (at <= from || at >= bytes.size()) {
            *error = QString("split=%1 must lie inside the %2 bytes to send, after the split before it")
                         .arg(at)
                         .arg(bytes.size());
            return false;
        }
        step.writes << bytes.mid(from, at - from);
        from = at;
    }
    // The rest after the last split, or the whole packet without one. The step so has at least one
    // piece, which HostSim::writeNextPiece() needs.
    step.writes << bytes.mid(from);
    return true;
}

// Catches what no single line can show: an answer never closed, and records never sent. Both
// messages name the line where the matter began, so parseLines() adds no number to them.
bool Parser::end(QString* error) {
    if (open_) {
        *error = QString("line %1: the answer has no end").arg(open_->line);
        return false;
    }
    if (!records_.isEmpty()) {
        *error = QString("line %1: records that no send step sends").arg(firstRecordLine_);
        return false;
    }
    return true;
}

} // namespace

namespace {

// Lines are numbered from 1, as an editor shows them, and each error from a line gets its number
// put in front. A newline at the end of the text yields one more empty line, which the parser
// passes over.
bool parseLines(const QString& text, Parser& parser, Script& script, QString* error) {
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!parser.line(i + 1, line, script, error)) {
            *error = QString("line %1: %2").arg(i + 1).arg(*error);
            return false;
        }
    }
    return parser.end(error);
}

} // namespace

// Old steps are dropped before reading, and after an error the steps above the bad line remain.
// The parser writes to its error text without testing the pointer, so a caller's null is replaced
// by a local string.
bool parseScript(const QString& text, Script& script, QString* error) {
    QString dummy;
    script = Script{};
    Parser parser;
    return parseLines(text, parser, script, error ? error : &dummy);
}

// The parser keeps a pointer to this list and fills it in place, so after an error the answers
// read so far remain. The script handed along stays empty, as each writing line goes to the open
// answer.
bool parseAnswers(const QString& text, QList<Answer>& answers, QString* error) {
    QString dummy;
    answers.clear();
    Script unused;
    Parser parser(&answers);
    return parseLines(text, parser, unused, error ? error : &dummy);
}

} // namespace host_sim
