// Malformed RTF of every kind must load without a crash, and what loads must
// write and read back to the same text.

#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"
#include "testing/test_support.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace veltra;

namespace {

// Loads the input, writes the document as RTF, reads that back and compares the two texts. What
// the input should have meant isn't judged, only that the round trip keeps it.
void loadAndRoundTrip(const QByteArray& input) {
    QTextDocument doc;
    richtext::loadRtf(doc, QByteArrayView(input));
    QTextDocument back;
    // The view points into the temporary string from writeRtf, which lives until the end of this
    // statement and so through the whole call.
    richtext::loadRtf(back, QStringView(richtext::writeRtf(doc)));
    // Raw text keeps paragraph and line separators apart, where plain text turns both into a
    // newline and would hide a swap.
    QString a = doc.toRawText(), b = back.toRawText();
    ASSERT_EQ(b, a) << input.left(200).toStdString();
}

QList<QByteArray> fixtureInputs() {
    QList<QByteArray> out;
    const QDir dir(veltra::testing::fixturePath("rtf"));
    for (const QString& name : dir.entryList({"*.rtf"}))
        out += veltra::testing::readFileBytes(dir.filePath(name));
    return out;
}

} // namespace

TEST(RtfFuzz, RandomBytesNeverCrash) {
    // A fixed seed gives the same inputs on each run, so a failing round can be repeated.
    QRandomGenerator rng(1255);
    for (int round = 0; round < 300; ++round) {
        QByteArray input("{\\rtf1 ");
        const int n = int(rng.bounded(2000));
        for (int i = 0; i < n; ++i)
            input.append(char(rng.bounded(256)));
        loadAndRoundTrip(input);
    }
}

TEST(RtfFuzz, RandomRtfTokensNeverCrash) {
    static const char* tokens[] = {
        "{", "}", "\\par ", "\\pard", "\\plain", "\\b", "\\b0", "\\ab", "\\i", "\\ul", "\\ulnone", "\\fs",
        "\\fs-5", "\\fs99999999999999", "\\f3", "\\af9", "\\cf2", "\\cf-1", "\\u", "\\u-", "\\u1488", "\\u70000",
        "\\uc", "\\uc99", "\\'", "\\'e", "\\'e0", "\\'zz", "\\*", "\\*\\foo", "\\pict", "\\pngblip", "\\dibitmap",
        "\\jpegblip", "\\bin", "\\bin5 ", "\\bin999999999 ", "\\picwgoal-4", "\\picscalex0", "\\fonttbl",
        "{\\f0\\fcharset177 A;}", "\\colortbl", "\\red300;", ";", "\\rtlpar", "\\qr", "\\qc", "\\cell", "\\row",
        "\\line", "\\tab", "\\upr", "\\ud", "\\field", "\\fldrslt", "\\fldinst", "\\rtlch", "\\ltrch", "\\dbch",
        "\\hich", "\\~", "\\\\", "\\{", "\\}", "\\", "text ", "\xd7\x90", "\xe0\xe1", "0a1b2c", "\r\n",
        "\\abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", "\\u65532?", "\\u64976?",
    };
    const int count = int(sizeof(tokens) / sizeof(tokens[0]));
    QRandomGenerator rng(177);
    for (int round = 0; round < 500; ++round) {
        // No blank follows \rtf1, so the first token can run into it: 0a1b2c makes \rtf10, a
        // parameter of 10, followed by a1b2c.
        QByteArray input("{\\rtf1");
        const int n = int(rng.bounded(300));
        for (int i = 0; i < n; ++i)
            input.append(tokens[rng.bounded(count)]);
        loadAndRoundTrip(input);
    }
}

TEST(RtfFuzz, TruncatedAndDamagedDocumentsNeverCrash) {
    const QList<QByteArray> inputs = fixtureInputs();
    // Without fixtures the loops below would check nothing and pass.
    ASSERT_FALSE(inputs.isEmpty());
    QRandomGenerator rng(1037);
    for (const QByteArray& full : inputs) {
        // Prefixes of 0, 97, 194 and so on bytes, cut wherever that falls.
        for (int cut = 0; cut < full.size(); cut += 97)
            loadAndRoundTrip(full.left(cut));
        for (int round = 0; round < 40; ++round) {
            // The length stays; up to 20 bytes are overwritten, fewer when a place is drawn twice.
            QByteArray damaged = full;
            for (int k = 0; k < 20; ++k)
                damaged[int(rng.bounded(damaged.size()))] = "{}\\;'0 \x80"[rng.bounded(8)];
            loadAndRoundTrip(damaged);
        }
    }
}

TEST(RtfFuzz, DeepNestingAndUnbalancedBraces) {
    struct Case {
        QByteArray input;
        const char* text;
    } cases[] = {
        {"{\\rtf1 " + QByteArray(200000, '{') + "deep" + QByteArray(200000, '}') + "}", "deep"},
        {"{\\rtf1 " + QByteArray(100000, '{') + "open", "open"},
        {"{\\rtf1 a}}}}}b", "a"},
        {"{\\rtf1 {{{x", "x"},
        {"{\\rtf1\\bin2147483647 ab", ""},
        {"", ""},
        {"{", ""},
        {"\\", ""},
    };
    // A reader that recursed for each group would need 200000 levels in the first case. In a}}}}}b
    // the first closing brace ends the document, so b is lost, and \bin2147483647 claims more
    // bytes than are left, so ab goes with it.
    for (const Case& c : cases) {
        QTextDocument doc;
        richtext::loadRtf(doc, QByteArrayView(c.input));
        EXPECT_EQ(doc.toPlainText(), QString::fromLatin1(c.text)) << c.input.left(60).toStdString();
    }
}
