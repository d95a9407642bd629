// The open-entries file (its records, the question before running an entry
// again, and two client processes changing it at once) and the
// recent-entries box with its file.

#include "shell_test_support.h"

#include "Tree.h"
#include "mdl_enters_file.h"
#include "mdl_knisut_file.h"
#include "window_registry_state.h"

#include <QComboBox>
#include <QFile>

#include <sys/wait.h>
#include <unistd.h>

namespace veltra::testing {
namespace {

// Pins the file down byte by byte. It is a row of five-column fields: the count first, then one
// code to a field, as in "1    120  ". Adding to an existing file writes the count with a leading
// blank (" 2   "), while the first entry and a removal write it without one, and the expected
// bytes keep that difference.
class OpenEntriesFile : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The file is kept on this platform value. With "1", used in a test further down, neither
        // the adding nor the check touches it.
        stationSettings().g_platform = QStringLiteral("0");
        sessionState().path_enter_file = path();
    }
    QString path() const { return folders.program() + QStringLiteral("veltra_enter.Z2U"); }
    QByteArray bytes() const { return readFileBytes(path()); }
    // The functions take no code of their own but read curr_knisa from the session state, so it is
    // set before the call.
    void add(const char* code) {
        sessionState().curr_knisa = QString::fromLatin1(code);
        add_enter_to_file();
    }
};

TEST_F(OpenEntriesFile, AddingWritesTheCountAndTheCodeAndRemovingTheLastDeletesTheFile) {
    add("120");
    EXPECT_EQ(bytes(), QByteArray("1    120  "));
    add("");
    EXPECT_EQ(bytes(), QByteArray(" 2   120  000  ")) << "a blank code is the menu";
    add("7");
    EXPECT_EQ(bytes(), QByteArray(" 3   120  000  7    "));

    sessionState().curr_knisa = QStringLiteral("000");
    del_enter_from_file();
    // A removal closes the gap and fills the freed field with blanks instead of shortening the
    // file: it stays at twenty bytes, five for the count, ten for the two codes and five blank.
    EXPECT_EQ(bytes(), QByteArray("2    120  7         "));
    sessionState().curr_knisa = QStringLiteral("999");
    del_enter_from_file();
    EXPECT_EQ(bytes(), QByteArray("2    120  7         ")) << "a code not listed";
    add("120");
    // The new record goes to the place after the last counted one, over the blank field, so the
    // file does not grow. The same code may be listed twice.
    EXPECT_EQ(bytes(), QByteArray(" 3   120  7    120  "));
    // One removal takes out one record, so of the two 120 entries one is left after this loop.
    for (const char* code : {"120", "7"}) {
        sessionState().curr_knisa = QString::fromLatin1(code);
        del_enter_from_file();
    }
    EXPECT_EQ(bytes(), QByteArray("1    120            "));
    sessionState().curr_knisa = QStringLiteral("120");
    // With the last record gone the file itself is deleted, not written with a count of nought.
    del_enter_from_file();
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(OpenEntriesFile, ADamagedCountIsWrittenDownAndTheFileRebuiltFromItsRecords) {
    // Each file holds fifteen bytes, the count and two records, so only a count of 2 is right. The
    // others are negative, far too large, written with an exponent, or simply not what the length
    // allows, like 9.
    const struct {
        const char* file;
        bool damaged;
    } cases[] = {
        {"2    120  7    ", false}, {"-5   120  7    ", true}, {"9e99 120  7    ", true},
        {"1e9  120  7    ", true},  {"-1   120  7    ", true}, {"9    120  7    ", true},
    };
    for (const auto& c : cases) {
        // The log is removed for each case, so its presence afterwards belongs to this case alone.
        QFile::remove(foundationState().path_err_log);
        writeFileBytes(path(), c.file);
        add("55");
        // The count comes from the file's length: 15 / 5 - 1 = 2 records, and with the added one
        // 3. Sound and damaged files must end up with the same bytes.
        EXPECT_EQ(bytes(), QByteArray(" 3   120  7    55   ")) << c.file;
        EXPECT_EQ(QFile::exists(foundationState().path_err_log), c.damaged) << c.file;
    }
    // A damaged count is no index for a removal either.
    writeFileBytes(path(), "-5   120  7    ");
    sessionState().curr_knisa = QStringLiteral("7");
    del_enter_from_file();
    // Two records are found from the length, 7 is taken out and its field blanked, which leaves a
    // count of 1.
    EXPECT_EQ(bytes(), QByteArray("1    120       "));
}

TEST_F(OpenEntriesFile, RunningAListedEntryAsksFirstAndTheMenuIsNotAsked) {
    add("120");
    add("000");
    // The cases run in order on one file, and each starts from what the one before left. No
    // refuses the run and keeps the file; Yes takes the listed code out and lets it run. A blank
    // code means the menu's 000, which is taken out without a question, leaving no bytes. A code
    // that is not listed runs without a question too.
    const struct {
        const char* code;
        int answer;
        bool runs;
        const char* after;
        int questions;
    } cases[] = {
        {"120", msgbox::No, false, " 2   120  000  ", 1},
        {"120", msgbox::Yes, true, "1    000       ", 1},
        {"", msgbox::Yes, true, "", 0},
        {"55", msgbox::Yes, true, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        boxes.clear();
        // Replaced in every round, since it refers to that round's case.
        answer = [&](const msgbox::Request&) { return c.answer; };
        sessionState().curr_knisa = QString::fromLatin1(c.code);
        EXPECT_EQ(check_exist_enter(), c.runs);
        EXPECT_EQ(bytes(), QByteArray(c.after));
        ASSERT_EQ(boxes.size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(boxes[0].text, QStringLiteral("האם להפעיל כניסה זו בשנית ?  "));
            EXPECT_EQ(msgbox::buttonSet(boxes[0].style), int(msgbox::YesNo));
            EXPECT_EQ(msgbox::iconOf(boxes[0].style), int(msgbox::Question));
        }
    }
    EXPECT_TRUE(QFile::exists(path())) << "the check makes a missing file";
}

TEST_F(OpenEntriesFile, AnotherPlatformKeepsNoFile) {
    stationSettings().g_platform = QStringLiteral("1");
    add("120");
    EXPECT_FALSE(QFile::exists(path()));
    // Where no file is kept there is nothing to ask about, so an entry may always run.
    EXPECT_TRUE(check_exist_enter());
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(OpenEntriesFile, TwoProcessesAddingAtOnceLoseNothing) {
    constexpr int kEach = 40;
    // The file exists before the fork, so both children change a file that is already there.
    add("1");
    pid_t children[2] = {};
    for (int child = 0; child < 2; ++child) {
        // A child starts with a copy of the session state, the file's path included, so both work
        // on the same file while each has its own current code, 2 or 3.
        children[child] = fork();
        ASSERT_GE(children[child], 0);
        if (children[child] == 0) {
            // A second client process of the station.
            sessionState().curr_knisa = QString::number(child + 2);
            for (int i = 0; i < kEach; ++i)
                add_enter_to_file();
            // _exit ends the child on the spot. An ordinary return would carry on with the test
            // framework in the child and run the fixture's TearDown a second time.
            _exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const QString text = QString::fromLatin1(bytes());
    // A length that is no multiple of five would mean a torn record, and the reading below would
    // be out of step.
    ASSERT_EQ(text.size() % 5, 0);
    // Forty from each child and the one added before the fork make 81. A lost update would show in
    // this count or in the counts by code below.
    EXPECT_EQ(text.left(5).trimmed().toInt(), 2 * kEach + 1);
    QMap<QString, int> codes;
    for (int at = 5; at < text.size(); at += 5)
        ++codes[text.mid(at, 5).trimmed()];
    EXPECT_EQ(codes, (QMap<QString, int>{{"1", 1}, {"2", kEach}, {"3", kEach}}));
    EXPECT_FALSE(QFile::exists(path() + QStringLiteral(".lock"))) << "every lock was given back";
}

// Covers the box and the file together: entries are added through the module's functions, the box
// is compared as a list of lines, and the box is emptied before a read so that what it shows can
// only come from the file.
class RecentEntries : public ShellTest {
protected:
    QComboBox* box = nullptr;

    void SetUp() override {
        ShellTest::SetUp();
        sessionState().path_knisot_file = path();
        box = Tree::load().combo_knisot;
    }
    QString path() const { return folders.program() + QStringLiteral("veltra_knisot.Z2U"); }
    // Puts an item's stored number in front of its text, as in "120=120 ...", so one comparison
    // covers both.
    QStringList items() const {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << QStringLiteral("%1=%2").arg(box->itemData(i).toInt()).arg(box->itemText(i));
        return texts;
    }
    // Builds the line the box is expected to show: the code padded to ten columns, five blanks,
    // then the description, which therefore starts at column 15, counted from nought.
    static QString item(int code, const QString& description) {
        return QStringLiteral("%1=").arg(code) + QString::number(code).leftJustified(10) + QString(5, ' ') + description;
    }
};

TEST_F(RecentEntries, TheNewestComesFirstAMovedEntryIsNotRepeatedAndTheTwentyFirstPushesOut) {
    add_item_to_combo(QStringLiteral("הזמנות"), QStringLiteral("120"));
    add_item_to_combo(QStringLiteral("מלאי"), QStringLiteral("130"));
    add_item_to_combo(QStringLiteral("קופה"), QStringLiteral("140"));
    EXPECT_EQ(items(), (QStringList{item(140, "קופה"), item(130, "מלאי"), item(120, "הזמנות")}));
    add_item_to_combo(QStringLiteral("מלאי"), QStringLiteral("130"));
    EXPECT_EQ(items(), (QStringList{item(130, "מלאי"), item(140, "קופה"), item(120, "הזמנות")}));
    // The code is already at the top, so the call changes nothing, not even the description.
    add_item_to_combo(QStringLiteral("אחר"), QStringLiteral("130"));
    EXPECT_EQ(items()[0], item(130, "מלאי")) << "the newest stays as it is";
    add_item_to_combo(QStringLiteral("שם"), QStringLiteral("abc"));
    EXPECT_EQ(box->count(), 3) << "a code that is no number is not kept";

    // The three entries above and these seventeen fill the box to exactly twenty, so nothing is
    // pushed out yet. The order below them is 130, 140, 120, and the next new code therefore drops
    // 120 and leaves 140 last.
    for (int code = 1; code <= 17; ++code)
        add_item_to_combo(QStringLiteral("כניסה %1").arg(code), QString::number(code));
    ASSERT_EQ(box->count(), 20);
    EXPECT_EQ(items().last(), item(120, "הזמנות"));
    add_item_to_combo(QStringLiteral("חדש"), QStringLiteral("500"));
    EXPECT_EQ(box->count(), 20);
    EXPECT_EQ(items().first(), item(500, "חדש"));
    EXPECT_EQ(items().last(), item(140, "קופה")) << "the oldest went";
}

TEST_F(RecentEntries, TheFileHoldsThirtyColumnRecordsAndReadsBackAsTheBoxShowedIt) {
    const QString twenty = QStringLiteral("abc def ghi 12345678");
    ASSERT_EQ(twenty.size(), 20);
    add_item_to_combo(twenty, QStringLiteral("7"));
    add_item_to_combo(QStringLiteral("שורה ארוכה מעשרים תווים"), QStringLiteral("120"));
    // Brings 7 back to the top, so the text is also checked after a move within the box.
    add_item_to_combo(twenty, QStringLiteral("7"));
    const QStringList shown = items();
    // Sixteen is the equals sign, the ten columns of the code and the five blanks.
    EXPECT_EQ(shown[0].mid(shown[0].indexOf('=') + 16).size(), 20) << "twenty characters stay twenty";
    write_knisot_to_file();
    // A record is ten columns of code and twenty of description; the five blanks between them are
    // not stored. The long description has 23 characters, so its last three are cut off.
    EXPECT_EQ(readFileBytes(path()),
              codepage::encode(QStringLiteral("7         ") + shown[0].mid(shown[0].indexOf('=') + 16).leftJustified(20) +
                               QStringLiteral("120       ") + QStringLiteral("שורה ארוכה מעשרים תו")));
    box->clear();
    read_from_file_knisot();
    EXPECT_EQ(items()[0], shown[0]);
    EXPECT_EQ(items()[1], item(120, "שורה ארוכה מעשרים תו"));
    // The box is read again unchanged: nothing turns on the way.
    write_knisot_to_file();
    box->clear();
    read_from_file_knisot();
    EXPECT_EQ(items()[0], shown[0]);
}

TEST_F(RecentEntries, AMissingFileIsMadeEmptyAndTheBoxStaysEmpty) {
    QFile::remove(path());
    box->clear();
    // Reading must also cope with a first start. It makes the missing file with no bytes in it and
    // shows no message.
    read_from_file_knisot();
    EXPECT_EQ(box->count(), 0);
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_EQ(QFile(path()).size(), 0);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(RecentEntries, TheNewestOrOldestOrAnyPositionIsRemoved) {
    for (const char* code : {"1", "2", "3", "4"})
        add_item_to_combo(QStringLiteral("x"), QString::fromLatin1(code));
    dell_first_or_last_knisa(QStringLiteral("last"));
    dell_first_or_last_knisa(QStringLiteral("first"));
    EXPECT_EQ(items(), (QStringList{item(3, "x"), item(2, "x")}));
    // A number is a position and not a code. The box holds 3 and 2, so position 1 takes out the
    // entry with code 2.
    dell_first_or_last_knisa(QStringLiteral("1"));
    EXPECT_EQ(items(), (QStringList{item(3, "x")}));
    EXPECT_EQ(check_exist_knisa(QStringLiteral("3")), 0);
    // The answer is the position in the box. Codes are compared by their number, so "003" finds 3;
    // -1 means not found.
    EXPECT_EQ(check_exist_knisa(QStringLiteral("003")), 0);
    EXPECT_EQ(check_exist_knisa(QStringLiteral("2")), -1);
}

// The file keeps each code as its item shows it, so a code with leading
// zeros still names its node after a restart; other codes keep the bytes
// they always had.
TEST_F(RecentEntries, ACodeIsKeptAsShownLeadingZerosIncluded) {
    // The text keeps the leading zeros while the item's number loses them: "00131" is stored as
    // written and has 131 as its data. The ten-digit code fills its field to the last column, with
    // no blank before the description.
    const struct {
        const char* code;
        const char* record;
        int data;
    } cases[] = {
        {"00131", "00131     ", 131},
        {"131", "131       ", 131},
        {"0000000007", "0000000007", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        box->clear();
        add_item_to_combo(QStringLiteral("דוח"), QString::fromLatin1(c.code));
        write_knisot_to_file();
        EXPECT_EQ(readFileBytes(path()), codepage::encode(QString::fromLatin1(c.record) + QStringLiteral("דוח").leftJustified(20)));
        box->clear();
        read_from_file_knisot();
        ASSERT_EQ(box->count(), 1);
        EXPECT_EQ(box->itemText(0).left(10), QString::fromLatin1(c.record)) << "read back as it was shown";
        EXPECT_EQ(box->itemData(0).toInt(), c.data);
    }
}

} // namespace
} // namespace veltra::testing
