/*
 * Checks how recorded key codes become text and keys: the lookup tables, the swap between Hebrew
 * and English letters, and the splitting of the type-ahead buffer. FixAndSplit takes the front
 * piece off foundationState().g_buffer at each call and returns its text with the key that ended
 * it, until a step marked finished. It hands nothing over while a recording runs, so
 * sw_buffer_stopped must be true before it is called for its pieces. The last two tests leave the
 * recording on to show what happens then.
 */
#include "BufferModule.h"
#include "KeyTablesModule.h"
#include "VORIREV.h"
#include "foundation_test_support.h"
#include "kelet.h"
#include "vb/vb_values.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QtTest/QTest>

using namespace veltra;
using namespace veltra::testing;

namespace {

// A text of code-page codes.
QString codes(std::initializer_list<int> list) {
    QString text;
    for (int c : list)
        text.append(codepage::fromCode(c));
    return text;
}

QString hebrew(const char* utf8) { return QString::fromUtf8(utf8); }

// The tables must be filled before any conversion runs, and the buffer stands stopped, since
// FixAndSplit gives out no keys during a recording.
class KeyTables : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        for (const char* table : {"Heb", "Eng", "ShiftOn", "H2E"})
            FillKeyTables(QString::fromLatin1(table));
        FoundationState& s = foundationState();
        s.sw_is_buffer = true;
        s.sw_buffer_stopped = true; // no recording runs
    }
};

// A code without an entry of its own comes back unchanged (200 in "Heb", 13, 8). "H2E" is filled
// but gives 0 here, just as an unknown table name does. 255 is the last valid code.
TEST_F(KeyTables, ConvertKeyByTableGivesEachTablesEntry) {
    const struct {
        int code;
        const char* table;
        int entry;
    } cases[] = {
        {'T', "Heb", 224},   {'A', "Heb", 249},  {'Q', "Heb", '/'}, {'W', "Heb", '\''}, {188, "Heb", 250},
        {190, "Heb", 245},   {186, "Heb", 243},  {222, "Heb", ','}, {91, "Heb", 93},    {110, "Heb", 190},
        {'0', "Heb", '0'},   {'5', "Heb", '5'},  {200, "Heb", 200}, {96, "Eng", '0'},   {105, "Eng", '9'},
        {106, "Eng", '*'},   {109, "Eng", '-'},  {110, "Eng", 190}, {219, "Eng", '['},  {222, "Eng", '\''},
        {'A', "Eng", 'A'},   {186, "Eng", 186},  {'1', "ShiftOn", '!'}, {'0', "ShiftOn", ')'},
        {'2', "ShiftOn", '@'}, {191, "ShiftOn", '?'}, {192, "ShiftOn", '~'}, {13, "Heb", 13}, {8, "Eng", 8},
        {'A', "H2E", 0},     {'A', "Nope", 0},   {255, "Eng", 255},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertKeyByTable(int16_t(c.code), QString::fromLatin1(c.table)), c.entry)
            << c.code << " " << c.table;
    try {
        // 256 is one past the end and must raise the subscript error; the ADD_FAILURE line is
        // reached only if it does not.
        ConvertKeyByTable(int16_t(256), QStringLiteral("Eng"));
        ADD_FAILURE() << "no error for a code beyond the tables";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), vb::SubscriptOutOfRange);
    }
}

// The swap goes by the physical key: a, k, u, o lie on ש, ל, ו, ם, so "akuo" and "שלום" turn into
// each other. The punctuation case shows the Hebrew side of keys: "'" and "/" give w and q, and
// the brackets change places. Any type but 128 leaves the text as it is, 502 included.
TEST_F(KeyTables, ConvertTxtSwapsTheKeysLanguageInFieldsOfType128Only) {
    const struct {
        QString text;
        int16_t type;
        QString converted;
    } cases[] = {
        {"akuo", 128, hebrew("שלום")},
        {hebrew("שלום"), 128, "akuo"},
        {",.;", 128, hebrew("תץף")},
        {hebrew("תץף"), 128, ",.;"},
        {"'/[]", 128, "wq]["},
        {"12 AB", 128, "12 AB"}, // digits, blanks and capitals stay
        {"akuo", 1, "akuo"},
        {hebrew("שלום"), 502, hebrew("שלום")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertTxt(c.text, c.type), c.converted) << c.text.toStdString() << " " << c.type;
}

// Mirrors the fields of buffer_step with an equality operator, so that a whole run of steps can be
// compared as one vector.
struct Step {
    QString text;
    int key;
    bool finished;
    bool operator==(const Step&) const = default;
};

// googletest finds this function by its name and argument type, and prints readable steps instead
// of raw bytes when a comparison fails.
void PrintTo(const Step& s, std::ostream* os) {
    *os << "{\"" << s.text.toStdString() << "\", " << s.key << (s.finished ? ", finished}" : "}");
}

// Every step the buffer gives a field of the type, up to the finished one.
std::vector<Step> allSteps(int16_t type) {
    std::vector<Step> steps;
    // The limit of 20 keeps a buffer that never finishes from hanging the test; the missing
    // finished step then fails the comparison.
    for (int i = 0; i < 20; ++i) {
        const buffer_step s = FixAndSplit(type);
        steps.push_back({s.text, s.key_code, s.finished});
        if (s.finished)
            break;
    }
    return steps;
}

TEST_F(KeyTables, FixAndSplitHandsTheBufferOverPieceByPiece) {
    // The closing step carries neither text nor key. It comes after the last piece as a step of
    // its own, and for an empty buffer it is the only one.
    const Step done{"", 0, true};
    const struct {
        const char* name;
        QString buffer;
        int16_t type;
        // A step's key is 0 when the text ran to the end of the buffer: a, b, 13, c gives "ab"
        // with 13, then "c" with 0. Function keys are recorded 100 higher, so 216 becomes 116 and
        // 223 becomes 123. From 224 on the codes are Hebrew letters and count as text. Backspace
        // is worked off here, removing the character before it, and never appears as a key.
        std::vector<Step> steps;
    } cases[] = {
        {"text, Enter, text", codes({'a', 'b', 13, 'c'}), 1, {{"ab", 13, false}, {"c", 0, false}, done}},
        {"backspace takes the code before", codes({'a', 'b', 8}), 1, {{"a", 0, false}, done}},
        {"leading backspace alone", codes({8, 'a'}), 1, {{"a", 0, false}, done}},
        {"backspace alone", codes({8}), 1, {done}},
        {"two backspaces", codes({'a', 'b', 'c', 8, 8, 'd'}), 1, {{"ad", 0, false}, done}},
        {"F5", codes({216}), 1, {{"", 116, false}, done}},
        {"F1 and F12", codes({'x', 212, 223}), 1, {{"x", 112, false}, {"", 123, false}, done}},
        {"Num Lock is the left arrow", codes({144}), 1, {{"", 37, false}, done}},
        {"F13 to F16 are typed", codes({224, 225, 226, 227}), 1, {{hebrew("אבגד"), 0, false}, done}},
        {"English keys into a Hebrew field", codes({'a', 'k', 'u', 'o'}), 128, {{hebrew("שלום"), 0, false}, done}},
        {"the same into another field", codes({'a', 'k', 'u', 'o'}), 1, {{"akuo", 0, false}, done}},
        {"the full-stop key", codes({190}), 1, {{".", 0, false}, done}},
        {"the semicolon key", codes({186}), 1, {{";", 0, false}, done}},
        {"sign keys", codes({187, 188, 189, 191, 192}), 1, {{"=,-/`", 0, false}, done}},
        {"! is Page Up", codes({'a', 33, 'b'}), 1, {{"a", 33, false}, {"b", 0, false}, done}},
        {"# is End, ( is Down", codes({35, 40}), 1, {{"", 35, false}, {"", 40, false}, done}},
        {"pad plus and minus dropped", codes({'1', 43, '2', 45, '3'}), 1, {{"123", 0, false}, done}},
        {"Pause and Caps Lock dropped", codes({19, 'a', 20, 'b'}), 1, {{"ab", 0, false}, done}},
        {"blanks stay in the text", codes({'a', 32, 'b', 9}), 1, {{"a b", 9, false}, done}},
        {"Ctrl ends the text", codes({'c', 17}), 1, {{"c", 17, false}, done}},
        {"Delete, Escape, Alt", codes({46, 27, 18}), 1, {{"", 46, false}, {"", 27, false}, {"", 18, false}, done}},
        {"empty", QString(), 1, {done}},
    };
    for (const auto& c : cases) {
        foundationState().g_buffer = c.buffer;
        EXPECT_EQ(allSteps(c.type), c.steps) << c.name;
        // Nothing may stay behind in the shared buffer, or it would be replayed into the next
        // field.
        EXPECT_TRUE(foundationState().g_buffer.isEmpty()) << c.name;
    }
}

TEST_F(KeyTables, FixAndSplitWhileRecordingParksTheFocusAndHandsOverNothing) {
    VORIREV main;
    auto* screen = new kelet;
    auto* field = new QLineEdit(screen);
    field->setGeometry(10, 10, 100, 20);
    main.mdi->addSubWindow(screen);
    main.show();
    screen->show();
    main.activateWindow();
    // hasFocus() is true only in an active window, so the focus check below makes no sense until
    // the window system has activated this one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    main.mdi->setActiveSubWindow(main.mdi->subWindowList().first());
    field->setFocus();

    FoundationState& s = foundationState();
    s.g_buffer = codes({'a'});
    s.sw_buffer_stopped = false; // recording
    const buffer_step step = FixAndSplit(1);
    // Finished without text or wait: the caller's loop ends at once, while the buffer keeps its
    // "a" for a later call.
    EXPECT_TRUE(step.finished);
    EXPECT_TRUE(screen->txtMax->hasFocus());
    EXPECT_EQ(s.g_buffer, "a"); // the keys wait for the end of the recording
}

TEST_F(KeyTables, FixAndSplitWritesItsErrorsToTheErrorDocumentOnly) {
    FoundationState& s = foundationState();
    s.g_buffer = codes({'a'});
    s.sw_buffer_stopped = false; // recording, and no main window to park in
    // Parking the focus fails without a main window. The failure must stay inside the function:
    // the caller still gets a finished step and no box opens, and only the log names the function.
    const buffer_step step = FixAndSplit(1);
    EXPECT_TRUE(step.finished);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(fileText(s.path_err_log).contains(QStringLiteral(" at FixAndSplit function")));
}

} // namespace
