/*
 * Checks undo and redo, which work on snapshots of the whole text. A tracked change adds a
 * snapshot to undo_list; Undo moves the last one to redo_list and returns to the text before it,
 * and Redo goes the other way. A new tracked change empties redo_list. The tests edit the box and
 * then compare text, selection, list sizes and the enabled state of buttons and menu items.
 * Tracking has to be on first, which init_word sees to in the fixture.
 */
#include "richtext/rich_text_box.h"
#include "rtfpad_test_support.h"
#include "z2u_word.h"

#include <QAction>
#include <QTest>

using namespace veltra;
using rtfpad_test::Boxes;

namespace {

class Undo : public ::testing::Test {
protected:
    void SetUp() override { w.init_word(); }

    // One tracked change: the text becomes `text`, the caret stands at `caret`.
    void change(const QString& text, int caret) {
        // Replaces only the stretch in which the two texts differ, as an edit by hand would. For
        // "abcd" to "aXd" the common start is 1 and the common end is 1, so "bc" is selected and
        // replaced by "X".
        const QString before = w.Text();
        qsizetype p = 0;
        while (p < before.size() && p < text.size() && before[p] == text[p])
            ++p;
        // Counts the common end only over what the common start has left. Without that limit the
        // two could overlap in repeated letters, as from "aa" to "aaa", and the selection length
        // would turn negative.
        qsizetype s = 0;
        while (s < before.size() - p && s < text.size() - p &&
               before[before.size() - 1 - s] == text[text.size() - 1 - s])
            ++s;
        w.rtfText()->select(int(p), int(before.size() - p - s));
        w.rtfText()->setSelText(text.mid(p, text.size() - p - s));
        w.rtfText()->setSelStart(caret);
        // A failed ASSERT leaves this helper only; the test that called it goes on.
        ASSERT_EQ(w.Text(), text);
        ASSERT_EQ(w.undo_list().last().Text, text);
    }

    struct Sel {
        int start, length;
        bool operator==(const Sel&) const = default;
    };
    Sel selection() { return {w.rtfText()->selStart(), w.rtfText()->selLength()}; }

    Z2U_word w;
};

} // namespace

TEST_F(Undo, UndoIsEnabledFromTheSecondSnapshot) {
    w.setText("a");
    EXPECT_EQ(w.undo_list().size(), 1);
    // The first snapshot is the state to return to, so there is nothing to undo until a second one
    // exists.
    EXPECT_FALSE(w.sw_undo());
    EXPECT_FALSE(w.menuItem("mnuEditUndo")->isEnabled());
    w.setText("ab");
    EXPECT_TRUE(w.sw_undo());
    EXPECT_TRUE(w.menuItem("mnuEditUndo")->isEnabled());
    EXPECT_EQ(w.undo_list()[1].TextLen, 2);
}

TEST_F(Undo, TypedCharactersComeOffOneByOneAndBack) {
    QTest::keyClicks(w.rtfText(), "abc");
    ASSERT_EQ(w.undo_list().size(), 3);
    EXPECT_EQ(w.undo_list()[2].SelStart, 3);

    w.Undo();
    EXPECT_EQ(w.Text(), QStringLiteral("ab"));
    EXPECT_EQ(selection(), (Sel{2, 0}));
    EXPECT_TRUE(w.button("Redo")->isEnabled());
    EXPECT_EQ(w.redo_list().size(), 1);

    w.Redo();
    EXPECT_EQ(w.Text(), QStringLiteral("abc"));
    EXPECT_EQ(selection(), (Sel{3, 0})); // one character: the caret after it, not selected
    EXPECT_EQ(w.undo_list().size(), 3);
    EXPECT_EQ(w.undo_list().last().Text, QStringLiteral("abc"));
    EXPECT_FALSE(w.button("Redo")->isEnabled());
}

TEST_F(Undo, SequencesOfSnapshots) {
    struct Case {
        QString first;
        int firstCaret;
        QString second;
        int secondCaret;
        // Expected as start and length. Text that comes back is selected when it is longer than
        // one character, like "hello" as {1, 5} or "bc" as {1, 2}; a single character or a line
        // break leaves just a caret behind it.
        Sel afterUndo;
        Sel afterRedo;
    } cases[] = {
        // pasted at the end: undo deletes it, redo puts it back selected
        {"x", 1, "xhello", 6, {1, 0}, {1, 5}},
        // backspace: undo puts the character back, caret after it
        {"abc", 3, "ab", 2, {3, 0}, {2, 0}},
        // forward delete in the middle
        {"abc", 1, "ac", 1, {2, 0}, {1, 0}},
        // Enter: a line break is never shown selected
        {"ab", 1, "a\r\nb", 3, {1, 0}, {3, 0}},
        // typing over a selection: undo gives back exactly what was there
        {"abcd", 4, "aXd", 2, {1, 2}, {2, 0}},
    };
    for (const Case& c : cases) {
        Z2U_word& word = w;
        // The cases share one control and its undo list keeps earlier snapshots, so each case
        // starts again from empty text.
        word.setText("");
        change(c.first, c.firstCaret);
        change(c.second, c.secondCaret);
        word.Undo();
        EXPECT_EQ(word.Text(), c.first) << c.second.toStdString();
        EXPECT_EQ(selection(), c.afterUndo) << c.second.toStdString();
        word.Redo();
        EXPECT_EQ(word.Text(), c.second) << c.second.toStdString();
        EXPECT_EQ(selection(), c.afterRedo) << c.second.toStdString();
    }
}

TEST_F(Undo, AFormatChangeIsASnapshotThatUndoesToNothingVisible) {
    w.setText("abc");
    w.rtfText()->select(0, 2);
    w.rtfText()->setSelBold(true);
    ASSERT_EQ(w.undo_list().size(), 2);
    EXPECT_EQ(w.undo_list()[1].Text, QStringLiteral("abc"));
    // Both snapshots hold the same text, so no characters change, but the step still moves from
    // one list to the other.
    w.Undo();
    EXPECT_EQ(w.Text(), QStringLiteral("abc"));
    EXPECT_EQ(w.redo_list().size(), 1);
    EXPECT_EQ(w.undo_list().size(), 1);
}

TEST_F(Undo, ATrackedChangeAfterUndoEmptiesRedo) {
    w.setText("a");
    w.setText("ab");
    w.Undo();
    EXPECT_TRUE(w.button("Redo")->isEnabled());
    // The undone "ab" does not follow from "az", so keeping it for Redo would bring back a text
    // from an abandoned line of edits.
    w.setText("az");
    EXPECT_TRUE(w.redo_list().isEmpty());
    EXPECT_FALSE(w.button("Redo")->isEnabled());
    EXPECT_FALSE(w.menuItem("mnuEditRedo")->isEnabled());
}

TEST_F(Undo, NothingIsTrackedWhileEventsAreDisabled) {
    w.setText("a");
    w.setText("ab");
    w.Undo();
    w.t_DisableEvents = true;
    w.setText("");
    w.setTextRtf("{\\rtf1 cleared}");
    w.t_DisableEvents = false;
    // The one entry left is "a", since Undo has moved "ab" to the redo list; neither of the two
    // changes made under the flag added to it.
    EXPECT_EQ(w.undo_list().size(), 1);
    EXPECT_EQ(w.redo_list().size(), 1); // left alone too
}

TEST(UndoBeforeInit, ChangesNoTextButSwitchesTrackingOn) {
    Z2U_word w;
    w.setText("abc");
    EXPECT_TRUE(w.undo_list().isEmpty());
    // With no snapshots there is nothing to go back to, yet the call leaves tracking on. The next
    // change is therefore recorded, and as the first snapshot.
    w.Undo();
    EXPECT_EQ(w.Text(), QStringLiteral("abc"));
    EXPECT_TRUE(w.sw_undo_tracking());
    w.setText("abcd");
    EXPECT_EQ(w.undo_list().size(), 1);
}

TEST(UndoChange, DifferingStretchOfTwoTexts) {
    Boxes boxes;
    Z2U_word w;
    // The start is a position counted from 1, just behind the differing stretch, and the length is
    // the difference of the two text lengths. For "hello world" and "world" that is 6 characters
    // ending before 7, so "hello " from position 1. In the failing call below, 3 - 5 = -2 lies
    // before the text.
    struct Case {
        const char* a;
        const char* b;
        int start;
        const char* result;
    } cases[] = {
        {"abc", "ab", 4, "c"},
        {"ab", "abc", 4, "c"},
        {"abc", "abc", 2, ""},
        {"hello world", "world", 7, "hello "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(w.Change(c.a, c.b, c.start), QString::fromLatin1(c.result)) << c.a << "/" << c.b;
    EXPECT_TRUE(boxes.asked.isEmpty());
    // A start before the first character fails: empty text and the error box.
    EXPECT_EQ(w.Change("abcdef", "a", 3), QString());
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_TRUE(boxes.asked[0].text.endsWith(" Ocx_RtfPad --- Change"));
}
