/*
 * Exercises the helper library's general and mouse classes, first directly through the fixture's
 * object and at the end through the object factory. A member that fails does not throw to its
 * caller: it shows a message box and returns a plain value, so tests read the recorded boxes to
 * tell a failure from a result. Message texts, the document opener, the sleeper and the input
 * locks are held outside the objects under test. A test that replaces one of them must put it
 * back, or a later test would meet it.
 */
#include "z2u_test_support.h"

#include "folders/folders.h"
#include "input_lock/input_lock.h"
#include "keyboard/keyboard_layout.h"
#include "object_factory/object_factory.h"
#include "office/desktop_opener.h"
#include "vb/vb_clock.h"
#include "vb/vb_values.h"
#include "z2u_func/Veltra_z2u_func.h"
#include "z2u_func/c_mouse.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>

#include <new>

using namespace veltra;
using namespace veltra::z2u::testing;
using veltra::z2u::c_general;
using veltra::z2u::c_mouse;

namespace {

class SmallMembers : public HelperTest {};

TEST_F(SmallMembers, Lexicon) {
    // The result is the difference of the codes at the first place where the texts differ: "a" and
    // "c" give 97 - 99 = -2. Where one text simply ends first the result is -1 or 1, whatever the
    // next character is. The code page case gives 224 - 97 = 127.
    const struct {
        QString a, b;
        int16_t result;
    } cases[] = {
        {"ab", "abc", -1}, {"abc", "ab", 1}, {"ab", "ab", 0}, {"abd", "abc", 1}, {"", "", 0},
        {"a", "c", -2},    {"", "a", -1},
        {cp("\xE0"), "a", 0xE0 - 'a'}, // codes of the code page, not of Unicode
        {cp("\xFA"), cp("\xE0"), 26},
    };
    for (const auto& c : cases)
        EXPECT_EQ(general.lexicon(c.a, c.b), c.result) << c.a.toStdString() << " / " << c.b.toStdString();
}

TEST_F(SmallMembers, KindOfDeliveryAddress) {
    // Digits with spaces, commas and hyphens make a fax number. One letter is enough for e-mail,
    // with or without "@", as "03-123x" shows, and a blank address has no kind.
    const struct {
        QString address, kind;
    } cases[] = {
        {"03-1234567, 04-7654321", "FAX"}, {"123 456", "FAX"}, {"abc", "EMAIL"},
        {"a@b.co.il", "EMAIL"},            {"03-123x", "EMAIL"}, {"   ", ""}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(general.get_kind_send_to(c.address), c.kind) << c.address.toStdString();
}

TEST_F(SmallMembers, ConcatAndReplaceChangeTheCallersText) {
    QString dest = "ab";
    // The space is added after the new text, not between the two parts.
    general.Concat(dest, "cd");
    EXPECT_EQ(dest, "abcd ");

    // Works on single characters: of the replacement "xy" just the "x" is used, and a search text
    // of two characters matches nothing. An empty search or replacement leaves the text alone, so
    // this cannot be used to delete characters. Letter case counts.
    const struct {
        QString text, a, b, result;
    } cases[] = {
        {"a-b-c", "-", "+", "a+b+c"}, {"a-b-c", "-", "xy", "axbxc"}, {"a-b-c", "-b", "+", "a-b-c"},
        {"a-b-c", "-", "", "a-b-c"},  {"aAa", "a", "b", "bAb"},      {"abc", "", "x", "abc"},
    };
    for (const auto& c : cases) {
        // A copy, because the member changes its argument in place as well as returning the
        // result.
        QString text = c.text;
        EXPECT_EQ(general.str_replce_chars(text, c.a, c.b), c.result);
        EXPECT_EQ(text, c.result);
    }
}

TEST_F(SmallMembers, TemporaryPathHasOneSeparatorBeforeTheName) {
    veltra::testing::ScratchFolders scratch;
    // The same folder with one separator at its end, with two and with none; each must give the
    // same path.
    for (const QString& folder : {scratch.temp(), scratch.temp() + "/", scratch.temp().chopped(1)}) {
        folders::setPrivateTempFolder(folder);
        const QString path = general.get_windows_temporary_path("x.txt");
        EXPECT_EQ(path, QDir::cleanPath(scratch.temp()) + "/x.txt") << folder.toStdString();
        // An empty name gives the folder itself, still with its separator.
        EXPECT_EQ(general.get_windows_temporary_path(""), QDir::cleanPath(scratch.temp()) + "/");
    }
}

TEST_F(SmallMembers, SystemFacts) {
    EXPECT_EQ(general.get_sys_shell_interface(), 2);
    EXPECT_EQ(general.GetMachineUserName(), folders::userName());
    EXPECT_FALSE(general.GetMachineUserName().isEmpty());
    const QString system = general.get_system_path();
    EXPECT_FALSE(system.isEmpty());
    // Unlike the temporary path, the system path comes without a separator at its end, so a caller
    // has to add one before a name.
    EXPECT_FALSE(system.endsWith('/'));
}

TEST_F(SmallMembers, HostConstantsTable) {
    // Colours hold blue in the high byte, then green, then red: vbBlue is 255 * 65536 = 16711680
    // and vbRed is 255. The negative regular_col is 0x80000005 read as a signed 32-bit number. An
    // unknown word gives 0, the same as vbBlack, so the result alone does not tell them apart.
    const struct {
        const char* word;
        int32_t value;
    } table[] = {
        {"ENTER", 13}, {"", 0}, {"END", 35}, {"UP", 38}, {"DOWN", 40}, {"LEFT", 37}, {"Right", 39},
        {"PAGEUP", 33}, {"PAGEDOWN", 34}, {"FIND", 119}, {"ALT", 4}, {"0", 48}, {"5", 53}, {"7", 55},
        {"9", 57}, {"vbBlack", 0}, {"vbBlue_dark", 8388608}, {"special_chk", 8421376},
        {"vbgray", 12632256}, {"vbBlue", 16711680}, {"vbGreen", 65280}, {"vbCyan", 16776960},
        {"vbRed", 255}, {"vbMagenta", 16711935}, {"vbYellow", 65535}, {"selected_col", 65535},
        {"vbWhite", 16777215}, {"key_col", 12648447}, {"locked_col", 15920614},
        {"criteria_color", 15920614}, {"enabled_col", 14737632}, {"regular_col", -2147483643},
        {"locked_row", 8421504}, {"kot_color", 15716540}, {"frm_rahav_color", 15595001},
        {"frm_zar_color", 12500670}, {"gray_font", 10921898}, {"selected_item", 393456},
        {"flex_back", 12632256},
        // Compared whole and with letter case.
        {"RIGHT", 0}, {"right", 0}, {"Enter", 0}, {"ENTER ", 0}, {"10", 0}, {"vbred", 0},
    };
    for (const auto& t : table)
        EXPECT_EQ(general.convert_constants(QString(t.word)), t.value) << t.word;
    // An empty variant counts as an unknown word and shows no box, unlike the number tried below.
    EXPECT_EQ(general.convert_constants(QVariant()), 0);
    EXPECT_TRUE(boxes.isEmpty());
    // A value that is not a word cannot be compared with the words.
    EXPECT_EQ(general.convert_constants(7), 0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains("convert_constants"));
}

class ErrorBox : public HelperTest {
protected:
    // Must stay declared before doc, whose initial value is built from it.
    veltra::testing::ScratchFolders scratch;
    QString doc = scratch.path("doc.txt");
    void SetUp() override {
        HelperTest::SetUp();
        // The file has to exist for the opener's error to be reached, since open_doc answers 2 for
        // a missing file.
        veltra::testing::writeFileBytes(doc, "x");
    }
    // An opener left in place would go on throwing, or use a finished test's locals.
    void TearDown() override { desktop::setOpener({}); }
    template <class E>
    void openFailsWith(E error) {
        // The error is thrown with its own type, so both the language's errors and std::bad_alloc
        // can be tried. The return type is spelled out because a body that just throws would give
        // void.
        desktop::setOpener([error](const QUrl&) -> bool { throw error; });
    }
};

TEST_F(ErrorBox, TemplateTakesNumberAndProcedure) {
    // $1 becomes the error number and $5 the procedure, so a type mismatch, number 13, in open_doc
    // reads "E13open_doc".
    general.VeltraZ2uFuncErrString("E$1$5");
    openFailsWith(vb::VbError(vb::TypeMismatch));
    EXPECT_EQ(general.open_doc(doc), 0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, "E13open_doc");
    EXPECT_EQ(boxes[0].title, "Veltra_z2u_func");
    EXPECT_EQ(boxes[0].style, int(msgbox::Critical));

    general.RightToLeftValue(true);
    general.open_doc(doc);
    ASSERT_EQ(boxes.size(), 2);
    // The right-to-left setting adds 1572864, or 0x180000: two further style bits on top of the
    // Critical style.
    EXPECT_EQ(boxes[1].style, msgbox::Critical + 1572864);
}

TEST_F(ErrorBox, BuiltInTemplateAndItsSixPlaceholders) {
    openFailsWith(vb::VbError(vb::TypeMismatch));
    general.open_doc(doc);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8("מספר השגיאה: 13 \r\n תאור השגיאה: Type mismatch \r\n "
                                               "השגיאה ארעה בפרוצדורה: open_doc dll--> veltra_z2u_func"));
    general.VeltraZ2uFuncErrString("   "); // blank: the built-in template still
    general.open_doc(doc);
    EXPECT_EQ(boxes[1].text, boxes[0].text);
    // The placeholders in turn: $6 the library, $3 the description, $2 a line break, $5 the
    // procedure, $1 the number. A repeated one is filled each time, and $7, which is not a
    // placeholder, stays as written.
    general.VeltraZ2uFuncErrString("[$6|$3|$2|$5$5|$1$7]");
    general.open_doc(doc);
    EXPECT_EQ(boxes[2].text, "[dll--> veltra_z2u_func|Type mismatch|\r\n|open_docopen_doc|13$7]");
}

TEST_F(ErrorBox, OutOfMemoryShowsTheOutOfResourcesText) {
    general.VeltraZ2uFuncErrString("$1:$3");
    // An allocation failure is reported as number 7, the language's own out-of-memory error. For
    // that number $3 takes the out-of-resources text, even when the error brings a description, as
    // the third call shows.
    openFailsWith(std::bad_alloc());
    general.open_doc(doc);
    general.ErrorStrString("close a program");
    general.open_doc(doc);
    openFailsWith(vb::VbError(vb::OutOfMemory, "Out of memory"));
    general.open_doc(doc);
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8("7:אין די משאבים במערכת, יש לסגור יישום אחד לפחות ....."));
    EXPECT_EQ(boxes[1].text, "7:close a program");
    EXPECT_EQ(boxes[2].text, "7:close a program");
}

TEST_F(ErrorBox, OpenDocAnswersTheShellsCodes) {
    QList<QUrl> opened;
    desktop::setOpener([&](const QUrl& url) {
        opened.append(url);
        return true;
    });
    // The codes follow the system shell's convention: above 32 means opened, and 2 means the file
    // was not found. Neither shows a box; an error thrown by the opener shows one and gives 0.
    EXPECT_GT(general.open_doc(doc), 32);
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(doc)});
    EXPECT_EQ(general.open_doc(scratch.path("missing.pdf")), 2);
    EXPECT_TRUE(boxes.isEmpty());
}

class InputMembers : public HelperTest {
protected:
    // A failed check may leave a test early with input still locked, which would block the tests
    // after it.
    void TearDown() override { general.unlocked_mouse_and_key_board(); }
};

TEST_F(InputMembers, LockMembersStopAndRestoreInput) {
    QLineEdit edit;
    edit.show();
    general.unlocked_mouse(); // nothing to remove: nothing happens
    general.locked_key_board();
    general.locked_key_board(); // the first lock is kept, not lost
    QTest::keyClicks(&edit, "ab");
    EXPECT_EQ(edit.text(), "");
    // One unlock ends both locks, as they are not counted.
    general.unlocked_key_board();
    QTest::keyClicks(&edit, "cd");
    // Keys typed under the lock are dropped, not kept for later: the text is "cd", not "abcd".
    EXPECT_EQ(edit.text(), "cd");

    general.locked_mouse_and_key_board();
    EXPECT_TRUE(input_lock::isLocked(input_lock::Kind::Keyboard));
    EXPECT_TRUE(input_lock::isLocked(input_lock::Kind::Mouse));
    general.unlocked_mouse_and_key_board();
    EXPECT_FALSE(input_lock::isLocked(input_lock::Kind::Keyboard));
    EXPECT_FALSE(input_lock::isLocked(input_lock::Kind::Mouse));

    // The two kinds are independent, so locking the mouse alone leaves the keyboard free.
    general.locked_mouse();
    EXPECT_TRUE(input_lock::isLocked(input_lock::Kind::Mouse));
    EXPECT_FALSE(input_lock::isLocked(input_lock::Kind::Keyboard));
    general.unlocked_mouse();
    EXPECT_FALSE(input_lock::isLocked(input_lock::Kind::Mouse));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(InputMembers, KeyboardLayoutFollowsTheFieldType) {
    // A text holding a number counts as that number, so "502" acts like 502, and a text that is no
    // number gives the English layout. Not every unusual number does: 999 gives Hebrew.
    const struct {
        QVariant type;
        uint32_t layout;
    } cases[] = {
        {502, keyboard::kHebrewLayout},  {141, keyboard::kHebrewLayout}, {128, keyboard::kHebrewLayout},
        {14, keyboard::kHebrewLayout},   {999, keyboard::kHebrewLayout}, {501, keyboard::kHebrewLayout},
        {384, keyboard::kHebrewLayout},  {504, keyboard::kHebrewLayout},
        {QString("502"), keyboard::kHebrewLayout},
        {1, keyboard::kEnglishLayout},   {5, keyboard::kEnglishLayout},  {7, keyboard::kEnglishLayout},
        {261, keyboard::kEnglishLayout}, {0, keyboard::kEnglishLayout},
        {QString(""), keyboard::kEnglishLayout}, {QString("heb"), keyboard::kEnglishLayout},
    };
    for (const auto& c : cases) {
        // Start from the other layout, so each case shows a switch.
        keyboard::activateLayout(c.layout == keyboard::kHebrewLayout ? keyboard::kEnglishLayout
                                                                     : keyboard::kHebrewLayout);
        general.press_alt_shift(c.type);
        EXPECT_EQ(keyboard::activeLayout(), c.layout) << c.type.toString().toStdString();
    }
}

TEST_F(InputMembers, PressKeysTogglesTheLockKey) {
    const bool before = keyboard::isToggled(keyboard::kNumLock);
    general.press_keys(0x90);
    EXPECT_NE(keyboard::isToggled(keyboard::kNumLock), before);
    // The second press puts the lock key back as the test found it.
    general.press_keys(0x90);
    EXPECT_EQ(keyboard::isToggled(keyboard::kNumLock), before);
}

TEST_F(InputMembers, DelaySleepsWithoutRunningOtherHandlers) {
    bool ran = false;
    // A zero timer would fire as soon as an event loop ran, so it shows whether Delay handles
    // events while it waits.
    QTimer::singleShot(0, [&] { ran = true; });
    QElapsedTimer clock;
    clock.start();
    general.Delay(0.12f);
    // 0.12 seconds are 120 milliseconds; the bound of 115 leaves room for the clock's coarseness.
    EXPECT_GE(clock.elapsed(), 115);
    EXPECT_FALSE(ran); // nothing ran inside the wait
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);

    // How long each Delay asks the system to sleep.
    QList<int> slept;
    // From here no real time passes: the sleeper just notes the milliseconds asked for.
    vb::setSleeper([&](int ms) { slept.append(ms); });
    general.Delay(-1.0f); // no endless wait
    // 0.4 of a millisecond rounds to 0, and no sleep is asked for.
    general.Delay(0.0004f);
    general.Delay(0.25f);
    EXPECT_EQ(slept, QList<int>{250}) << "no sleep for a negative or a rounded-away wait";
    EXPECT_TRUE(boxes.isEmpty());
    // 3,000,000 seconds are 3,000,000,000 milliseconds, above the 32-bit limit of 2,147,483,647,
    // so Delay shows an error box and does not sleep.
    general.Delay(3e6f); // beyond a 32-bit count of milliseconds
    // The sleeper writes to a local list and must be gone before the test ends.
    vb::setSleeper({});
    EXPECT_EQ(slept, QList<int>{250});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains("Delay"));
}

TEST(HelperLibrary, ClassesAreCreatedByTheirIdentifiers) {
    register_Veltra_z2u_func();
    EXPECT_TRUE(ObjectFactory::canCreate("Veltra_z2u_func.c_general"));
    EXPECT_TRUE(ObjectFactory::canCreate("Veltra_z2u_func.c_mouse"));
    EXPECT_FALSE(ObjectFactory::canCreate("Veltra_z2u_func.c_other"));
    // The identifier must name both library and class; the library alone creates nothing.
    EXPECT_FALSE(ObjectFactory::canCreate("Veltra_z2u_func"));
    // An unknown class gives null rather than an error, so callers have to check.
    EXPECT_EQ(ObjectFactory::create("Veltra_z2u_func.c_other"), nullptr);

    // The caller owns the object the factory makes.
    std::unique_ptr<c_general> general(ObjectFactory::createAs<c_general>("Veltra_z2u_func.c_general"));
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->convert_constants(QString("ENTER")), 13);
    EXPECT_EQ(general->FixTeur(QString("abc")), "cba");
    EXPECT_EQ(general->edit_sql_data("a*", 0, "COL", 1), " LIKE 'a%'");
    EXPECT_EQ(general->lexicon("ab", "abc"), -1);

    // The message texts belong to the library: set through one object, they
    // hold for another.
    std::unique_ptr<c_general> other(ObjectFactory::createAs<c_general>("Veltra_z2u_func.c_general"));
    general->DateErrString("bad date");
    QString message;
    EXPECT_FALSE(other->checkDateWithOutMessage("xx", message));
    EXPECT_EQ(message, "bad date");
    // The text would otherwise stay set for objects made by later tests.
    general->DateErrString(QString());

    // Letter case in an identifier does not matter.
    std::unique_ptr<c_mouse> mouse(ObjectFactory::createAs<c_mouse>("veltra_z2u_func.C_MOUSE"));
    ASSERT_NE(mouse, nullptr);
    QCursor::setPos(123, 45);
    EXPECT_EQ(mouse->getX(), QCursor::pos().x());
    EXPECT_EQ(mouse->getY(), QCursor::pos().y());
    // Reading the position through the object must leave the pointer where it was put.
    EXPECT_EQ(QCursor::pos(), QPoint(123, 45));
}

} // namespace
