/*
 * Checks the exact bytes a host record turns into and what the log is told of it. The local send()
 * puts a record through a RecordSender whose sink and observer both feed one Sent, so the tests
 * compare finished bytes or logged lines. A line has fixed columns: 10 for the operation, 20 for
 * OBJ, 3 for OBJ_NUM, 800 for DATA and 58 for the header, then a carriage return. One or two
 * blanks travel as substitutes, longer runs as ~count~.
 */
#include "wire/outgoing_record.h"
#include "wire/record_sender.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace veltra;
using namespace veltra::wire;

namespace {

// Widths 20, 20, 8 and 10 add up to the header's 58 columns. leftJustified only pads here, so a
// part longer than its width would push the later ones to the right.
QString header(const QString& window, const QString& program, const QString& rowKey, const QString& mode) {
    return window.leftJustified(20) + program.leftJustified(20) + rowKey.leftJustified(8) + mode.leftJustified(10);
}

struct Sent {
    QByteArray bytes;
    QStringList logged;
};

// The observer is set before the send, or the line would go unlogged. The sink appends, so the
// bytes come out the same however many writes the sender makes.
Sent send(const host_record& r, const QString& hdr = {}, const QString& version = {}, bool login = false) {
    struct Log : WireObserver {
        QStringList lines;
        void recordSent(QStringView line) override { lines << line.toString(); }
    } log;
    Sent sent;
    RecordSender sender([&sent](const QByteArray& b) { sent.bytes += b; });
    sender.setObserver(&log);
    sender.send(r, hdr, version, login);
    sent.logged = log.lines;
    return sent;
}

} // namespace

TEST(OutgoingRecord, LinesAreByteExact) {
    const QString d801(801, u'd');
    const struct {
        const char* what;
        host_record record;
        QString header, version;
        // The gaps follow from the columns: in OPEN~6~123~876~10 the four letters and 6 blanks
        // fill 10 columns, 123 ends at 13, and 876 more blanks reach 889, where the version takes
        // the last two of the 891.
        QByteArray bytes;
    } cases[] = {
        {"OK alone", {"OK", "", "", ""}, "", "", "OK\r"},
        {"OPEN with its version", {"OPEN", "123", "", ""}, "", "10", "OPEN~6~123~876~10\r"},
        {"OPEN, one-digit version over column 890", {"OPEN", "123", "", ""}, "", "5", "OPEN~6~123~876~5\r"},
        {"OPEN compared as given: no version", {" OPEN", "123", "", ""}, "", "10", "OPEN~6~123\r"},
        {"no version for other operations", {"OPEN_WIN", "123", "", ""}, "", "10", "OPEN_WIN\xC8\xC8" "123\r"},
        {"fields trimmed on both sides", {" FOCUS_FLD ", " abc ", " 1 ", ""}, "", "",
         "FOCUS_FLD\xC8" "abc~17~1\r"},
        {"DATA keeps its leading blanks", {"A", "", "001", "  x"}, "", "", "A~29~001\xC8\xC8x\r"},
        {"leading DATA blanks join an empty OBJ_NUM's run", {"A", "", "", "  x"}, "", "", "A~34~x\r"},
        {"DATA cut after 800 characters", {"A", "", "", d801}, "", "",
         "A~32~" + QByteArray(800, 'd') + "\r"},
        {"operation cut to 10 columns", {"CLOSE_MENUSGIRA", "", "", ""}, "", "", "CLOSE_MENU\r"},
        {"OBJ cut to 20 columns", {"A", "abcdefghijklmnopqrstuvwxyz", "", ""}, "", "",
         "A~9~abcdefghijklmnopqrst\r"},
        {"nine blanks, two blanks, three blanks", {"A", "", "001", "ab" + QString(9, u' ') + "cd  e   f"}, "", "",
         "A~29~001ab~9~cd\xC8\xC8" "e~3~f\r"},
        {"a tilde travels unchanged", {"A", "", "001", "a~3~b"}, "", "", "A~29~001a~3~b\r"},
        {"trailing DATA blanks dropped", {"A", "", "001", "x    "}, "", "", "A~29~001x\r"},
        {"a blank header writes nothing", {"A", "", "", "x"}, QString(58, u' '), "", "A~32~x\r"},
        {"header window name keeps leading blanks", {"A", "", "", "x"}, header("  win", "prog", "key", "mode"), "",
         "A~32~x~801~win~15~prog~16~key~5~mode\r"},
        {"header parts trimmed", {"A", "", "", "x"}, header("win", "  prog", " key", "  mode"), "",
         "A~32~x~799~win~17~prog~16~key~5~mode\r"},
        {"OPEN version over a ten-letter view mode", {"OPEN", "1", "", ""}, header("w", "p", "k", "ABCDEFGHIJ"), "12",
         "OPEN~6~1~822~w~19~p~19~k~7~ABCDEFGH12\r"},
        {"Hebrew in the code page", {"HODAA", "", "", QString::fromUtf8("שלום עולם")}, "", "",
         "HODAA~28~\xF9\xEC\xE5\xED\xC8\xF2\xE5\xEC\xED\r"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(send(c.record, c.header, c.version).bytes, c.bytes) << c.what;
    }
}

TEST(OutgoingRecord, OneLineIsNeverLongerThanItsColumnsAndTerminator) {
    // Every field is longer than its columns and holds no blanks, so nothing is compacted and the
    // cut line is 10 + 20 + 3 + 800 + 58 = 891 bytes.
    host_record r{QString(30, u'o'), QString(30, u'b'), QString(9, u'n'), QString(2000, u'd')};
    const QString hdr = QString(58, u'h');
    const QByteArray bytes = send(r, hdr).bytes;
    EXPECT_EQ(bytes.size(), 891 + 1);
    EXPECT_EQ(bytes.count('\r'), 1);
    EXPECT_TRUE(bytes.endsWith('\r'));
}

TEST(OutgoingRecord, TheLogShowsTheLineAndNeverTheLoginPassword) {
    const Sent ordinary = send({"EDIT_MENU", "", "", "menu_tree"});
    ASSERT_EQ(ordinary.logged.size(), 1);
    EXPECT_EQ(ordinary.logged[0], "EDIT_MENU~24~menu_tree");

    // The login record's operation field holds the scrambled password.
    const Sent login = send({"Xy7#pQ2!zz", "demo      ", "", "flags"}, {}, {}, true);
    ASSERT_EQ(login.logged.size(), 1);
    EXPECT_EQ(login.logged[0], QString(10, u' ') + "demo      ");
    EXPECT_FALSE(login.logged[0].contains("Xy7#pQ2!zz"));
    // The scrambled text fills all 10 operation columns, so the user follows it with no blank run
    // between them.
    EXPECT_TRUE(login.bytes.startsWith("Xy7#pQ2!zzdemo")); // the host still gets it
}
