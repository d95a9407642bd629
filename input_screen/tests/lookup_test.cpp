// The lookup's parts on the screen itself: a set-up asked for on a form
// field leaves the field's text (in the order the program started for it
// reads) in the key list before it goes out; has_iturit; and the on-screen
// keyboard's text back into the field or cell with Enter replayed.

#include "form_field_test_support.h"

namespace veltra::testing {
namespace {

class FormLookup : public FormFieldTest {};

TEST_F(FormLookup, ASetUpOnField4KeepsItsTextReorderedInTheKeyListBeforeItIsSent) {
    FieldDef lookup;
    lookup.iturit = QStringLiteral("כ");
    FieldDef hebrew = lookup;
    hebrew.type = QStringLiteral("14");
    form({FieldDef(), lookup, FieldDef(), hebrew});
    field(4)->setText(QStringLiteral("ab"));
    field(2)->setText(QStringLiteral("xy"));
    focus(2);
    sessionState().g_key_list_parms.clear();

    screen->Iturit(QStringLiteral("HAKAMA"), 4);
    ASSERT_EQ(sentOps(), QStringList{QStringLiteral("HAKAMA|fld_4|4|")});
    EXPECT_EQ(sent[0].header.mid(40, 8).trimmed(), QStringLiteral("1"));
    EXPECT_EQ(sent[0].header.mid(48), QStringLiteral("rahav     "));
    EXPECT_EQ(sessionState().g_key_list_parms, QStringLiteral("ba")) << "a Hebrew text field's text in visual order";
    hostContinues();

    // The current field's own text for -1, as it stands.
    sent.clear();
    screen->Iturit(QStringLiteral("HAKAMA"), -1);
    EXPECT_EQ(sentOps(), QStringList{QStringLiteral("HAKAMA|fld_2|2|")});
    EXPECT_EQ(sessionState().g_key_list_parms, QStringLiteral("xy"));
    hostContinues();

    // has_iturit tells only when asked to.
    focus(1);
    foundationState().g_hodaa_text.clear();
    EXPECT_FALSE(screen->has_iturit(false));
    EXPECT_TRUE(foundationState().g_hodaa_text.isEmpty());
    EXPECT_FALSE(screen->has_iturit(true));
    EXPECT_EQ(foundationState().g_hodaa_text, QStringLiteral(" אין איתורית / הקמה לשדה זה "));
    focus(2);
    EXPECT_TRUE(screen->has_iturit(true));
}

class KeyboardScreen : public kelet {
public:
    QStringList keys;
    void press_key(const QString& obj, const QString& obj_num, const QString& data) override {
        keys << QStringList{obj, obj_num, data}.join(QLatin1Char('|'));
    }
};

using KeyboardLookup = KeletTestOf<KeyboardScreen>;

TEST_F(KeyboardLookup, TheKeyboardsTextGoesIntoTheCurrentCellAndEnterIsReplayedForItsField) {
    define({FieldDef(), FieldDef()});
    records(2);
    flex().Select(2, 2);
    screen->after_iturit_win(QStringLiteral("שלום"));
    EXPECT_EQ(flex().TextMatrix(2, 2), QStringLiteral("שלום"));
    EXPECT_EQ(screen->keys, QStringList{QStringLiteral("fld_2||ENTER")});

    // Criteria entry: nothing is set, and Enter still goes for no field.
    screen->keys.clear();
    screen->state.sw_show = QStringLiteral("criteria");
    flex().setTextMatrix(1, 1, QStringLiteral("old"));
    flex().Select(1, 1);
    screen->after_iturit_win(QStringLiteral("new"));
    EXPECT_EQ(flex().TextMatrix(1, 1), QStringLiteral("old"));
    EXPECT_EQ(screen->keys, QStringList{QStringLiteral("||ENTER")});
}

} // namespace
} // namespace veltra::testing
