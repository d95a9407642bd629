// The font command while the menu tree shows, and the keyboard language
// items: the toggle switches to the language its caption names and the
// menu's marks follow the layout in force.

#include "tree_test_support.h"

#include "GetGlobalsModule.h"

#include "common_dialog/common_dialog.h"
#include "keyboard/keyboard_layout.h"

#include <QDir>

namespace veltra::testing {
namespace {

// The font dialog is replaced by an answerer, so no window opens and the tests decide what was
// chosen. The font tests read the choice back from the station file.
class FontsAndLanguageTest : public TreeTest {
protected:
    // One request for each time the dialog was asked for; an empty list shows that the command
    // stopped before it.
    QList<commondialog::Request> asked;

    void SetUp() override {
        TreeTest::SetUp();
        QDir().mkpath(folders.program() + QStringLiteral("veltra_ws"));
        // Accepts with a 13 point underlined font that is neither bold nor italic, so the keys
        // written must include both True and False values.
        commondialog::setAnswerer([this](const commondialog::Request& r) {
            asked << r;
            commondialog::Answer a;
            a.accepted = true;
            a.font = QFont(QStringLiteral("DejaVu Serif"), 13);
            a.font.setUnderline(true);
            return a;
        });
    }
    void TearDown() override {
        // The active layout is not part of the fixture and would carry over into the next test, so
        // it is put back to Hebrew.
        keyboard::activateLayout(keyboard::kHebrewLayout);
        TreeTest::TearDown();
    }
    QString key(const char* name) const {
        return general().ReadFromIniFile(QStringLiteral("International"), QString::fromLatin1(name),
                                         station_settings_path(sessionState().login_user), QStringLiteral("<none>"));
    }
};

TEST_F(FontsAndLanguageTest, WithTheTreeShowingOnlyTheTreeTakesTheFont) {
    // Tree and input screen are both open, so the command has two possible targets and has to pick
    // the tree.
    loadTree();
    kelet* screen = openScreen(yesRecord(1));
    // Both fonts are copied before the trigger; the first proves the screen untouched, the second
    // that the dialog started on the tree's font.
    const QFont screenFont = screen->flex->font();
    const QFont treeFont = tree->flex_tree->font();
    item("f_font")->trigger();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].font.family(), treeFont.family()) << "starts on the tree's font";
    EXPECT_EQ(asked[0].maxSize, 14);

    EXPECT_EQ(tree->flex_tree->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(tree->flex_tree->font().pointSize(), 13);
    EXPECT_TRUE(tree->flex_tree->font().underline());
    EXPECT_EQ(screen->flex->font(), screenFont) << "the screen behind keeps its font";
    EXPECT_EQ(key("MenuFontSize"), QStringLiteral("13"));
    EXPECT_EQ(key("MenuFontBold"), QStringLiteral("False"));
    EXPECT_EQ(key("MenuFontItalic"), QStringLiteral("False"));
    EXPECT_EQ(key("MenuFontUnderLine"), QStringLiteral("True"));
    EXPECT_EQ(key("MenuFontname"), QStringLiteral("DejaVu Serif"));
    // The choice goes to the five Menu keys only; the other font keys must not even be created.
    for (const char* other : {"GridFontSize", "FontSize", "g_gtw420_klt_2", "FontName"})
        EXPECT_EQ(key(other), QStringLiteral("<none>")) << other;

    // The tree laid out again (as at the next start) reads the choice back.
    tree->init_flex_tree();
    EXPECT_EQ(tree->flex_tree->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(tree->flex_tree->font().pointSize(), 13);
    EXPECT_TRUE(tree->flex_tree->font().underline()) << "written True, read as on";
    EXPECT_FALSE(tree->flex_tree->font().bold()) << "written False, read as off";
}

TEST_F(FontsAndLanguageTest, WithoutTreeOrScreenTheFaultIsReportedAndNothingWritten) {
    // With neither tree nor screen there is no font to start from: the dialog is never asked and
    // the error is recorded under f_font_Click.
    item("f_font")->trigger();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(reported(QStringLiteral("f_font_Click")));
    EXPECT_EQ(key("FontSize"), QStringLiteral("<none>"));
}

TEST_F(FontsAndLanguageTest, TheToggleSwitchesToTheLanguageItsCaptionNames) {
    main->show();
    // The switch depends on this flag; with it off the layout stays as it is, as the last test
    // shows.
    foundationState().sw_rtl = true;
    keyboard::activateLayout(keyboard::kEnglishLayout);
    // The caption names the language to go to, not the one in force, so with English active it has
    // to say Hebrew.
    item("f_lan_eng_heb")->setText(QStringLiteral("עברית"));
    ASSERT_TRUE(item("f_lan_eng_heb")->isEnabled());
    item("f_lan_eng_heb")->trigger();
    // The message is read only when a box exists, since boxes[0] on an empty list would stop the
    // run.
    EXPECT_TRUE(boxes.isEmpty()) << (boxes.isEmpty() ? "" : boxes[0].text.toStdString());
    EXPECT_EQ(keyboard::activeLayout(), keyboard::kHebrewLayout);
    EXPECT_TRUE(item("f_lan_heb")->isChecked());
    EXPECT_FALSE(item("f_lan_eng")->isChecked());
    EXPECT_EQ(item("f_lan_eng_heb")->text(), QStringLiteral("אנגלית"));

    // Uses the caption the first trigger left behind, so the two together prove a full round.
    item("f_lan_eng_heb")->trigger();
    EXPECT_EQ(keyboard::activeLayout(), keyboard::kEnglishLayout);
    EXPECT_TRUE(item("f_lan_eng")->isChecked());
    EXPECT_FALSE(item("f_lan_heb")->isChecked());
    EXPECT_EQ(item("f_lan_eng_heb")->text(), QStringLiteral("עברית"));

    // A caption that names neither language does nothing.
    item("f_lan_eng_heb")->setText(QString());
    item("f_lan_eng_heb")->trigger();
    EXPECT_EQ(keyboard::activeLayout(), keyboard::kEnglishLayout);
}

TEST_F(FontsAndLanguageTest, LeftToRightTheLayoutStaysAndTheMarksAreRefreshed) {
    main->show();
    foundationState().sw_rtl = false;
    keyboard::activateLayout(keyboard::kEnglishLayout);
    // The mark is set against the active layout on purpose: only a real refresh can clear it
    // again.
    item("f_lan_heb")->setChecked(true);
    main->f_lan_heb_Click();
    EXPECT_EQ(keyboard::activeLayout(), keyboard::kEnglishLayout);
    EXPECT_TRUE(item("f_lan_eng")->isChecked());
    EXPECT_FALSE(item("f_lan_heb")->isChecked());
    EXPECT_EQ(item("f_lan_eng_heb")->text(), QStringLiteral("עברית"));
}

} // namespace
} // namespace veltra::testing
