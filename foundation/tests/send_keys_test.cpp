#include "BufferModule.h"
#include "SendInputModule.h"
#include "foundation_test_support.h"
#include "keyboard/keyboard_layout.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace veltra;
using namespace veltra::testing;
using keyboard::KeyboardInput;

namespace {

// A record as a short word: the key (or U+ and the character's code), an
// arrow for down or up, "e" for the extended flag.
QString word(const KeyboardInput& r) {
    QString w = r.dwFlags & keyboard::kUnicode ? QStringLiteral("U+%1").arg(r.wScan, 4, 16, QLatin1Char('0'))
                                               : QString::number(r.wVk);
    w += r.dwFlags & keyboard::kKeyUp ? QStringLiteral("^") : QStringLiteral("v");
    if (r.dwFlags & keyboard::kExtendedKey)
        w += QLatin1Char('e');
    return w;
}

QString words(const std::vector<KeyboardInput>& records) {
    QStringList out;
    for (const KeyboardInput& r : records)
        out << word(r);
    return out.join(QLatin1Char(' '));
}

constexpr uint32_t kEnglish = keyboard::kEnglishLayout;
constexpr uint32_t kHebrew = keyboard::kHebrewLayout;

TEST(SendKeysInput, KeyStringsBecomeKeyStrokeRecords) {
    const struct {
        const char* keys;
        uint32_t layout;
        bool caps;
        const char* records;
    } cases[] = {
        {"abc", kEnglish, false, "65v 65^ 66v 66^ 67v 67^"},
        {"A", kEnglish, false, "16v 65v 65^ 16^"},
        {"A", kEnglish, true, "65v 65^"},
        {"a", kEnglish, true, "16v 65v 65^ 16^"},
        {"+a", kEnglish, false, "16v 65v 65^ 16^"},
        {"+A", kEnglish, false, "16v 65v 65^ 16^"}, // Shift is not pressed twice
        {"^(c)", kEnglish, false, "17v 67v 67^ 17^"},
        {"+(ab)", kEnglish, false, "16v 65v 65^ 66v 66^ 16^"},
        {"^+s", kEnglish, false, "17v 16v 83v 83^ 16^ 17^"},
        {"%{F4}", kEnglish, false, "18v 115v 115^ 18^"},
        {"~", kEnglish, false, "13v 13^"},
        {"{TAB 3}", kEnglish, false, "9v 9^ 9v 9^ 9v 9^"},
        {"{tab}", kEnglish, false, "9v 9^"},
        {"{a 0}", kEnglish, false, "65v 65^"},
        {"{BS 2.6}", kEnglish, false, "8v 8^ 8v 8^ 8v 8^"},
        {"{LEFT}", kEnglish, false, "37ve 37^"},
        {"{enter}{esc}", kEnglish, false, "13v 13^ 27v 27^"},
        {"{+}", kEnglish, false, "16v 187v 187^ 16^"},
        {"{}}", kEnglish, false, "16v 221v 221^ 16^"},
        {"{(}", kEnglish, false, "16v 57v 57^ 16^"},
        {"{A}", kEnglish, true, "16v 65v 65^ 16^"}, // no Caps Lock correction in braces
        {"{F16}", kEnglish, false, "127v 127^"},
        {"{א}", kEnglish, false, "16v 17v 18v 255v 255^ 17^ 18^ 16^"}, // no key: 255 with all shifts
        {"{א}", kHebrew, false, "84v 84^"},
        {"ש", kEnglish, false, "U+05e9v U+05e9^"},
        {"ש", kHebrew, false, "U+05e9v U+05e9^"},
        {"a", kHebrew, false, "U+0061v U+0061^"}, // the Hebrew layout types no small Latin letters
        {"/", kHebrew, false, "81v 81^"},
        {"é", kEnglish, false, "U+00e9v U+00e9^"},
        {"{ab", kEnglish, false, "65v 65^ 66v 66^"},
        {"(ab", kEnglish, false, "65v 65^ 66v 66^"},
        {"()", kEnglish, false, "16v 48v 48^ 16^"}, // the closing parenthesis is typed
        {"a+", kEnglish, false, "65v 65^ 16v 16^"},
        {"", kEnglish, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(words(BuildKeyStrokes(QString::fromUtf8(c.keys), {c.layout, c.caps})),
                  QString::fromLatin1(c.records))
            << c.keys << " caps " << c.caps;
}

TEST(SendKeysInput, RecordsCarryTheirScanCodesAndGrowPastTheFirstList) {
    const std::vector<KeyboardInput> a = BuildKeyStrokes(QStringLiteral("a{LEFT}"), {kEnglish, false});
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].wScan, 0); // down: no scan code
    EXPECT_EQ(a[1].wScan, 0x1E);
    EXPECT_EQ(a[1].dwFlags, keyboard::kKeyUp); // the up record has the key-up flag alone
    EXPECT_EQ(a[3].wScan, 0x4B);
    EXPECT_EQ(a[3].dwFlags, keyboard::kKeyUp);
    for (const KeyboardInput& r : a) {
        EXPECT_EQ(r.type, 1u);
        EXPECT_EQ(r.time, 0u);
    }
    const QString longText(300, QLatin1Char('x'));
    EXPECT_EQ(BuildKeyStrokes(longText, {kEnglish, false}).size(), 600u);
}

// A shown window whose line edit has the focus.
class KeysTyped : public FoundationTest {
protected:
    QWidget window;
    QLineEdit* edit = new QLineEdit;

    void SetUp() override {
        FoundationTest::SetUp();
        (new QVBoxLayout(&window))->addWidget(edit);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
    }
};

TEST_F(KeysTyped, AStringSentToTheFocusedLineEditIsReadBack) {
    QSignalSpy entered(edit, &QLineEdit::returnPressed);
    SendKeysInput(QString::fromUtf8("ab+c{LEFT}{BS}x שלום~"));
    EXPECT_EQ(edit->text(), ""); // typed once the event loop runs, as the system types
    // The Enter comes last.
    ASSERT_TRUE(QTest::qWaitFor([&] { return entered.count() > 0; }, 5000));
    EXPECT_EQ(edit->text(), QString::fromUtf8("ax שלוםC")); // typed where the left arrow put the caret
    EXPECT_EQ(entered.count(), 1);
}

TEST_F(KeysTyped, ALoneLeftArrowGoesOnlyWithItsSetting) {
    edit->setText("ab");
    SendKeysInput(QStringLiteral("{left}"));
    SendKeysInput(QStringLiteral("x"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->text() == "abx"; }, 5000)) << edit->text().toStdString();
    SendKeysInput(QStringLiteral("{LEFT}y")); // not alone, not in this spelling: sent
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->text() == "abyx"; }, 5000)) << edit->text().toStdString();
    stationSettings().sw_send_left_key_option = true;
    SendKeysInput(QStringLiteral("{left}"));
    SendKeysInput(QStringLiteral("z"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->text() == "abzyx"; }, 5000)) << edit->text().toStdString();
}

TEST_F(KeysTyped, TheOtherWayOfTypingWaitsWhenAsked) {
    stationSettings().sw_send_key_option = true;
    SendKeysInput(QStringLiteral("ab"), true);
    EXPECT_EQ(edit->text(), "ab"); // processed before the call returned
    SendKeysInput(QStringLiteral("c"), false);
    EXPECT_EQ(edit->text(), "ab");
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->text() == "abc"; }, 5000)) << edit->text().toStdString();
}

TEST_F(KeysTyped, Z2USendKeysTypesNothingOverARecording) {
    FoundationState& s = foundationState();
    s.sw_is_buffer = true;
    s.sw_buffer_stopped = false; // recording
    // Had it been typed, the "a" would come before the keys typed next.
    Z2USendKeys(QStringLiteral("a"), false);
    s.sw_buffer_stopped = true;
    Z2USendKeys(QStringLiteral("b"), false);
    s.sw_is_buffer = false;
    s.sw_buffer_stopped = false; // type-ahead off: always typed
    Z2USendKeys(QStringLiteral("c"), false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->text() == "bc"; }, 5000)) << edit->text().toStdString();
}

} // namespace
