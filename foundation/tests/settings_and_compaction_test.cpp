/*
 * Checks the settings file helpers and the blank-run helpers through the same object. The file
 * tests write a small ini file into a scratch folder, call the read or write helper and compare
 * the value or the exact bytes of the file. The others check that compacting changes the caller's
 * string and expanding does not.
 */
#include "z2u_test_support.h"

#include "vb/vb_values.h"

#include <QFile>

using namespace veltra;
using namespace veltra::z2u::testing;
using veltra::testing::readFileBytes;
using veltra::testing::writeFileBytes;

namespace {

class SettingsFiles : public HelperTest {
protected:
    veltra::testing::ScratchFolders folders;
    QString path = folders.path("Messages.ini");
    void SetUp() override {
        HelperTest::SetUp();
        // The Hebrew value is stored one byte to a letter, and the read test expects it back as
        // Unicode text.
        writeFileBytes(path, "[64]\r\nhebrew=\xF9\xEC\xE5\xED\r\nenglish=hello\r\n[65]\r\nhebrew=x\r\n");
    }
};

// Each step works on the file the step before has left, so their order matters.
TEST_F(SettingsFiles, WriteDeleteKeyAndDeleteSection) {
    general.WriteToIniFile("65", "english", "1", path);
    EXPECT_EQ(readFileBytes(path),
              QByteArray("[64]\r\nhebrew=\xF9\xEC\xE5\xED\r\nenglish=hello\r\n[65]\r\nhebrew=x\r\nenglish=1\r\n"));
    // An empty value removes the key, and the key is found whatever its case: ENGLISH removes
    // english.
    general.WriteToIniFile("64", "ENGLISH", "", path);
    EXPECT_EQ(readFileBytes(path),
              QByteArray("[64]\r\nhebrew=\xF9\xEC\xE5\xED\r\n[65]\r\nhebrew=x\r\nenglish=1\r\n"));
    // With the key empty as well, the whole section goes, its header included.
    general.WriteToIniFile("65", "", "", path);
    EXPECT_EQ(readFileBytes(path), QByteArray("[64]\r\nhebrew=\xF9\xEC\xE5\xED\r\n"));
    general.WriteToIniFile("new", "A", QString::fromUtf8("שלום"), path);
    EXPECT_EQ(readFileBytes(path),
              QByteArray("[64]\r\nhebrew=\xF9\xEC\xE5\xED\r\n[new]\r\nA=\xF9\xEC\xE5\xED\r\n"));
}

TEST_F(SettingsFiles, ReadGivesTheValueOrTheDefault) {
    EXPECT_EQ(general.ReadFromIniFile("64", "hebrew", path), QString::fromUtf8("שלום"));
    EXPECT_EQ(general.ReadFromIniFile("64", "missing", path, QString("x")), "x");
    EXPECT_EQ(general.ReadFromIniFile("64", "missing", path), "");
    // A default that is not text comes back in its text form: 5 as "5", true as "True".
    EXPECT_EQ(general.ReadFromIniFile("64", "missing", path, 5), "5");
    EXPECT_EQ(general.ReadFromIniFile("64", "missing", path, true), "True");
    EXPECT_EQ(general.ReadFromIniFile("64", "hebrew", folders.path("none.ini"), QString("d")), "d");
    // A Windows drive path names the same temporary folder.
    EXPECT_EQ(general.ReadFromIniFile("64", "english", "c:\\Messages.ini"), "hello");

    // Reading stops at 254 characters: a longer value is cut and not refused, so 300 written give
    // 254 back.
    general.WriteToIniFile("64", "long", QString(300, 'v'), path);
    EXPECT_EQ(general.ReadFromIniFile("64", "long", path), QString(254, 'v'));
}

TEST_F(SettingsFiles, ADefaultWithoutATextFormIsTheCallersError) {
    // Stays 0 if nothing is thrown, so a missing error fails the comparison below.
    int number = 0;
    try {
        general.ReadFromIniFile("64", "missing", path, QVariant::fromValue(QList<int>{1}));
    } catch (const vb::VbError& e) {
        number = e.number();
    }
    EXPECT_EQ(number, vb::TypeMismatch);
    EXPECT_TRUE(boxes.isEmpty()); // untrapped: no box of the library's own
}

class CompactionMembers : public HelperTest {};

TEST_F(CompactionMembers, CompactReplacesTheCallersTextExpandLeavesIt) {
    QString record = "ab     cd";
    EXPECT_EQ(general.compact_str(record), "ab~5~cd");
    // The argument itself now holds the compacted text, so a caller that still needs the original
    // has to keep a copy.
    EXPECT_EQ(record, "ab~5~cd");
    EXPECT_EQ(general.expand_str(record), "ab     cd");
    EXPECT_EQ(record, "ab~5~cd");

    const struct {
        QString in, compacted;
    } cases[] = {{"  ", "  "}, {QString(12, ' '), "~12~"}, {"x   ", "x~3~"}};
    for (const auto& c : cases)
        EXPECT_EQ(general.compact_str(c.in), c.compacted);
    // A code is expanded only after some other text: "x~3~" becomes x and three blanks, but
    // "~3~abc" stays as it is.
    const struct {
        QString in, expanded;
    } codes[] = {{"a~b", "a~b"}, {"a~~b", "a~~b"}, {"x~3~", "x   "}, {"~3~abc", "~3~abc"}};
    for (const auto& c : codes)
        EXPECT_EQ(general.expand_str(c.in), c.expanded) << c.in.toStdString();
}

} // namespace
