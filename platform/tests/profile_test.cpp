/*
 * Checks reading, writing, locking and deleting in INI settings files, mostly by comparing the
 * whole file byte for byte. Each test starts from a fresh copy of the same station file, and a
 * test that writes builds its expected bytes by making the one intended change to that text. Reads
 * go either straight to the file or through a snapshot loaded once, and both must give the same
 * answers. Later sections cover what stops a write: a lock held elsewhere and a file that cannot
 * be read.
 */
#include "profile/profile_file.h"
#include "testing/test_support.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace veltra;
using veltra::testing::readFileBytes;
using veltra::testing::writeFileBytes;

namespace {

// A settings file as the Windows tools leave it: CRLF lines, a comment,
// blank lines between sections, Hebrew in code page 1255.
const QByteArray kStation =
    "; station settings\r\n"
    "[General]\r\n"
    "Language=hebrew\r\n"
    "Company = \"\xE7\xE1\xF8\xE4\" \r\n"      // "חברה" in quotes, blanks around
    "Path='c:\\veltra\\'\r\n"
    "language=english\r\n"                     // a later duplicate: never read
    "\r\n"
    "[Printers] ; by report\r\n"
    "doch1=HP LaserJet\r\n"
    "\r\n"
    "[general]\r\n"                            // a later duplicate section
    "Extra=1\r\n";

class ProfileFile : public ::testing::Test {
protected:
    veltra::testing::ScratchFolders folders;
    // Built from folders, so it must stay declared after it: members are initialised in the order
    // of declaration.
    QString path = folders.path("station_details.ini");
    void SetUp() override { writeFileBytes(path, kStation); }
};

TEST_F(ProfileFile, ReadsValuesAsTheWindowsReaderDoes) {
    const struct {
        const char* section;
        const char* key;
        QString expected;
    } cases[] = {
        {"General", "Language", "hebrew"},                  // first match wins
        {"GENERAL", "LANGUAGE", "hebrew"},                  // names without letter case
        {" General ", "Language", "hebrew"},
        {"General", "Company", QString::fromUtf8("חברה")}, // blanks and one pair of quotes dropped
        {"General", "Path", "c:\\veltra\\"},                // single quotes too
        {"Printers", "doch1", "HP LaserJet"},               // text after "]" ignored
        {"General", "Extra", "dflt"},                       // only the first [General] is read
        {"General", "missing", "dflt"},
        {"Nowhere", "Language", "dflt"},
    };
    // A file read once for many keys answers the same.
    const profile::ProfileSnapshot snapshot(path);
    // Each case is asked of the file and of the snapshot, so a rule changed in only one of the two
    // readers fails here.
    for (const auto& c : cases) {
        EXPECT_EQ(profile::readString(c.section, c.key, "dflt", path), c.expected)
            << c.section << "/" << c.key;
        EXPECT_EQ(snapshot.readString(c.section, c.key, "dflt"), c.expected) << c.section << "/" << c.key;
    }
}

TEST_F(ProfileFile, AFileReadOnceAnswersForTheFileAsItWasRead) {
    const profile::ProfileSnapshot snapshot(path);
    ASSERT_TRUE(profile::writeString("General", "Language", "english", path));
    // The snapshot was taken before the write and still gives the old value; only a new one sees
    // "english".
    EXPECT_EQ(snapshot.readString("General", "Language", ""), "hebrew");
    EXPECT_EQ(profile::ProfileSnapshot(path).readString("General", "Language", ""), "english");
    const profile::ProfileSnapshot missing(folders.path("none.ini"));
    EXPECT_EQ(missing.readString("General", "Language", "x  "), "x");
    ASSERT_TRUE(profile::writeString("General", "Long", QString(400, QLatin1Char('v')), path));
    const profile::ProfileSnapshot again(path);
    // The limit counts a closing terminator, as the Windows call does: 400 characters come back as
    // 254, and a size of 10 leaves 9.
    EXPECT_EQ(again.readString("General", "Long", "").size(), 254);
    EXPECT_EQ(again.readString("General", "Long", "", 10), QString(9, QLatin1Char('v')));
    // The default goes through the same cut as a stored value.
    EXPECT_EQ(again.readString("Nowhere", "x", QString(300, QLatin1Char('d'))).size(), 254);
}

TEST_F(ProfileFile, DefaultIsUsedForMissingFileAndLosesTrailingBlanks) {
    EXPECT_EQ(profile::readString("General", "Language", "x", folders.path("none.ini")), "x");
    EXPECT_EQ(profile::readString("General", "nokey", "x  ", path), "x");
    EXPECT_EQ(profile::readString("General", "nokey", "", path), "");
    // readString cannot tell a missing key from an empty value when the default is empty; hasKey
    // can.
    EXPECT_FALSE(profile::hasKey("General", "nokey", path));
    EXPECT_TRUE(profile::hasKey("general", "COMPANY", path));
}

TEST_F(ProfileFile, ValueIsCutAtTheReadersBuffer) {
    const QString longValue(400, QLatin1Char('v'));
    ASSERT_TRUE(profile::writeString("General", "Long", longValue, path));
    EXPECT_EQ(profile::readString("General", "Long", "", path).size(), 254);
    EXPECT_EQ(profile::readString("General", "Long", "", path, 10), QString(9, QLatin1Char('v')));
    EXPECT_EQ(profile::readString("General", "none", QString(300, QLatin1Char('d')), path).size(), 254);
}

TEST_F(ProfileFile, WritingChangesOnlyTheEntryAndKeepsEveryOtherByte) {
    ASSERT_TRUE(profile::writeString("general", "LANGUAGE", "english", path));
    QByteArray expected = kStation;
    // The key takes the spelling given by the writer, while the section header keeps its own. The
    // later duplicate "language=english" stays untouched, because only the first match is written.
    expected.replace("Language=hebrew\r\n", "LANGUAGE=english\r\n");
    EXPECT_EQ(readFileBytes(path), expected);
}

TEST_F(ProfileFile, NewKeyGoesAfterTheSectionsLastEntryInCodePage1255) {
    ASSERT_TRUE(profile::writeString("Printers", "doch2", QString::fromUtf8("מדפסת"), path));
    QByteArray expected = kStation;
    // The new line goes in before the blank line that closes the section, not after it.
    expected.replace("doch1=HP LaserJet\r\n", "doch1=HP LaserJet\r\ndoch2=\xEE\xE3\xF4\xF1\xFA\r\n");
    EXPECT_EQ(readFileBytes(path), expected);
    EXPECT_EQ(profile::readString("printers", "DOCH2", "", path), QString::fromUtf8("מדפסת"));
}

TEST_F(ProfileFile, NewSectionAndNewFileAreCreated) {
    ASSERT_TRUE(profile::writeString("Favorites", "1", "K100", path));
    // The section is appended directly after the last line, with no blank line between.
    EXPECT_EQ(readFileBytes(path), kStation + "[Favorites]\r\n1=K100\r\n");

    const QString fresh = folders.path("sub/new.ini");
    ASSERT_TRUE(profile::writeString(QString::fromUtf8("עברית"), "A", "1", fresh));
    // A new file has no line ends to follow and gets CRLF; the section name is stored in code page
    // 1255 like the values.
    EXPECT_EQ(readFileBytes(fresh), QByteArray("[\xF2\xE1\xF8\xE9\xFA]\r\nA=1\r\n"));
}

TEST_F(ProfileFile, DeletesAKeyAndASection) {
    ASSERT_TRUE(profile::deleteKey("GENERAL", "company", path));
    QByteArray expected = kStation;
    // The line goes whole, quotes and trailing blank included. The expected text is carried on
    // into the section check below.
    expected.replace("Company = \"\xE7\xE1\xF8\xE4\" \r\n", "");
    EXPECT_EQ(readFileBytes(path), expected);
    EXPECT_EQ(profile::readString("General", "Company", "gone", path), "gone");

    ASSERT_TRUE(profile::deleteSection("printers", path));
    // A section reaches from its header to the next one, so its closing blank line goes too, while
    // the blank line before the header belongs to [General] and stays.
    expected.replace("[Printers] ; by report\r\ndoch1=HP LaserJet\r\n\r\n", "");
    EXPECT_EQ(readFileBytes(path), expected);
    // Sections of the same name are listed each for itself, in their own spelling.
    EXPECT_EQ(profile::sectionNames(path), QStringList({"General", "general"}));

    // Deleting what is not there leaves the file alone.
    ASSERT_TRUE(profile::deleteKey("General", "none", path));
    // Having nothing to delete counts as success, so callers need not look first.
    ASSERT_TRUE(profile::deleteSection("none", path));
    EXPECT_EQ(readFileBytes(path), expected);
}

TEST_F(ProfileFile, KeepsTheFilesLineEndingsAndAnEntryOnOneLine) {
    const QString unix = folders.path("unix.ini");
    writeFileBytes(unix, "[A]\nk=1");
    ASSERT_TRUE(profile::writeString("A", "k", "2", unix));
    // The last line had no line end, and the rewritten one gets none either.
    EXPECT_EQ(readFileBytes(unix), QByteArray("[A]\nk=2"));
    ASSERT_TRUE(profile::writeString("A", "m", "x\r\n[Forged]\ny", unix));
    // The old last line gains the "\n" it now needs. Inside the value CR LF becomes one blank and
    // a lone LF another; kept as they were, they would start a section named Forged.
    EXPECT_EQ(readFileBytes(unix), QByteArray("[A]\nk=2\nm=x [Forged] y"));
    EXPECT_EQ(profile::sectionNames(unix), QStringList({"A"}));
}

TEST_F(ProfileFile, ListsASectionsEntriesInFileOrder) {
    const auto entries = profile::sectionEntries("general", path);
    // The four are Language, Company, Path and the duplicate language, which a read by name never
    // returns. Extra is absent because it stands in the second [general].
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0], std::make_pair(QString("Language"), QString("hebrew")));
    EXPECT_EQ(entries[1].second, QString::fromUtf8("חברה"));
    EXPECT_EQ(entries[3], std::make_pair(QString("language"), QString("english")));
}

} // namespace

namespace {

TEST_F(ProfileFile, WritersWaitForTheFilesLockAndAManyKeyWriteIsOnePass) {
    const QByteArray before = readFileBytes(path);
    {
        // Another process reading, changing and writing the file.
        const profile::FileLock other(path);
        ASSERT_TRUE(other.locked());
        // With a wait of 0 the writer gives up at once instead of waiting for the lock, and it
        // must leave the file as it was.
        EXPECT_EQ(profile::writeStrings({{"General", "Language", "english"}}, path, 0), profile::WriteOutcome::Locked);
        EXPECT_EQ(readFileBytes(path), before);
    }
    // The lock above ended with its block. This one call replaces a key, creates a section and
    // adds a key to an existing section, going back to [General] after [Fresh].
    EXPECT_EQ(profile::writeStrings({{"General", "Language", "english"}, {"Fresh", "One", "1"}, {"General", "New", "2"}},
                                    path, 0),
              profile::WriteOutcome::Written);
    EXPECT_EQ(profile::readString("General", "Language", QString(), path), QStringLiteral("english"));
    EXPECT_EQ(profile::readString("Fresh", "One", QString(), path), QStringLiteral("1"));
    EXPECT_EQ(profile::readString("General", "New", QString(), path), QStringLiteral("2"));
    // The lock went with the write.
    EXPECT_FALSE(QFile::exists(profile::lockFilePath(path)));
}

} // namespace

namespace {

// Writing keeps every other line of the file, so a file whose lines cannot be
// read is left as it is by every writer, and the reason is there to tell.
TEST_F(ProfileFile, AFileThatCannotBeReadIsNeverWritten) {
    const QByteArray before = readFileBytes(path);
    {
        const veltra::testing::Unreadable guard(path);
        // Without this check a file that stayed readable would let the writers below succeed, and
        // the failures would point at the wrong cause.
        ASSERT_TRUE(guard.held());
        EXPECT_FALSE(profile::readFault(path).isEmpty());
        // writeStrings names the reason; the three calls below can only answer false.
        EXPECT_EQ(profile::writeStrings({{"General", "Language", "english"}}, path), profile::WriteOutcome::Unreadable);
        EXPECT_FALSE(profile::writeString("Printers", "doch2", "x", path));
        EXPECT_FALSE(profile::deleteKey("General", "Language", path));
        EXPECT_FALSE(profile::deleteSection("Printers", path));
    }
    // Compared after the guard is gone, since the bytes cannot be read while it holds.
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_TRUE(profile::readFault(path).isEmpty());
    // A missing file is no fault, which is what lets a write create a new one.
    EXPECT_TRUE(profile::readFault(folders.path("missing.ini")).isEmpty());
}

} // namespace
