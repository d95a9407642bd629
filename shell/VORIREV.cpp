#include "VORIREV.h"

#include "session_state.h"

#include <QAction>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>

namespace veltra {
namespace {
VORIREV* g_loaded = nullptr;
}

VORIREV::VORIREV() {
    setObjectName(QStringLiteral("VORIREV"));
    QMenu* file = menuBar()->addMenu(QStringLiteral("קובץ"));
    f_write_file = file->addAction(QStringLiteral("כתיבה לקובץ"));
    f_write_file->setObjectName(QStringLiteral("f_write_file"));
    f_write_file->setCheckable(true);
    f_no_write_file = file->addAction(QStringLiteral("ללא כתיבה לקובץ"));
    f_no_write_file->setObjectName(QStringLiteral("f_no_write_file"));
    f_no_write_file->setCheckable(true);
    f_no_write_file->setChecked(true);
    f_scan = file->addAction(QStringLiteral("סריקה"));
    f_scan->setObjectName(QStringLiteral("f_scan"));
    f_scan->setEnabled(false);
    f_showFavToolbar = file->addAction(QStringLiteral("הצג סרגל מועדפים"));
    f_showFavToolbar->setObjectName(QStringLiteral("f_showFavToolbar"));
    f_showFavToolbar->setCheckable(true);

    auto* favourites = new QToolBar(this);
    favourites->setObjectName(QStringLiteral("PicBarFav"));
    addToolBar(Qt::TopToolBarArea, favourites);
    PicBarFav = favourites;
    RizeFToolbar = new QWidget(this);
    RizeFToolbar->setObjectName(QStringLiteral("RizeFToolbar"));

    tab_win = new QTabBar(this);
    tab_win->setObjectName(QStringLiteral("tab_win"));
    setCentralWidget(tab_win);

    Status_Msg = new QStatusBar(this);
    Status_Msg->setObjectName(QStringLiteral("Status_Msg"));
    setStatusBar(Status_Msg);
    Timer_Status_Msg.setInterval(100);
    g_loaded = this;
}

VORIREV::~VORIREV() {
    if (g_loaded == this)
        g_loaded = nullptr;
}

VORIREV* VORIREV::loaded() { return g_loaded; }

VORIREV& VORIREV::get() {
    if (!g_loaded)
        new VORIREV;
    return *g_loaded;
}

// The built-in captions stand until caption files name the menu items.
void VORIREV::SetMenuCaption() {}
void VORIREV::SetToolbarCaption(const QString&, const QString&) {}

// The menu holds no favourites entries of its own yet to clear or add.
void VORIREV::DelFavoritesMenu() {}
void VORIREV::BuildFavoritesMenu() {}

void VORIREV::f_write_file_Click() {
    sessionState().sw_log_to_file = true;
    f_write_file->setChecked(true);
    f_no_write_file->setChecked(false);
}

} // namespace veltra
