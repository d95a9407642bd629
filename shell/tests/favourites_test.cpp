/*
 * Drives the add and remove commands for favourites and checks that the pop-up menu, the button
 * bar and the ini file agree afterwards. An add puts a code and description in the session state
 * and triggers the menu item. A removal first names the favourite through SetFavoritesMenu, then
 * triggers the delete item. Menu and bar both keep a template at index 0, so real favourites start
 * at 1. The mark of f_showFavToolbar follows whether favourites remain, and it is written to the
 * user's station file.
 */
#include "shell_test_support.h"

#include "GetGlobalsModule.h"
#include "foundation_state.h"
#include "twips_button.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

namespace veltra::testing {
namespace {

class FavouritesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The tests read the favourites back through this same setting, so the commands and the
        // checks work on one file in the test's program folder.
        stationSettings().g_favorites_ini_path = folders.program() + QStringLiteral("Favorites.ini");
    }

    // Chosen in the tree's pop-up for the entry.
    void add(const char* code, const char* description) {
        // The add command takes no arguments: both session fields must be filled before the
        // trigger. The code is plain Latin-1, while the description is Hebrew and has to be
        // decoded as UTF-8.
        sessionState().g_help_kod_knisa = QString::fromLatin1(code);
        sessionState().g_help_teur = QString::fromUtf8(description);
        item("f_Add2Favorites")->trigger();
    }
    // Chosen in the pop-up of a bar button.
    void removeByButton(const QString& code) {
        for (TwipsButton* b : main->MnuButton)
            if (b->text() == code) {
                // The button's text is the code and its tool tip the description, the pair
                // SetFavoritesMenu needs to pick what the delete item will remove.
                QString c = b->text(), d = b->toolTip();
                main->SetFavoritesMenu(c, d);
            }
        item("f_DelFromFavorites")->trigger();
    }
    QStringList menuItems() const {
        QStringList list;
        // Element 0 is the template and is skipped, so an empty result means no favourites. An
        // entry reads "120|120   לקוחות": the code from the action's data, then the caption.
        const QList<QAction*> elements = main->commands().elements(QStringLiteral("tmpf"));
        for (int i = 1; i < elements.size(); ++i)
            list << elements[i]->data().toString() + QLatin1Char('|') + elements[i]->text();
        return list;
    }
    QStringList barButtons() const {
        QStringList list;
        for (int i = 1; i < main->MnuButton.size(); ++i)
            list << main->MnuButton[i]->text() + QLatin1Char('|') + main->MnuButton[i]->toolTip();
        return list;
    }
    QString fileValue(const QString& section, const QString& key, const QString& file) const {
        return general().ReadFromIniFile(section, key, file);
    }
    QString stationFile() const { return station_settings_path(sessionState().login_user); }
};

TEST_F(FavouritesTest, TheFirstFavouriteShowsTheBarAndTheLastHidesIt) {
    // Unchecked by hand first, so the mark found after the add can only come from the add.
    main->f_showFavToolbar->setChecked(false);
    add("120", "לקוחות");
    // The code is the section name in the file and the description is stored under TeurKnisa.
    EXPECT_EQ(fileValue("120", "TeurKnisa", stationSettings().g_favorites_ini_path), QStringLiteral("לקוחות"));
    EXPECT_TRUE(main->f_showFavToolbar->isChecked());
    EXPECT_FALSE(main->PicBarFav->isHidden());
    EXPECT_TRUE(main->RizeFToolbar->isHidden());
    EXPECT_EQ(fileValue("ShowFavToolbar", "checked", stationFile()), QStringLiteral("True"));
    EXPECT_EQ(menuItems(), QStringList{QStringLiteral("120|120   לקוחות")});
    EXPECT_EQ(barButtons(), QStringList{QStringLiteral("120|לקוחות")});

    // Offered for removal only now that it is one.
    QString code = QStringLiteral("120"), description;
    main->SetFavoritesMenu(code, description);
    EXPECT_FALSE(item("f_Add2Favorites")->isEnabled());
    EXPECT_TRUE(item("f_DelFromFavorites")->isEnabled());

    removeByButton(QStringLiteral("120"));
    EXPECT_TRUE(menuItems().isEmpty());
    EXPECT_TRUE(barButtons().isEmpty());
    EXPECT_FALSE(main->f_showFavToolbar->isChecked());
    EXPECT_TRUE(main->PicBarFav->isHidden());
    EXPECT_EQ(fileValue("ShowFavToolbar", "checked", stationFile()), QStringLiteral("False"));
    EXPECT_TRUE(fileValue("120", "TeurKnisa", stationSettings().g_favorites_ini_path).isEmpty());
}

TEST_F(FavouritesTest, RemovingOneFromTheMiddle) {
    add("120", "לקוחות");
    add("300", "ספקים");
    add("415", "מלאי");
    add("500", "קופה");
    removeByButton(QStringLiteral("300"));
    // The menu puts the former last in the place; the bar keeps its order.
    EXPECT_EQ(menuItems(), QStringList({QStringLiteral("120|120   לקוחות"), QStringLiteral("500|500   קופה"),
                                        QStringLiteral("415|415   מלאי")}));
    EXPECT_EQ(barButtons(), QStringList({QStringLiteral("120|לקוחות"), QStringLiteral("415|מלאי"),
                                         QStringLiteral("500|קופה")}));
    EXPECT_TRUE(main->f_showFavToolbar->isChecked()) << "favourites remain";

    // Read again from the file as the settings reader does.
    main->DelFavoritesMenu();
    // Only the menu is emptied here; the file keeps its sections, and BuildFavoritesMenu makes the
    // three favourites again from them.
    EXPECT_TRUE(menuItems().isEmpty());
    main->BuildFavoritesMenu();
    EXPECT_EQ(barButtons(), QStringList({QStringLiteral("120|לקוחות"), QStringLiteral("415|מלאי"),
                                         QStringLiteral("500|קופה")}));
    // Buttons stand side by side along the top edge.
    ASSERT_EQ(main->MnuButton.size(), 4);
    EXPECT_EQ(main->MnuButton[2]->Left(), main->MnuButton[1]->Left() + main->MnuButton[1]->Width() + 20);
    EXPECT_EQ(main->MnuButton[3]->Left(), main->MnuButton[2]->Left() + main->MnuButton[2]->Width() + 20);
}

TEST_F(FavouritesTest, ChoosingTheRunningEntryIsRefused) {
    add("120", "לקוחות");
    sessionState().curr_knisa = QStringLiteral("120");
    item("f_open_menu")->setEnabled(true); // an entry runs in this client
    // Index 1 is the only favourite, 120, which equals curr_knisa; the refusal shows in the status
    // text and nothing goes to the host.
    main->commands().elements(QStringLiteral("tmpf")).at(1)->trigger();
    EXPECT_EQ(main->Status_Msg_text->text(), QStringLiteral("פעולה לא חוקית, לא ניתן להכנס שנית לתכנית"));
    EXPECT_TRUE(sent.isEmpty());
}

} // namespace
} // namespace veltra::testing
