// The favourites: entry codes kept in a small INI file (a section per code,
// its description under TeurKnisa), shown as items of the Favourites menu
// and as buttons of the favourites bar.

#include "VORIREV.h"

#include "CaptionModule.h"
#include "FrmBkrnd.h"
#include "GetGlobalsModule.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "main_command_table.h"
#include "session_state.h"
#include "station_settings.h"
#include "twips_button.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace veltra {
namespace {

// Element 0 of this group is a fixed item that is there before any favourite is added, so the
// favourites take elements 1 and up.
const QString kTmpf = QStringLiteral("tmpf");
const QString kTeurKnisa = QStringLiteral("TeurKnisa");

QString favouritesFile() { return stationSettings().g_favorites_ini_path; }

} // namespace

// Adds to what is there without clearing it, so both lists should hold just their element 0 when
// it starts; DelFavoritesMenu brings them back to that. Section k of the file gets index k + 1:
// three sections become buttons 1, 2 and 3 after the fixed button 0. With no path set or no such
// file, nothing is added.
void VORIREV::BuildFavoritesMenu() {
    guarded(QStringLiteral("BuildFavoritesMenu"), [this] {
        const QString file = favouritesFile();
        if (file.isEmpty() || !QFileInfo(file).isFile())
            return;
        const IniSectionNames sections = GetIniSectionNames(file);
        for (int k = 0; k < sections.count; ++k) {
            const QString& code = sections.names.at(k);
            Add2Favorites(k + 1, code, general().ReadFromIniFile(code, kTeurKnisa, file));
        }
    });
}

void VORIREV::DelFavoritesMenu() {
    guarded(QStringLiteral("DelFavoritesMenu"), [this] {
        // Counts down, so that a removal doesn't shift the elements still to go: with four
        // elements it takes 3, 2 and 1 and leaves the fixed 0.
        for (int i = int(commands_.elements(kTmpf).size()) - 1; i >= 1; --i)
            commands_.removeElement(kTmpf, i);
        while (MnuButton.size() > 1)
            delete MnuButton.takeLast();
    });
}

// index is the button's place in MnuButton, and the button at index - 1 must exist already,
// because the new one is positioned from it. The menu doesn't use index: the item goes in front of
// the fixed item xxxx, so new favourites line up in the order they are added.
void VORIREV::Add2Favorites(int index, const QString& code, const QString& description) {
    // The menu item, after the one before it.
    QAction* before = commands_.item(QStringLiteral("xxxx"));
    QMenu* menu = commands_.item(QStringLiteral("f_favorites"))->menu();
    auto* item = new QAction(code + QStringLiteral("   ") + description, menu);
    item->setData(code);
    menu->insertAction(before, item);
    commands_.addElement(kTmpf, item);
    connect(item, &QAction::triggered, this,
            [this, item] { tmpf_Click(int(commands_.elements(kTmpf).indexOf(item))); });

    // The bar's button, beside or below the one before it.
    TwipsButton* previous = MnuButton.at(index - 1);
    TwipsButton* first = MnuButton.first();
    auto* button = new TwipsButton(PicBarFav);
    button->setObjectName(QStringLiteral("MnuButton"));
    button->setWidth(first->Width());
    button->setHeight(first->Height());
    button->setLeft(previous->Left());
    button->setTop(previous->Top());
    // The gap is 20 twips: after a button at left 0 that is 615 wide, the next one starts at 635.
    if (picBarFavAlign_ == AlignTop || picBarFavAlign_ == AlignBottom)
        button->setLeft(previous->Left() + previous->Width() + 20);
    else
        button->setTop(previous->Top() + previous->Height() + 20);
    // MnuButton_Click and MnuButton_MouseDown read the entry code back from this caption, so it
    // has to be the bare code; the description goes into the tooltip.
    button->setText(code);
    button->setToolTip(description);
    MnuButton.insert(index, button);
    connect(button, &QPushButton::clicked, this, [this, button] { MnuButton_Click(int(MnuButton.indexOf(button))); });
    connect(button, &TwipsButton::MouseDown, this, [this, button](int b, int shift, int x, int y) {
        MnuButton_MouseDown(int(MnuButton.indexOf(button)), b, shift, x, y);
    });
    button->show();
}

void VORIREV::f_Add2Favorites_Click() {
    guarded(QStringLiteral("f_Add2Favorites_Click"), [this] {
        const SessionState& s = sessionState();
        general().WriteToIniFile(s.g_help_kod_knisa, kTeurKnisa, s.g_help_teur, favouritesFile());
        // Counted before the new item joins. With just the fixed element it is 1, which is both
        // the index of the new button and the sign that this is the first favourite, so the bar is
        // brought up.
        const int n = int(commands_.elements(kTmpf).size());
        Add2Favorites(n, s.g_help_kod_knisa, s.g_help_teur);
        if (n == 1 && !f_showFavToolbar->isChecked())
            f_showFavToolbar_Click();
    });
}

void VORIREV::f_DelFromFavorites_Click() {
    guarded(QStringLiteral("f_DelFromFavorites_Click"), [this] {
        // The code was stored by a right click on the bar or by SetFavoritesMenu.
        const QString code = favouriteCode_.trimmed();
        // The whole section goes.
        general().WriteToIniFile(code, QString(), QString(), favouritesFile());
        const QList<QAction*> items = commands_.elements(kTmpf);
        int found = -1;
        for (int i = 1; i < items.size(); ++i)
            if (items.at(i)->data().toString() == code) {
                found = i;
                break;
            }
        if (found < 0)
            return;
        // Two elements are the fixed one and the favourite being removed, so the bar goes away
        // with its last button. The handler toggles, hence the check of the mark first.
        if (items.size() == 2 && f_showFavToolbar->isChecked())
            f_showFavToolbar_Click();
        // The menu: the last favourite takes the removed one's place.
        const int last = int(items.size()) - 1;
        items.at(found)->setText(items.at(last)->text());
        items.at(found)->setData(items.at(last)->data());
        commands_.removeElement(kTmpf, last);
        // The bar keeps its order.
        for (int j = found; j < MnuButton.size() - 1; ++j) {
            MnuButton[j]->setText(MnuButton[j + 1]->text());
            MnuButton[j]->setToolTip(MnuButton[j + 1]->toolTip());
        }
        delete MnuButton.takeLast();
    });
}

void VORIREV::f_showFavToolbar_Click() {
    guarded(QStringLiteral("f_showFavToolbar_Click"), [this] {
        f_showFavToolbar->setChecked(!f_showFavToolbar->isChecked());
        const bool shown = f_showFavToolbar->isChecked();
        // MnuButton_Click takes a hidden strip to mean that the bar is switched on, so these two
        // must change together.
        RizeFToolbar->setVisible(!shown);
        PicBarFav->setVisible(shown);
        const QString station = station_settings_path(sessionState().login_user);
        if (!station.isEmpty())
            general().WriteToIniFile(QStringLiteral("ShowFavToolbar"), QStringLiteral("checked"),
                                     shown ? QStringLiteral("True") : QStringLiteral("False"), station);
        if (FrmBkrnd* background = FrmBkrnd::loaded())
            background->SetSize();
    });
}

QList<MainCommand> favouriteCommands() {
    return {
        {"f_Add2Favorites", [](VORIREV& m) { m.f_Add2Favorites_Click(); }},
        {"f_addCurEnter2Fav", [](VORIREV& m) { m.f_Add2Favorites_Click(); }},
        {"f_DelFromFavorites", [](VORIREV& m) { m.f_DelFromFavorites_Click(); }},
        {"f_showFavToolbar", [](VORIREV& m) { m.f_showFavToolbar_Click(); }},
    };
}

} // namespace veltra
