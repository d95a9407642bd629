// The office layer's spreadsheet files at byte level: the comma-separated
// file written value by value in the Hebrew code page, its values read back
// as the spreadsheet reads them, and the numbers of a pivot table's cache.

#include "office/comma_separated_writer.h"
#include "office/pivot_package.h"
#include "office/spreadsheet_sheet.h"

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace veltra {
namespace {

// Runs the given calls on a writer over a buffer in memory and returns the bytes that reached it.
// The buffer is declared before the writer, so it outlives the writer that refers to it.
QByteArray written(const std::function<void(office::CommaSeparatedWriter&)>& write) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    office::CommaSeparatedWriter out(buffer);
    write(out);
    // This has to come before the buffer is read: a short value reaches the device only when
    // finish() is called. It is an EXPECT because gtest's ASSERT macros need a function that
    // returns void.
    EXPECT_TRUE(out.finish());
    return buffer.data();
}

// One line is built from every kind of call, so the expected bytes also show that nothing is put
// between two calls: commas and the line end are there only where plain() wrote them.
TEST(SpreadsheetFiles, ValuesAreQuotedAndEncodedInTheHebrewCodePage) {
    const QByteArray bytes = written([](office::CommaSeparatedWriter& out) {
        out.quoted(u"plain");
        out.plain(",");
        // A quote inside a value is doubled, so this comes out as "say ""so""" with its outer
        // quotes.
        out.quoted(u"say \"so\"");
        out.plain(",");
        // Each letter becomes one byte, in the order in which the letters are stored: F9 EC E5 ED.
        out.quoted(u"שלום");
        out.plain(",");
        // An empty value still gets its pair of quotes, so the field is written as "" and not left
        // out.
        out.quoted(u"");
        out.plain(",");
        // The euro sign and a point have bytes of their own; é has none.
        out.quoted(u"€\u05B0é");
        out.plain(",");
        // The value is wrapped as ="..." inside a quoted field, so the formula's own quotes are
        // doubled too. The value 0"1 is written as "=""0""1""", with its inner quote doubled once.
        out.quotedFormulaText(u"0\"1");
        out.plain(",");
        out.quotedNumber(36526);
        out.plain(",");
        out.quotedNumber(-5);
        out.plain(",");
        out.quotedNumber(0);
        // plain() passes quotes through as they are. These two follow the closing quote of "0",
        // which is why the expected line ends in three quotes before the line break.
        out.plain("\"\"\r\n");
    });
    // A hex escape in a C++ literal runs on for as long as hex digits follow. Here each last one
    // is followed by a quote or a question mark, so none takes in a character meant for itself.
    EXPECT_EQ(bytes, QByteArray("\"plain\",\"say \"\"so\"\"\",\"\xF9\xEC\xE5\xED\",\"\",\"\x80\xC0?\","
                                "\"=\"\"0\"\"1\"\"\",\"36526\",\"-5\",\"0\"\"\"\r\n"));
}

// Twenty characters make two steps of eight and four left over, so moving the odd character from
// place 0 to place 19 puts it at each offset of a step and in the remainder.
TEST(SpreadsheetFiles, ACharacterThatIsNoPlainLetterIsWrittenRightWhereverItStands) {
    // Long values go eight characters at a time: the odd character at each
    // place of a 20-character value, before, inside and after those steps.
    const struct {
        char16_t ch;
        // A string and not a single byte, since a quote comes out as two. The é has no byte in the
        // code page and becomes a question mark, while U+007F keeps its own value.
        const char* bytes;
    } odd[] = {{u'"', "\"\""}, {u'א', "\xE0"}, {u'ת', "\xFA"}, {u'\u05BC', "\xCC"}, {u'é', "?"}, {u'\x7F', "\x7F"}};
    for (const auto& o : odd)
        for (int at = 0; at < 20; ++at) {
            // Built afresh for each place, so that only one odd character stands in the value at a
            // time.
            QString value(20, QLatin1Char('a'));
            value[at] = QChar(o.ch);
            // There are `at` letters before the odd character and 19 - at after it, none when at
            // is 19. The whole is 22 bytes long with its quotes, or 23 when the odd character is
            // itself a quote.
            QByteArray expected = "\"" + QByteArray(at, 'a') + o.bytes + QByteArray(19 - at, 'a') + "\"";
            // The message prints the character as a number, which stays readable for a point or a
            // control character.
            EXPECT_EQ(written([&](office::CommaSeparatedWriter& out) { out.quoted(value); }), expected)
                << int(o.ch) << " at " << at;
        }
}

// Each round writes 23 bytes: 20 for the value, two quotes and a comma. As 23 is odd, the places
// where blocks of an even size end shift through the value, its quotes and its comma from one
// block to the next. The rounds make 460000 bytes together.
TEST(SpreadsheetFiles, AFileLargerThanTheWritersBlockComesOutWhole) {
    const QString value = QStringLiteral("0123456789 ש 0123456");
    // The blank after \xF9 also ends the hex escape. A digit standing there would be read as part
    // of it.
    const QByteArray encoded = "0123456789 \xF9 0123456";
    // One value of 100002 bytes with its quotes, written after the many short ones, so that a
    // single long value is tried on a writer already in use.
    const QString huge(100000, QLatin1Char('x'));
    const QByteArray bytes = written([&](office::CommaSeparatedWriter& out) {
        for (int i = 0; i < 20000; ++i) {
            out.quoted(value);
            out.plain(",");
        }
        out.quoted(huge);
    });
    // The parentheses matter: the quoted value with its comma is repeated as a unit, and the long
    // value follows once, without a comma.
    EXPECT_EQ(bytes, ("\"" + encoded + "\",").repeated(20000) + "\"" + QByteArray(100000, 'x') + "\"");
}

// Each value gives one line, first quoted, then a comma, then as a formula text. All lines and
// numbers are compared as one byte string, so a value added or moved here needs its line added or
// moved at the same place in the expected bytes.
TEST(SpreadsheetFiles, MixedValuesOfEveryLengthComeOutByteForByte) {
    // Values up to 40 characters mixing Hebrew letters and points, Latin
    // letters, digits, commas, quotes, blanks, marks and characters the code
    // page has no byte for, each written plain and as a formula text, then
    // numbers at the edges of their digits. The bytes below were written by
    // the writer as it stood before its inline steps, and must not change.
    static const char16_t* const values[] = {
    u"pC\u05de\u05d8\u05d5C\u05db",
    u"Bf\u05ea\u20aaBv6g5-ls",
    u"w\u20aa\u05d1\u05d2\u05d7y\u05dc\u05d8",
    u"/\u05e2h2\u05e6nb\u0022\u05e6\u05d7Z\u05e0h\u05d3\u05df",
    u"\u05d06\u05d0",
    u"Bf\u05d4\u05b0Y",
    u"\u05e8n\u05d1lB\u05e25kcn\u05d3tZ",
    u"\u05d2Yz\u05dais9z\u05e9v\u05e8xe\u05bc\u05d7cAw\u05e643xY\u05e1",
    u"\u200fh5k\u05d0z\u05dd",
    u"g\u05e8y+7a\u05e8Cj\u4e2d",
    u"\u05dak\u05daB8B\u05e2\u05d1\u05e6",
    u"\u05d0\u05d20-\u05dd/A\u007f\u05e3Xqp\u05e23",
    u"60Z\u200fbjq\u05d48\u05c7\u05e1\u05d8\u05bcvw8raav1 \u05bcdCexr6cj0\u05d4\u05d1\u05d6t\u05d1y\u05dc\u05dd",
    u"Yd\u05dcw\u05e0\u05d8b\u05d0\u05e4c\u05e28",
    u"\u200fxC\u05d9i\u05e0\u05e4\u05d0lp6\u05d0\u05d7+Y",
    u"\u200f\u05d009\u007f",
    u"",
    u"w2\u200f\u05dd3j7\u05d7\u05dcuyxz\u05e9m\u05ddeew\u05e3C\u05db\u05d3",
    u"q\u05e3Z\u05e6\u05da \u05e09s",
    u"Zk\u05d3l\u05d5\u05e5",
    u"\u05e1kA\u05ea\u05e0r\u05e6B\u05d3\u05d1\u05deY\u05e7h\u05eahv\u05d4\u05d2\u05e5\u05d4d\u05e6\u05e6\u05e5\u05dev\u200f\u05e7\u05e8\u05d7",
    u"",
    u"\u05dfi\u200fc\u05e5",
    u"\u05b0Xr",
    u"\u05d87qyc/5\u05dfa",
    u"\u05db\u05d4\u05e7lc",
    u"\u00d7",
    u"\u05daY8d\u05e58bk\u05ea2zl\u05db\u05e4\u05dd\u05b0\u05e8",
    u"",
    u"v8r\u05e0\u05e2ok0\u05e67X\u05e61p",
    u"\u05d6\u05e2v",
    u"\u05e8\u007fc\u05d4d\u05e8,,2f,\u05de\u05df\u05d4\u05e9B\u05df\u05d9i\u05d0\u05d1\u05df\u20ac\u05e7j/\u05e7\u05d0X\u05e7u5+j5\u05ea\u05e9\u05d7\u05e2\u05d2",
    u"\u05d2",
    u"\u05e0c\u05eax\u05e83j\u05e3",
    u"",
    u"\u05d90\u05da\u20ac\u05e9\u05d9\u05e0zx\u05d5\u4e2d-c\u05d4",
    u"",
    u"hB\u05da\u05dc\u05de\u05da\u007f5\u05df\u05e6\u05d2C\u05e5\u05e3\u05e2\u05da\u05f0\u05das\u05f0 u \u05d4eCi\u05e1\u05ea6x\u05d79o\u05d2\u05d2\u05d31\u05e0Y",
    u".x\u05e8\u20aa",
    u"\u05da\u05d3\u05e0\u05d02m\u05e7.\u05eak\u05e4d\u4e2d\u05e0",
    u"\u05d2\u05e3Ac",
    u"fg\u05d9\u4e2d\u20ac\u05d4n5z",
    u"0\u05d4\u05d8",
    u"",
    u"3c\u05e9",
    u"y5\u05d4n\u05e2\u05d6uow6",
    u"4\u05eau",
    u"Z\u05e3\u05e7s\u05eav\u05d9\u05ea\u05d4a\u05e2\u05dbb\u05dfu",
    u"\u00df4",
    u"k0",
    u"\u05d4xqa\u05deCc\u05d6x\u05e90m\u05e5\u05e7qg\u05e5",
    u"\u05d5uj\u05d1",
    u"e\u05de\u05deh6\u05d3et\u05e0\u05d8\u05d4qX\u05d3Yq\u05e6\u05de7C\u05d0\u05d7\u05d4",
    u"\u05dcjj\u05d6\u05da\u05d6znhd\u4e2d5\u05d6\u05d332\u05e1\u05d21ml2\u05d9",
    u"w\u007f\u05d6\u05d4Z\u05d1\u05d6mz0Zp",
    u"9\u05e5\u05e7\u05d3\u0022Y\u05e4",
    u"\u05d6-\u05d3\u05d4\u05de\u05eaB\u05e5\u05df\u05d4\u05e413\u05d97\u05e3c\u05e0x\u05e1",
    u"\u05e8t\u007f\u05e1Av\u05de\u05e2k\u05e6k\u05e7\u05ea",
    u"\u05e3pp313\u05ea\u05d7\u05d2\u05e9\u05dd",
    u"l\u05df",
    u"fb\u05ddrt\u05dah \u05d36\u05e9c9\u05e6z",
    u"\u05d4pn\u05d88\u05d1\u05e56v",
    u"my",
    u"\u05d2\u05e9",
    u"8\u05e8y\u20aa\u05e6\u05e3\u05d1\u00a08\u05e227z\u05d6\u05d50\u05dd\u05dea\u05e0\u0022uo",
    u"l\u05db",
    u"\u05e7\u05d4\u05eaZl\u05d6pc\u05d0o9\u05d33\u05df",
    u"",
    u"i\u05e2\u00e9\u00d7",
    u"\u05d8\u05e3\u05e9k\u05db\u05d2\u05db\u05e5Z\u05e1+A",
    u"\u05e0c\u05d3\u05d2\u05e55A5\u05dfi\u05db\u05e9A\u05e18.Ar\u00d77Aw\u05dd\u05d1X4\u05bcnY\u05ea\u05e8\u05d7o4 7a\u05dd\u05e9o",
    u"\u05dc\u05d9\u05dd\u05bc\u05e7\u05dax\u05de\u05d3\u05d3",
    u"\u05ddoYZ\u05e2fA",
    u"",
    u"\u05e1",
    u"\u05d0yXse\u05e0\u05d5x\u05ea X\u05db\u4e2dA\u05d0\u05e2\u05d3",
    u"\u05db7",
    u"\u05ddvymY\u00e9i\u05d5",
    u"A\u05d324Z\u200f\u05e2g\u05ea\u05f0\u05d8xx\u05d0\u05e0odh1\u05de4\u05c7\u05ea\u05ddpz-\u05d6\u05dez\u4e2d\u05e6Xx\u05e80x\u05d6\u0022\u05e0",
    u"\u05e5\u05da"
    };
    // The bytes are octal because an octal escape ends after three digits, so a digit that follows
    // stays a character of its own: \3406 is the byte for U+05D0 and then a 6. With hex escapes
    // the 6 would be taken into the number. U+200F comes out as 376, the shekel sign U+20AA as
    // 244, and U+4E2D and U+05C7, which have no byte, as 077, the question mark.
    static const char expected[] =
    "\042pC\356\350\345C\353\042,\042=\042\042pC\356\350\345C\353\042\042\042\015\012"
    "\042Bf\372\244Bv6g5-ls\042,\042=\042\042Bf\372\244Bv6g5-ls\042\042\042\015\012"
    "\042w\244\341\342\347y\354\350\042,\042=\042\042w\244\341\342\347y\354\350\042\042\042\015\012"
    "\042/\362h2\366nb\042\042\366\347Z\360h\343\357\042,\042=\042\042/\362h2\366nb\042\042\366\347Z\360h\343\357\042\042\042\015\012"
    "\042\3406\340\042,\042=\042\042\3406\340\042\042\042\015\012"
    "\042Bf\344\300Y\042,\042=\042\042Bf\344\300Y\042\042\042\015\012"
    "\042\370n\341lB\3625kcn\343tZ\042,\042=\042\042\370n\341lB\3625kcn\343tZ\042\042\042\015\012"
    "\042\342Yz\352is9z\371v\370xe\314\347cAw\36643xY\361\042,\042=\042\042\342Yz\352is9z\371v\370xe\314\347cAw\36643xY\361\042\042\042\015\012"
    "\042\376h5k\340z\355\042,\042=\042\042\376h5k\340z\355\042\042\042\015\012"
    "\042g\370y+7a\370Cj\077\042,\042=\042\042g\370y+7a\370Cj\077\042\042\042\015\012"
    "\042\352k\352B8B\362\341\366\042,\042=\042\042\352k\352B8B\362\341\366\042\042\042\015\012"
    "\042\340\3420-\355/A\177\363Xqp\3623\042,\042=\042\042\340\3420-\355/A\177\363Xqp\3623\042\042\042\015\012"
    "\04260Z\376bjq\3448\077\361\350\314vw8raav1 \314dCexr6cj0\344\341\346t\341y\354\355\042,\042=\042\04260Z\376bjq\3448\077\361\350\314vw8raav1 \314dCexr6cj0\344\341\346t\341y\354\355\042\042\042\015\012"
    "\042Yd\354w\360\350b\340\364c\3628\042,\042=\042\042Yd\354w\360\350b\340\364c\3628\042\042\042\015\012"
    "\042\376xC\351i\360\364\340lp6\340\347+Y\042,\042=\042\042\376xC\351i\360\364\340lp6\340\347+Y\042\042\042\015\012"
    "\042\376\34009\177\042,\042=\042\042\376\34009\177\042\042\042\015\012"
    "\042\042,\042=\042\042\042\042\042\015\012"
    "\042w2\376\3553j7\347\354uyxz\371m\355eew\363C\353\343\042,\042=\042\042w2\376\3553j7\347\354uyxz\371m\355eew\363C\353\343\042\042\042\015\012"
    "\042q\363Z\366\352 \3609s\042,\042=\042\042q\363Z\366\352 \3609s\042\042\042\015\012"
    "\042Zk\343l\345\365\042,\042=\042\042Zk\343l\345\365\042\042\042\015\012"
    "\042\361kA\372\360r\366B\343\341\356Y\367h\372hv\344\342\365\344d\366\366\365\356v\376\367\370\347\042,\042=\042\042\361kA\372\360r\366B\343\341\356Y\367h\372hv\344\342\365\344d\366\366\365\356v\376\367\370\347\042\042\042\015\012"
    "\042\042,\042=\042\042\042\042\042\015\012"
    "\042\357i\376c\365\042,\042=\042\042\357i\376c\365\042\042\042\015\012"
    "\042\300Xr\042,\042=\042\042\300Xr\042\042\042\015\012"
    "\042\3507qyc/5\357a\042,\042=\042\042\3507qyc/5\357a\042\042\042\015\012"
    "\042\353\344\367lc\042,\042=\042\042\353\344\367lc\042\042\042\015\012"
    "\042\252\042,\042=\042\042\252\042\042\042\015\012"
    "\042\352Y8d\3658bk\3722zl\353\364\355\300\370\042,\042=\042\042\352Y8d\3658bk\3722zl\353\364\355\300\370\042\042\042\015\012"
    "\042\042,\042=\042\042\042\042\042\015\012"
    "\042v8r\360\362ok0\3667X\3661p\042,\042=\042\042v8r\360\362ok0\3667X\3661p\042\042\042\015\012"
    "\042\346\362v\042,\042=\042\042\346\362v\042\042\042\015\012"
    "\042\370\177c\344d\370,,2f,\356\357\344\371B\357\351i\340\341\357\200\367j/\367\340X\367u5+j5\372\371\347\362\342\042,\042=\042\042\370\177c\344d\370,,2f,\356\357\344\371B\357\351i\340\341\357\200\367j/\367\340X\367u5+j5\372\371\347\362\342\042\042\042\015\012"
    "\042\342\042,\042=\042\042\342\042\042\042\015\012"
    "\042\360c\372x\3703j\363\042,\042=\042\042\360c\372x\3703j\363\042\042\042\015\012"
    "\042\042,\042=\042\042\042\042\042\015\012"
    "\042\3510\352\200\371\351\360zx\345\077-c\344\042,\042=\042\042\3510\352\200\371\351\360zx\345\077-c\344\042\042\042\015\012"
    "\042\042,\042=\042\042\042\042\042\015\012"
    "\042hB\352\354\356\352\1775\357\366\342C\365\363\362\352\324\352s\324 u \344eCi\361\3726x\3479o\342\342\3431\360Y\042,\042=\042\042hB\352\354\356\352\1775\357\366\342C\365\363\362\352\324\352s\324 u \344eCi\361\3726x\3479o\342\342\3431\360Y\042\042\042\015\012"
    "\042.x\370\244\042,\042=\042\042.x\370\244\042\042\042\015\012"
    "\042\352\343\360\3402m\367.\372k\364d\077\360\042,\042=\042\042\352\343\360\3402m\367.\372k\364d\077\360\042\042\042\015\012"
    "\042\342\363Ac\042,\042=\042\042\342\363Ac\042\042\042\015\012"
    "\042fg\351\077\200\344n5z\042,\042=\042\042fg\351\077\200\344n5z\042\042\042\015\012"
    "\0420\344\350\042,\042=\042\0420\344\350\042\042\042\015\012"
    "\042\042,\042=\042\042\042\042\042\015\012"
    "\0423c\371\042,\042=\042\0423c\371\042\042\042\015\012"
    "\042y5\344n\362\346uow6\042,\042=\042\042y5\344n\362\346uow6\042\042\042\015\012"
    "\0424\372u\042,\042=\042\0424\372u\042\042\042\015\012"
    "\042Z\363\367s\372v\351\372\344a\362\353b\357u\042,\042=\042\042Z\363\367s\372v\351\372\344a\362\353b\357u\042\042\042\015\012"
    "\042\0774\042,\042=\042\042\0774\042\042\042\015\012"
    "\042k0\042,\042=\042\042k0\042\042\042\015\012"
    "\042\344xqa\356Cc\346x\3710m\365\367qg\365\042,\042=\042\042\344xqa\356Cc\346x\3710m\365\367qg\365\042\042\042\015\012"
    "\042\345uj\341\042,\042=\042\042\345uj\341\042\042\042\015\012"
    "\042e\356\356h6\343et\360\350\344qX\343Yq\366\3567C\340\347\344\042,\042=\042\042e\356\356h6\343et\360\350\344qX\343Yq\366\3567C\340\347\344\042\042\042\015\012"
    "\042\354jj\346\352\346znhd\0775\346\34332\361\3421ml2\351\042,\042=\042\042\354jj\346\352\346znhd\0775\346\34332\361\3421ml2\351\042\042\042\015\012"
    "\042w\177\346\344Z\341\346mz0Zp\042,\042=\042\042w\177\346\344Z\341\346mz0Zp\042\042\042\015\012"
    "\0429\365\367\343\042\042Y\364\042,\042=\042\0429\365\367\343\042\042Y\364\042\042\042\015\012"
    "\042\346-\343\344\356\372B\365\357\344\36413\3517\363c\360x\361\042,\042=\042\042\346-\343\344\356\372B\365\357\344\36413\3517\363c\360x\361\042\042\042\015\012"
    "\042\370t\177\361Av\356\362k\366k\367\372\042,\042=\042\042\370t\177\361Av\356\362k\366k\367\372\042\042\042\015\012"
    "\042\363pp313\372\347\342\371\355\042,\042=\042\042\363pp313\372\347\342\371\355\042\042\042\015\012"
    "\042l\357\042,\042=\042\042l\357\042\042\042\015\012"
    "\042fb\355rt\352h \3436\371c9\366z\042,\042=\042\042fb\355rt\352h \3436\371c9\366z\042\042\042\015\012"
    "\042\344pn\3508\341\3656v\042,\042=\042\042\344pn\3508\341\3656v\042\042\042\015\012"
    "\042my\042,\042=\042\042my\042\042\042\015\012"
    "\042\342\371\042,\042=\042\042\342\371\042\042\042\015\012"
    "\0428\370y\244\366\363\341\2408\36227z\346\3450\355\356a\360\042\042uo\042,\042=\042\0428\370y\244\366\363\341\2408\36227z\346\3450\355\356a\360\042\042uo\042\042\042\015\012"
    "\042l\353\042,\042=\042\042l\353\042\042\042\015\012"
    "\042\367\344\372Zl\346pc\340o9\3433\357\042,\042=\042\042\367\344\372Zl\346pc\340o9\3433\357\042\042\042\015\012"
    "\042\042,\042=\042\042\042\042\042\015\012"
    "\042i\362\077\252\042,\042=\042\042i\362\077\252\042\042\042\015\012"
    "\042\350\363\371k\353\342\353\365Z\361+A\042,\042=\042\042\350\363\371k\353\342\353\365Z\361+A\042\042\042\015\012"
    "\042\360c\343\342\3655A5\357i\353\371A\3618.Ar\2527Aw\355\341X4\314nY\372\370\347o4 7a\355\371o\042,\042=\042\042\360c\343\342\3655A5\357i\353\371A\3618.Ar\2527Aw\355\341X4\314nY\372\370\347o4 7a\355\371o\042\042\042\015\012"
    "\042\354\351\355\314\367\352x\356\343\343\042,\042=\042\042\354\351\355\314\367\352x\356\343\343\042\042\042\015\012"
    "\042\355oYZ\362fA\042,\042=\042\042\355oYZ\362fA\042\042\042\015\012"
    "\042\042,\042=\042\042\042\042\042\015\012"
    "\042\361\042,\042=\042\042\361\042\042\042\015\012"
    "\042\340yXse\360\345x\372 X\353\077A\340\362\343\042,\042=\042\042\340yXse\360\345x\372 X\353\077A\340\362\343\042\042\042\015\012"
    "\042\3537\042,\042=\042\042\3537\042\042\042\015\012"
    "\042\355vymY\077i\345\042,\042=\042\042\355vymY\077i\345\042\042\042\015\012"
    "\042A\34324Z\376\362g\372\324\350xx\340\360odh1\3564\077\372\355pz-\346\356z\077\366Xx\3700x\346\042\042\360\042,\042=\042\042A\34324Z\376\362g\372\324\350xx\340\360odh1\3564\077\372\355pz-\346\356z\077\366Xx\3700x\346\042\042\360\042\042\042\015\012"
    "\042\365\352\042,\042=\042\042\365\352\042\042\042\015\012"
    "\0420\042,\0429\042,\04210\042,\04299\042,\042100\042,\04236526\042,\042-5\042,\042-657434\042,\0422958465\042,\0424294967295\042,\0424294967296\042,\0429223372036854775807\042,\042-9223372036854775808\042,";
    const QByteArray bytes = written([](office::CommaSeparatedWriter& out) {
        // The view is made from a bare pointer and measures the value up to its terminating NUL,
        // so a value in this table cannot hold a NUL itself.
        for (const char16_t* v : values) {
            out.quoted(QStringView(v));
            out.plain(",");
            // The same value goes through the second path as well, so both calls must encode
            // letters and double quotes alike.
            out.quotedFormulaText(QStringView(v));
            out.plain("\r\n");
        }
        // 9 and 10, then 99 and 100, are where the count of digits grows, and 4294967295 and
        // 4294967296 lie on either side of the 32-bit limit. The smallest int64_t has no positive
        // counterpart in its type, so its digits cannot be had by simply negating it.
        for (int64_t n : {int64_t(0), int64_t(9), int64_t(10), int64_t(99), int64_t(100), int64_t(36526), int64_t(-5),
                          int64_t(-657434), int64_t(2958465), int64_t(4294967295LL), int64_t(4294967296LL),
                          std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}) {
            // A comma follows the last number too, which is why the expected bytes end in a comma
            // with no line break.
            out.quotedNumber(n);
            out.plain(",");
        }
    });
    // The length is given outright, less one for the NUL that the compiler puts after a literal.
    EXPECT_EQ(bytes, QByteArray(expected, sizeof(expected) - 1));
}

// Covers a failure in the last write and one early on that later writes do not repeat. In both
// cases the quoted() and quotedNumber() calls give no sign here, and finish() is where the loss
// shows.
TEST(SpreadsheetFiles, AFailedWriteIsToldAtTheEnd) {
    // A device that takes nothing of its first `refused` writes, then all.
    class Refusing : public QIODevice {
    public:
        // Takes the number of writes to refuse, counted in calls and not in bytes.
        explicit Refusing(int refused) : refused_(refused) {}
    protected:
        // QIODevice leaves this pure virtual, so it has to be defined, although the device is
        // opened for writing only.
        qint64 readData(char*, qint64) override { return -1; }
        // The counter is compared before it drops. Starting from 1, the first call returns -1,
        // which is QIODevice's sign of an error, and the second finds 0 and claims to have taken
        // all the bytes. Nothing is stored.
        qint64 writeData(const char*, qint64 size) override { return refused_-- > 0 ? -1 : size; }
    private:
        int refused_;
    };
    // The only write, at the end.
    Refusing full(1);
    // Without this QIODevice would turn the write down itself, and the test would pass without
    // reaching writeData().
    full.open(QIODevice::WriteOnly);
    office::CommaSeparatedWriter out(full);
    out.quoted(u"lost");
    EXPECT_FALSE(out.finish());
    // The first of several blocks lost, the later ones taken: still told.
    Refusing once(1);
    once.open(QIODevice::WriteOnly);
    office::CommaSeparatedWriter many(once);
    // These numbers come to 198890 bytes with their quotes, so the writer has to hand over blocks
    // before finish(). It must remember the refusal of the first one, since its last write
    // succeeds.
    for (int i = 0; i < 30000; ++i)
        many.quotedNumber(i);
    EXPECT_FALSE(many.finish());
}

// A text counts as a number only when all of it reads as one. A trailing blank, a grouping comma,
// a lone sign or letters after the digits leave it a text.
TEST(SpreadsheetFiles, AValueIsReadAsTheSpreadsheetReadsIt) {
    using Kind = office::SheetCell::Kind;
    // The forms "inf" and "0x10" are here because common C parsing functions take them as numbers,
    // while a cell must keep them as text. 9007199254740993 is 2^53 + 1, halfway between two
    // doubles, and goes to the even one, 9007199254740992.
    const struct {
        const char16_t* text;
        Kind kind;
        // Zero for a text or a blank, since the cell's number is compared in those cases too.
        double number;
    } cases[] = {
        {u"1251.25", Kind::Number, 1251.25},  {u"-12.50", Kind::Number, -12.5},
        {u"+5", Kind::Number, 5},             {u"007", Kind::Number, 7},
        {u"0.1", Kind::Number, 0.1},          {u"1.", Kind::Number, 1},
        {u".5", Kind::Number, 0.5},           {u"1e5", Kind::Number, 100000},
        {u"123456789012345678901234567890", Kind::Number, 1.2345678901234568e+29},
        {u"9007199254740993", Kind::Number, 9007199254740992},
        {u"0.30000000000000004", Kind::Number, 0.30000000000000004},
        {u"5 ", Kind::Text, 0},               {u"1,000", Kind::Text, 0},
        {u"1.2.3", Kind::Text, 0},            {u"-", Kind::Text, 0},
        {u"+", Kind::Text, 0},                {u"inf", Kind::Text, 0},
        {u"0x10", Kind::Text, 0},             {u"12abc", Kind::Text, 0},
        {u"", Kind::Blank, 0},
    };
    // Numbers are compared exactly and not within a tolerance, so 0.30000000000000004 must not
    // come back as 0.3.
    for (const auto& c : cases) {
        const office::SheetCell cell = office::spreadsheetCellOf(QStringView(c.text));
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(cell.kind, c.kind) << text.toStdString();
        // A text cell holds no number, a number cell no text.
        EXPECT_EQ(cell.number, c.number) << text.toStdString();
        // Only a text cell is expected to carry its text. A null QString equals an empty one in
        // Qt, so this holds for a blank cell whichever of the two it has.
        EXPECT_EQ(cell.text, c.kind == Kind::Text ? text : QString()) << text.toStdString();
    }
    // Kept out of the table because 0.0 == -0.0 holds, so comparing the numbers would not notice a
    // lost sign. Only signbit() tells them apart.
    const office::SheetCell negativeZero = office::spreadsheetCellOf(u"-0");
    EXPECT_EQ(negativeZero.kind, Kind::Number);
    EXPECT_TRUE(std::signbit(negativeZero.number));
    // This is what quotedFormulaText() leaves in the file once the field's own quoting is undone.
    // The equals sign and the quotes are taken off and the leading zero stays, whereas a bare 007
    // above becomes the number 7.
    const office::SheetCell kept = office::spreadsheetCellOf(u"=\"0123\"");
    EXPECT_EQ(kept.kind, Kind::Text);
    EXPECT_EQ(kept.text, QStringLiteral("0123"));
}

// The part of the workbook's package, by python's zipfile.
QByteArray packagePart(const QString& path, const QString& part) {
    QProcess p;
    // The arguments go to the program as a list with no shell between, so a path with blanks
    // arrives whole. The script writes to stdout's byte buffer, so the part is not re-encoded on
    // its way here.
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))"),
             path, part});
    // False when the program could not be started as well as when it runs beyond 30 seconds.
    EXPECT_TRUE(p.waitForFinished(30000));
    // A part missing from the package raises an error in python and so gives a nonzero exit code.
    // The function still returns what it has, and the caller's own checks then fail as well.
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

// The texts of the first sheet's first column, as openpyxl reads them, in
// JSON.
QByteArray firstColumnRead(const QString& path) {
    QProcess p;
    // json.dumps escapes whatever is not ASCII, so the output does not depend on the encoding
    // python picks for stdout. It needs openpyxl installed for this very interpreter.
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import json, sys, openpyxl\n"
                            "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                            "print(json.dumps([r[0].value for r in ws.iter_rows()]))"),
             path});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // print() adds a line break, which would spoil the exact comparison with the expected list.
    return p.readAllStandardOutput().trimmed();
}

// Looks at the texts twice: as they stand in the package, and as another program reads them back.
TEST(SpreadsheetFiles, AWorkbookCellKeepsItsTextWhole) {
    QTemporaryDir dir;
    office::SpreadsheetSheet sheet;
    // The first text is three characters long with a NUL in the middle. The next two have the form
    // of an escape, also with a capital X and small hex digits. The last two only resemble one,
    // having three digits or none, and must stay as they are.
    const QString texts[] = {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("_x0041_"),
                             QStringLiteral("x_X00e9_y"), QStringLiteral("_x004_"), QStringLiteral("snake_x_case")};
    // One row of one cell for each text, so the first column read back has the texts in this
    // order.
    for (const QString& t : texts)
        sheet.rows.push_back({office::SheetCell::ofText(t)});
    const QString path = dir.filePath(QStringLiteral("t.xlsx"));
    QString error;
    // An ASSERT, since without the file each later check would only fail again.
    ASSERT_TRUE(office::writeWorkbook(path, {&sheet}, &error)) << error.toStdString();
    const QByteArray strings = packagePart(path, QStringLiteral("xl/sharedStrings.xml"));
    // The file's own escapes: a NUL is character 0, an underscore that
    // would begin one is character 5F.
    for (const char* held : {"<t>a_x0000_b</t>", "<t>_x005F_x0041_</t>", "<t>x_x005F_X00e9_y</t>", "<t>_x004_</t>",
                             "<t>snake_x_case</t>"})
        EXPECT_TRUE(strings.contains(held)) << held << "\n" << strings.toStdString();
    // The underscore escapes are undone on reading, so the last four texts come back as given. The
    // NUL comes back still in its escaped form.
    EXPECT_EQ(firstColumnRead(path), QByteArray(R"(["a_x0000_b", "_x0041_", "x_X00e9_y", "_x004_", "snake_x_case"])"));
}

// Follows nine numbers into the two parts of the cache: the list of distinct items, and the
// records that point into it.
TEST(SpreadsheetFiles, ThePivotCacheWritesEachNumberWithSeventeenDigits) {
    QTemporaryDir dir;
    office::SpreadsheetSheet data;
    data.name = QStringLiteral("DATA");
    // The heading of the only column. It is a row of the sheet but gives no record.
    data.rows.push_back({office::SheetCell::ofText(QStringLiteral("n"))});
    // Either zero is the one item "0"; 3 / 2^24 is 1.78813934326171875e-07
    // exactly, a tie at the eighteenth digit, which is rounded up.
    for (double n : {0.0, -0.0, 1251.25, 0.1, 3.0 / 16777216.0, 1e-5, 123456789012345678.0, 1251.25, -7.5})
        data.rows.push_back({office::SheetCell::ofNumber(n)});
    office::SpreadsheetSheet table_sheet;
    office::PivotTableDefinition table;
    table.name = QStringLiteral("PivotTable_1");
    table.source_sheet = data.name;
    // Counts the heading too: 10 rows for 9 numbers.
    table.source_rows = int(data.rows.size());
    table.source_cols = 1;
    table.fields.resize(1);
    // The only field lies on the row axis, and row_fields names it again by its index, 0.
    table.fields[0].axis = office::PivotTableField::Axis::Row;
    table.row_fields = {0};
    const QString path = dir.filePath(QStringLiteral("p.xlsx"));
    QString error;
    ASSERT_TRUE(office::writeWorkbook(path, {&data, &table_sheet}, &error)) << error.toStdString();
    // Works on the file already at this path, so the workbook has to be written first, and `data`
    // is the same sheet that went into it.
    ASSERT_TRUE(office::addPivotTable(path, table, data, &error)) << error.toStdString();

    const QByteArray cache = packagePart(path, QStringLiteral("xl/pivotCache/pivotCacheDefinition1.xml"));
    // Items stand in the order of their first appearance, so the nine numbers give seven: -0.0
    // joins 0.0, and the second 1251.25 joins the first. Seventeen digits turn 0.1 into
    // 0.10000000000000001, while 1251.25 shows no trailing zeros.
    EXPECT_TRUE(cache.contains("<sharedItems containsSemiMixedTypes=\"0\" containsString=\"0\" containsNumber=\"1\" "
                               "minValue=\"-7.5\" maxValue=\"1.2345678901234568e+17\" count=\"7\">"
                               "<n v=\"0\"/><n v=\"1251.25\"/><n v=\"0.10000000000000001\"/>"
                               "<n v=\"1.7881393432617188e-07\"/><n v=\"1.0000000000000001e-05\"/>"
                               "<n v=\"1.2345678901234568e+17\"/><n v=\"-7.5\"/></sharedItems>"))
        << cache.toStdString();
    const QByteArray records = packagePart(path, QStringLiteral("xl/pivotCache/pivotCacheRecords1.xml"));
    // Each record holds the index of its item, counted from 0. The eighth number, 1251.25 again,
    // points back to item 1, and -7.5 after it to item 6.
    EXPECT_TRUE(records.contains("count=\"9\"><r><x v=\"0\"/></r><r><x v=\"0\"/></r><r><x v=\"1\"/></r>"
                                 "<r><x v=\"2\"/></r><r><x v=\"3\"/></r><r><x v=\"4\"/></r><r><x v=\"5\"/></r>"
                                 "<r><x v=\"1\"/></r><r><x v=\"6\"/></r></pivotCacheRecords>"))
        << records.toStdString();
}

} // namespace
} // namespace veltra
