/*
 * Builds the main window's frame and answers its load, activate and close events and changes of
 * the screen's work area. buildFrame fills commands_ from the menu first, because its later
 * connections and the handlers find their items there by name. buildFavouritesBar makes the bar
 * with a hidden button at index 0 of MnuButton, the base for those added later. A click on a
 * favourite ends in open_favorite_entry, while a right click on a button stores its code in
 * favouriteCode_ and has SetFavoritesMenu enable the fitting command. Favourites buttons are
 * measured in twips and Qt geometry in pixels, hence the conversions.
 */
#include "VORIREV.h"

#include "BufferModule.h"
#include "FrmBkrnd.h"
#include "SetToolBarColor.h"
#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "command_toolbar.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "dialog_library/dialog_captions.h"
#include "geometry/twips.h"
#include "image_list.h"
#include "main_toolbars.h"
#include "mdl_Maintenance.h"
#include "mdl_arr_window.h"
#include "mdl_screen_event.h"
#include "mdl_system.h"
#include "message_box/message_box.h"
#include "session_state.h"
#include "tab_strip.h"
#include "toolbar_pictures.h"
#include "twips_button.h"
#include "window_registry_state.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

namespace veltra {
namespace {

// A twip is 1/1440 inch, so at 96 dots per inch this is 26 pixels.
constexpr int kWindowBarHeight = 390; // twips

QString procedure(const char* name) { return QString::fromLatin1(name); }

} // namespace

void VORIREV::buildFrame() {
    mdi = new QMdiArea(this);
    mdi->setObjectName(QStringLiteral("mdi"));
    mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    menu_.build(menuBar(), commands_);

    Toolbar_main = new CommandToolbar(QStringLiteral("Toolbar_main"), this);
    buildMainToolbar(*Toolbar_main);
    // The member keeps ownership of the pictures and the toolbar gets a bare pointer, so the
    // member must live as long as the toolbar uses them.
    img_tollbar = makeMainToolbarImages();
    Toolbar_main->setImageList(img_tollbar.get());
    addToolBar(Qt::TopToolBarArea, Toolbar_main);
    commands_.addToolbar(Toolbar_main);

    Toolbar_applications = new CommandToolbar(QStringLiteral("Toolbar_applications"), this);
    buildApplicationsToolbar(*Toolbar_applications);
    img_applications = makeApplicationImages();
    Toolbar_applications->setImageList(img_applications.get());
    // Buttons are counted from 1. A button's own key also names its picture, so renaming one means
    // renaming the other.
    for (int i = 1; i <= Toolbar_applications->ButtonsCount(); ++i)
        Toolbar_applications->Buttons(i)->setImage(Toolbar_applications->Buttons(i)->Key());
    // A line of its own under the main toolbar, which would otherwise leave
    // it no room for its buttons.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, Toolbar_applications);
    Toolbar_applications->hide();
    commands_.addToolbar(Toolbar_applications);

    addToolBarBreak(Qt::TopToolBarArea);
    Toolbar_win = new QToolBar(this);
    Toolbar_win->setObjectName(QStringLiteral("Toolbar_win"));
    Toolbar_win->setMovable(false);
    Toolbar_win->setFloatable(false);
    frm_win = new QFrame(Toolbar_win);
    frm_win->setObjectName(QStringLiteral("frm_win"));
    auto* strip = new QHBoxLayout(frm_win);
    strip->setContentsMargins(0, 0, 0, 0);
    // The window toolbar is as high as a row of tabs; the strip fills it.
    frm_win->setMinimumHeight(twips::toPixels(kWindowBarHeight));
    tab_win = new TabStrip(frm_win);
    tab_win->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    strip->addWidget(tab_win, 1);
    Toolbar_win->addWidget(frm_win);
    addToolBar(Qt::TopToolBarArea, Toolbar_win);
    Toolbar_win->hide();

    connect(tab_win, &TabStrip::MouseDown, this, &VORIREV::tab_win_MouseDown);
    connect(tab_win, &TabStrip::MouseUp, this, &VORIREV::tab_win_MouseUp);
    connect(tab_win, &TabStrip::KeyDown, this, &VORIREV::tab_win_KeyDown);
    connect(tab_win, &TabStrip::KeyPress, this, &VORIREV::tab_win_KeyPress);

    connect(commands_.item(QStringLiteral("f_status_bar")), &QAction::triggered, this, &VORIREV::f_status_bar_Click);
    connect(commands_.item(QStringLiteral("f_excel")), &QAction::triggered, this, &VORIREV::f_excel_Click);
    // Element 0 of the favourites group is connected here with a fixed index; Add2Favorites
    // connects the later ones itself.
    connect(commands_.item(QStringLiteral("tmpf")), &QAction::triggered, this, [this] { tmpf_Click(0); });
    if (QMenu* windows = commands_.item(QStringLiteral("f_window"))->menu())
        connect(windows, &QMenu::aboutToShow, this, &VORIREV::listChildWindows);

    // Qt reports the work area in pixels, while SysInfo1_DisplayChanged expects twips like its
    // other callers' measures.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::availableGeometryChanged, this, [this](const QRect& area) {
            SysInfo1_DisplayChanged(twips::fromPixels(area.left()), twips::fromPixels(area.top()),
                                    twips::fromPixels(area.width()), twips::fromPixels(area.height()));
        });
}

// Returns a holder with the bar above a thin strip; the caller has to place it in the window. One
// of the two shows at a time once f_showFavToolbar_Click has run.
QWidget* VORIREV::buildFavouritesBar() {
    auto* holder = new QWidget(this);
    auto* row = new QVBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    PicBarFav = new QFrame(holder);
    PicBarFav->setObjectName(QStringLiteral("PicBarFav"));
    PicBarFav->setFixedHeight(twips::toPixels(255));
    PicBarFav->installEventFilter(this);
    // This button stays hidden and stands for no favourite. Add2Favorites copies its size and
    // positions the first real button from it, so MnuButton must never be without it.
    auto* first = new TwipsButton(PicBarFav);
    first->setObjectName(QStringLiteral("MnuButton"));
    first->setText(QStringLiteral("b1"));
    first->setLeft(10);
    first->hide();
    MnuButton.append(first);
    // The fixed 0 holds because favourites are inserted and removed from index 1 up.
    connect(first, &QPushButton::clicked, this, [this] { MnuButton_Click(0); });
    connect(first, &TwipsButton::MouseDown, this,
            [this](int button, int shift, int x, int y) { MnuButton_MouseDown(0, button, shift, x, y); });

    RizeFToolbar = new QFrame(holder);
    RizeFToolbar->setObjectName(QStringLiteral("RizeFToolbar"));
    RizeFToolbar->setFixedHeight(4);

    row->addWidget(PicBarFav);
    row->addWidget(RizeFToolbar);
    return holder;
}

void VORIREV::MDIForm_Load() {
    guarded(procedure("MDIForm_Load"), [this] {
        // Matched by Unhook in MDIForm_Unload, on the one path there that lets the window close.
        Hook();
        SetToolBarMain(false, true);
        SetToolbarBackground(Toolbar_main, QBrush(Qt::white), 1);
        SetToolbarBackground(StatusBar1, QBrush(Qt::white), 1);
        for (int i = 1; i <= Toolbar_main->ButtonsCount(); ++i) {
            ToolbarButton* button = Toolbar_main->Buttons(i);
            // Buttons without a key have no picture to look up and are passed over.
            if (!button->Key().isEmpty())
                button->setImage(button->Key());
        }
        // The document-management menu offers its search only.
        commands_.item(QStringLiteral("f_DigitalArchive"))->setVisible(true);
        for (const char* name : {"f_showDA", "f_addDA", "f_signSecond"})
            commands_.item(QString::fromLatin1(name))->setVisible(false);
        // The window cannot be closed past the exit command: closing it is
        // the exit command (see MDIForm_Unload).
        PicBarFav->setVisible(commands_.item(QStringLiteral("f_showFavToolbar"))->isChecked());
    });
}

void VORIREV::MDIForm_Activate() {
    guarded(procedure("MDIForm_Activate"), [this] {
        ipus_active_deactive_parms();
        // The strip of open windows is as wide as the main toolbar above it;
        // a toolbar not shown yet has no width to give.
        if (!Toolbar_main->isHidden()) {
            // Setting the frame first matters, since the tab strip then takes its width from the
            // frame.
            frm_win->setFixedWidth(Toolbar_main->width());
            tab_win->setFixedWidth(frm_win->width());
        }
    });
}

// Sets cancel to 1 to keep the window open. An open modal window blocks closing outright;
// otherwise the close passes only if sw_end_process was set beforehand, and without it the request
// is turned into the exit command.
void VORIREV::MDIForm_Unload(int& cancel) {
    guarded(procedure("MDIForm_Unload"), [&] {
        // Runs on each attempt to close, including those cancelled below.
        StopRecoredBuffer();
        FoundationState& s = foundationState();
        if (windowRegistryState().sw_modaly_win) {
            cancel = 1;
        } else if (!s.sw_end_process) {
            // Closing the window asks what the exit command asks.
            cancel = 1;
            f_exit_Click();
        } else {
            // The flag serves for one close; cleared here, it can't let a later one through
            // without the question.
            s.sw_end_process = false;
            Unhook();
        }
    });
}

// Shrinks the current child window when the work area has become smaller than it; other children
// are left alone. The arguments are in twips, the child's geometry in pixels. At 15 twips a pixel,
// a child 800 pixels wide counts as 12000, so a work width of 9600 cuts it to 640 pixels.
void VORIREV::SysInfo1_DisplayChanged(int work_left, int work_top, int work_width, int work_height) {
    guarded(procedure("SysInfo1_DisplayChanged"), [&] {
        QMdiSubWindow* child = mdi->currentSubWindow();
        if (!child)
            return;
        QRect place = child->geometry();
        bool wasMaximized = false;
        // A maximized window has to be restored before it can be resized, and place is read again
        // because it held the maximized geometry. If both checks below call this, the second call
        // finds the window normal and changes nothing.
        auto normal = [&] {
            if (child->isMaximized()) {
                wasMaximized = true;
                child->showNormal();
                place = child->geometry();
            }
        };
        if (work_width < twips::fromPixels(place.width())) {
            normal();
            // setLeft moves the left edge and keeps the right one, which alters the width, so the
            // width must be set after it. The same goes for top and height below.
            place.setLeft(twips::toPixels(work_left));
            place.setWidth(twips::toPixels(work_width));
        }
        if (work_height < twips::fromPixels(place.height())) {
            normal();
            place.setTop(twips::toPixels(work_top));
            place.setHeight(twips::toPixels(work_height));
        }
        child->setGeometry(place);
        if (wasMaximized)
            child->showMaximized();
    });
}

void VORIREV::SetToolBarMain(bool show, bool resize_background) {
    Toolbar_main->setVisible(show);
    if (resize_background)
        FrmBkrnd::get().SetSize();
}

// 0 cascades, 1 stacks the windows as rows from top to bottom, and any other value sets them side
// by side as columns.
void VORIREV::Arrange(int arrangement) {
    if (arrangement == 0) {
        mdi->cascadeSubWindows();
        return;
    }
    QList<QMdiSubWindow*> children;
    // Stacking order ends with the topmost window, so the one in front gets the last row or
    // column. Hidden and minimized windows take no share of the space.
    for (QMdiSubWindow* child : mdi->subWindowList(QMdiArea::StackingOrder))
        if (child->isVisible() && !child->isMinimized())
            children.append(child);
    // Also keeps the divisions by n below from dividing by zero.
    if (children.isEmpty())
        return;
    const QRect area = mdi->viewport()->rect();
    const int n = int(children.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* child = children[i];
        if (child->isMaximized())
            child->showNormal();
        // Multiplying before dividing keeps rounding errors from adding up. Three rows in 800
        // pixels start at 0, 266 and 533, each 266 high, which leaves a pixel free here and there.
        if (arrangement == 1)
            child->setGeometry(0, area.height() * i / n, area.width(), area.height() / n);
        else
            child->setGeometry(area.width() * i / n, 0, area.width() / n, area.height());
    }
}

// Lays the buttons out in a row when across is true, otherwise in a column. Sizes are set on the
// first button alone; the others keep their own and are placed from the one before, so the loops
// must run upwards. In a row of buttons 615 wide the lefts are 0, 635 and 1270.
void VORIREV::SetMnuButtonPoz(bool across) {
    TwipsButton* first = MnuButton.first();
    if (!across) {
        first->setLeft(10);
        first->setTop(0);
        first->setHeight(255);
        PicBarFav->setFixedWidth(twips::toPixels(600));
        for (int i = 1; i < MnuButton.size(); ++i) {
            MnuButton[i]->setLeft(first->Left());
            MnuButton[i]->setTop(MnuButton[i - 1]->Top() + MnuButton[i - 1]->Height() + 20);
        }
    } else {
        first->setLeft(0);
        first->setWidth(615);
        first->setTop(0);
        PicBarFav->setFixedHeight(twips::toPixels(255));
        for (int i = 1; i < MnuButton.size(); ++i) {
            MnuButton[i]->setLeft(MnuButton[i - 1]->Left() + MnuButton[i - 1]->Width() + 20);
            MnuButton[i]->setTop(5);
        }
    }
}

void VORIREV::f_status_bar_Click() {
    guarded(procedure("f_status_bar_Click"),
            [this] { visible_StatusBar1(!commands_.item(QStringLiteral("f_status_bar"))->isChecked(), true); });
}

void VORIREV::MnuButton_Click(int index) {
    guarded(procedure("Button_Click - Can not open Program..."), [&] {
        open_favorite_entry(MnuButton.at(index)->text());
        // With the strip showing, the bar is not switched on for good, so it is put away once an
        // entry has been chosen.
        PicBarFav->setVisible(RizeFToolbar->isHidden());
    });
}

void VORIREV::MnuButton_MouseDown(int index, int button, int shift, int x, int y) {
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    // Button 2 is the right one; other buttons bring up no menu.
    if (button != 2)
        return;
    // Stored before the call, so SetFavoritesMenu finds the code unchanged and has just the two
    // commands to enable or disable. It takes references, hence the local copies.
    favouriteCode_ = MnuButton.at(index)->text();
    favouriteDescription_ = MnuButton.at(index)->toolTip();
    QString code = favouriteCode_;
    QString description = favouriteDescription_;
    SetFavoritesMenu(code, description);
    if (QMenu* popup = commands_.item(QStringLiteral("f_help_tree"))->menu())
        popup->popup(QCursor::pos());
}

void VORIREV::tmpf_Click(int index) {
    guarded(procedure("tmpf_Click - Can not open Program..."), [&] {
        // The code comes from the item's data, because its text carries the description as well.
        open_favorite_entry(commands_.elements(QStringLiteral("tmpf")).at(index)->data().toString());
    });
}

// Remembers the code that f_DelFromFavorites_Click will remove, and enables either adding or
// deleting, never both. A description passed with an unchanged code is not taken over.
void VORIREV::SetFavoritesMenu(QString& code, QString& description) {
    guarded(procedure("SetFavoritesMenu"), [&] {
        if (code != favouriteCode_) {
            favouriteCode_ = code;
            favouriteDescription_ = description;
        }
        bool favourite = false;
        for (QAction* item : commands_.elements(QStringLiteral("tmpf")))
            if (item->data().toString() == code.trimmed()) {
                favourite = true;
                break;
            }
        commands_.item(QStringLiteral("f_Add2Favorites"))->setEnabled(!favourite);
        commands_.item(QStringLiteral("f_DelFromFavorites"))->setEnabled(favourite);
    });
}

// Opens the entry directly when the f_open_menu command is enabled or frm_print is loaded, but
// answers with a message if that entry is the current one. Otherwise the request goes to the
// loaded menu tree by method name, so renaming EnterFromFavorites there would fail only at run
// time. With no tree loaded, nothing happens.
void VORIREV::open_favorite_entry(const QString& code) {
    if (commands_.item(QStringLiteral("f_open_menu"))->isEnabled() || IsLoaded(QStringLiteral("frm_print"))) {
        if (code != sessionState().curr_knisa)
            open_process_by_shell(code, QString());
        else
            tipul_hodaa(QStringLiteral("ל"),
                        GetMessage(QStringLiteral("85"), QStringLiteral("פעולה לא חוקית, לא ניתן להכנס שנית לתכנית")),
                        QStringLiteral("ל"));
        return;
    }
    // The menu tree opens the entry as if the user chose it there.
    if (QWidget* tree = loadedForm(QStringLiteral("Tree")))
        QMetaObject::invokeMethod(tree, "EnterFromFavorites", Q_ARG(QString, code));
}

void VORIREV::setRightToLeft(bool right_to_left) {
    const Qt::LayoutDirection direction = right_to_left ? Qt::RightToLeft : Qt::LeftToRight;
    setLayoutDirection(direction);
    // Menus, drop-downs and pop-ups are windows of their own: they take the
    // application's direction (also those made later), and the menus made
    // already follow at once.
    QApplication::setLayoutDirection(direction);
    dialog_library::setInterfaceDirection(direction);
    for (QMenu* menu : findChildren<QMenu*>())
        menu->setLayoutDirection(direction);
    // An explicit direction stops the status bar from following the window, so its panels keep
    // their order; the spring shows in the right-to-left case alone.
    StatusBar1->setLayoutDirection(Qt::LeftToRight);
    if (QWidget* spring = StatusBar1->findChild<QWidget*>(QStringLiteral("StatusBar1_spring")))
        spring->setVisible(right_to_left);
}

// Runs each time the window menu is about to open, so the list, its titles and the check mark are
// fresh.
void VORIREV::listChildWindows() {
    QMenu* windows = commands_.item(QStringLiteral("f_window"))->menu();
    // Deleting an action also takes it out of the menu. The list holds the separator too, and is
    // cleared afterwards because its pointers are then dead.
    for (QAction* entry : windowEntries_)
        delete entry;
    windowEntries_.clear();
    // The windows the user can go to: those shown, by their titles as they
    // read (a host's title comes padded with blanks, and a window without a
    // title has nothing to show in the list).
    QList<QPair<QMdiSubWindow*, QString>> shown;
    for (QMdiSubWindow* child : mdi->subWindowList()) {
        const QString title = child->windowTitle().simplified();
        if (child->isVisible() && !title.isEmpty())
            shown.append({child, title});
    }
    if (shown.isEmpty())
        return;
    // Added after the check for an empty list, so the menu never ends in a bare separator from
    // here.
    windowEntries_.append(windows->addSeparator());
    for (const auto& window : shown) {
        QMdiSubWindow* child = window.first;
        QAction* entry = windows->addAction(window.second);
        entry->setCheckable(true);
        entry->setChecked(child == mdi->currentSubWindow());
        connect(entry, &QAction::triggered, this, [this, child] { mdi->setActiveSubWindow(child); });
        windowEntries_.append(entry);
    }
}

} // namespace veltra
