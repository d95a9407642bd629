/*
 * Checks how the main window is dressed: the background form behind the child windows, the
 * replacement of missing fonts, the colour of tool and status bars, and menu pictures. The tests
 * act on the main window built by the fixture and read the result from live Qt widgets, the list
 * of loaded forms and the window table. Message boxes are collected in a list, so a test that
 * expects a second box, or none, clears it first.
 */
#include "FontSelect.h"
#include "FrmBkrnd.h"
#include "SetToolBarColor.h"
#include "loaded_forms.h"
#include "mdl_menu_pic.h"
#include "mdl_system.h"
#include "message_paths_test_support.h"
#include "window_registry_state.h"

#include "geometry/twips.h"

#include <QAction>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace veltra {
namespace {

using testing::MessagePathsTest;

class MainWindowAppearanceTest : public MessagePathsTest {};

TEST_F(MainWindowAppearanceTest, TheBackgroundWindowFillsTheInnerAreaBehindTheChildren) {
    FrmBkrnd* background = FrmBkrnd::loaded();
    ASSERT_NE(background, nullptr) << "the main window's load fits it";
    // The place in this list matters: the window table stores such positions, and they shift when
    // the form goes.
    EXPECT_EQ(loadedForms().indexOf(background), loadedForms().indexOf(main.get()) + 1);
    EXPECT_EQ(background->parentWidget(), main->mdi->viewport());

    main->show();
    main->resize(1000, 700);
    // The new size reaches the inner area only once the pending layout events have run, so SetSize
    // must come after this.
    QCoreApplication::processEvents();
    background->SetSize();
    const QWidget* area = main->mdi->viewport();
    // Width and Height count in twips while Qt measures in pixels, hence the conversion.
    EXPECT_EQ(background->Width(), twips::fromPixels(area->width()));
    EXPECT_EQ(background->Height(), twips::fromPixels(area->height()));
    EXPECT_EQ(background->BkrndImg->geometry(), QRect(QPoint(0, 0), background->size()));
    EXPECT_EQ(background->pos(), QPoint(0, 0));

    // The window follows the inner area by itself.
    main->resize(800, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(background->Height(), twips::fromPixels(area->height()));

    // A child window opened later stands in front of it.
    kelet* screen = openScreen();
    const QObjectList order = main->mdi->viewport()->children();
    // Qt draws later siblings over earlier ones. The screen sits inside an MDI subwindow, and that
    // parent is the background's sibling, so it is the one compared.
    EXPECT_LT(order.indexOf(background), order.indexOf(screen->parentWidget()));
}

TEST_F(MainWindowAppearanceTest, ALayoutBeforeTheFirstFitSizesItToNothing) {
    // With the loaded form deleted, get() has to build a new one, which SetSize has not yet
    // fitted.
    delete FrmBkrnd::loaded();
    FrmBkrnd& fresh = FrmBkrnd::get();
    EXPECT_EQ(fresh.Width(), 0);
    EXPECT_EQ(fresh.Height(), 0);
    fresh.Form_Resize();
    EXPECT_EQ(fresh.size(), QSize(0, 0));
    EXPECT_EQ(fresh.BkrndImg->size(), QSize(0, 0));
}

TEST_F(MainWindowAppearanceTest, ItsUnloadMovesTheRegisteredWindowsForward) {
    auto& table = windowRegistryState().arr_window;
    // A nonzero num marks a record as in use, and sys_num holds the form's place in the loaded
    // list.
    table[0].num = 1;
    table[0].sys_num = 5;
    table[3].num = 2;
    table[3].sys_num = 7;
    table[4].sys_num = 9; // a free record
    // Taken before the unload, to compare with the place afterwards.
    const int screenPlace = loadedForms().indexOf(openScreen());
    delete FrmBkrnd::loaded();
    // The background stood at place 1, so later places drop by one: 5 becomes 4 and 7 becomes 6.
    // The free record keeps its 9.
    EXPECT_EQ(table[0].sys_num, 4);
    EXPECT_EQ(table[3].sys_num, 6);
    EXPECT_EQ(table[4].sys_num, 9);
    EXPECT_EQ(loadedForms().indexOf(loadedForm(QStringLiteral("kelet"))), screenPlace - 1);
}

TEST_F(MainWindowAppearanceTest, SelectFontKeepsAnInstalledFontAndTellsWhichReplacesAMissingOne) {
    // A precondition of the machine: without this font the next check would test the replacement
    // instead.
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
    // The lookup ignores case, but the name comes back in the caller's spelling.
    EXPECT_EQ(SelectFont(QStringLiteral("dejavu SANS"), true), QStringLiteral("dejavu SANS"));
    EXPECT_TRUE(boxes.isEmpty());

    const QString missing = QStringLiteral("No Such Font Anywhere");
    const QString substitute = SelectFont(missing, false);
    EXPECT_FALSE(substitute.isEmpty());
    EXPECT_NE(substitute, missing);
    EXPECT_TRUE(boxes.isEmpty()) << "asked to be quiet";

    for (const bool rtl : {false, true}) {
        boxes.clear();
        foundationState().sw_rtl = rtl;
        // The replacement depends neither on the reading direction nor on whether a box is shown.
        EXPECT_EQ(SelectFont(missing, true), substitute);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, QStringLiteral("פונט No Such Font Anywhere לא מותקן במחשב , הוחלף בפונט ") + substitute);
        // Right-to-left keeps the 16 and adds the bits 0x180000, which gives 0x180010.
        EXPECT_EQ(boxes[0].style, rtl ? 0x180010 : 16);
    }

    // No name: not replaced by the first font the system lists for no name.
    boxes.clear();
    for (const QString& none : {QString(), QStringLiteral("   ")}) {
        // A name of blanks alone also comes back empty, not as the three blanks passed in.
        EXPECT_EQ(SelectFont(none, true), QString()) << '"' << none.toStdString() << '"';
        EXPECT_TRUE(boxes.isEmpty());
    }
}

TEST_F(MainWindowAppearanceTest, ToolbarBackgroundGoesToTheKindOfWindow) {
    const QColor pale(250, 240, 200);
    auto* host = new QWidget(main.get());
    auto* bar = new QToolBar(host);
    // Mode 2 paints the tool bars found under the target, not the target itself.
    SetToolbarBackground(host, QBrush(pale), 2);
    EXPECT_EQ(bar->palette().color(QPalette::Window), pale);
    EXPECT_TRUE(bar->autoFillBackground());
    auto* later = new QToolBar(main.get());
    // This bar hangs under the main window and not under host, so its colour can't be inherited
    // from there. Polishing makes Qt settle the palette now instead of at the first show.
    later->ensurePolished();
    EXPECT_EQ(later->palette().color(QPalette::Window), pale) << "a tool bar made later paints so too";

    // Mode 1 paints the target's own kind.
    const QColor mint(200, 250, 220);
    SetToolbarBackground(main->StatusBar1, QBrush(mint), 1);
    EXPECT_EQ(main->Status_Msg->palette().color(QPalette::Window), mint) << "every status bar";

    // Other modes, and a target without a tool bar, change nothing.
    SetToolbarBackground(host, QBrush(Qt::red), 3);
    SetToolbarBackground(main->StatusBar1, QBrush(Qt::red), 2);
    EXPECT_EQ(bar->palette().color(QPalette::Window), pale);
    EXPECT_EQ(main->StatusBar1->palette().color(QPalette::Window), mint);
}

TEST_F(MainWindowAppearanceTest, MenuPicturesGoToTheItemThePathNames) {
    QMenuBar* bar = main->menuBar();
    ASSERT_GT(bar->actions().size(), 3);
    QMenu* third = bar->actions().at(2)->menu();
    ASSERT_NE(third, nullptr);
    // Position 5 must exist before the path {2, 5} can name it, so a shorter menu is filled up to
    // six items.
    while (third->actions().size() < 6)
        third->addAction(QStringLiteral("x"));
    QAction* item = third->actions().at(5);

    QPixmap plain(16, 16), ticked(16, 16);
    plain.fill(Qt::blue);
    ticked.fill(Qt::green);
    // Positions count from zero: {2, 5} is the sixth item of the third menu.
    set_menu_pictures(plain, ticked, main.get(), {2, 5});
    ASSERT_FALSE(item->icon().isNull());
    // Off is the unticked state and On the ticked one. The middle pixel of the 16 by 16 picture is
    // enough, as each is one flat colour.
    EXPECT_EQ(item->icon().pixmap(16, 16, QIcon::Normal, QIcon::Off).toImage().pixelColor(8, 8), QColor(Qt::blue));
    EXPECT_EQ(item->icon().pixmap(16, 16, QIcon::Normal, QIcon::On).toImage().pixelColor(8, 8), QColor(Qt::green));

    // Without a tick picture the picture shows in both states.
    set_menu_pictures(plain, QPixmap(), main.get(), {2, 5});
    EXPECT_EQ(item->icon().pixmap(16, 16, QIcon::Normal, QIcon::On).toImage().pixelColor(8, 8), QColor(Qt::blue));

    // One position names an item of the menu bar itself.
    set_menu_pictures(plain, ticked, main.get(), {1});
    EXPECT_FALSE(bar->actions().at(1)->icon().isNull());

    // A path that leads nowhere changes nothing; an empty picture removes.
    set_menu_pictures(ticked, ticked, main.get(), {2, 500});
    // The path before this fails at its second step, this one at its first. Both carry the green
    // picture, so the blue still found in the item proves that neither landed.
    set_menu_pictures(ticked, ticked, main.get(), {500, 1});
    EXPECT_EQ(item->icon().pixmap(16, 16, QIcon::Normal, QIcon::Off).toImage().pixelColor(8, 8), QColor(Qt::blue));
    // The first picture alone decides on removal; the tick picture given with it is not used.
    set_menu_pictures(QPixmap(), ticked, main.get(), {2, 5});
    EXPECT_TRUE(item->icon().isNull());
}

} // namespace
} // namespace veltra
