#include "VORIREV.h"

#include "event_guard.h"
#include "frm_buffer.h"
#include "mdl_Maintenance.h"
#include "message_line_pictures.h"
#include "vb/vb_values.h"
#include "session_state.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace veltra {
namespace {
VORIREV* loadedInstance = nullptr;
}

VORIREV::VORIREV(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("VORIREV"));

    f_buffer = new QAction(this);
    f_buffer->setObjectName(QStringLiteral("f_buffer"));
    f_buffer->setVisible(false);
    f_buffer->setEnabled(false);
    menuBar()->addAction(f_buffer);

    auto checkable = [this](QMenu* menu, const char* name, const QString& caption) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        item->setCheckable(true);
        return item;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("קובץ"));
    f_write_file = checkable(file, "f_write_file", QStringLiteral("כתיבה לקובץ"));
    f_no_write_file = checkable(file, "f_no_write_file", QStringLiteral("ללא כתיבה לקובץ"));
    f_no_write_file->setChecked(true);
    f_scan = file->addAction(QStringLiteral("סריקה"));
    f_scan->setObjectName(QStringLiteral("f_scan"));
    f_scan->setEnabled(false);
    f_showFavToolbar = checkable(file, "f_showFavToolbar", QStringLiteral("הצג סרגל מועדפים"));
    connect(f_write_file, &QAction::triggered, this, [this] {
        guarded(QStringLiteral("f_write_file_Click--- VORIREV"), [this] { f_write_file_Click(); });
    });

    auto* favourites = new QToolBar(this);
    favourites->setObjectName(QStringLiteral("PicBarFav"));
    addToolBar(Qt::TopToolBarArea, favourites);
    PicBarFav = favourites;
    auto* favouritesOff = new QToolBar(this);
    favouritesOff->setObjectName(QStringLiteral("RizeFToolbar"));
    addToolBar(Qt::TopToolBarArea, favouritesOff);
    RizeFToolbar = favouritesOff;
    connect(f_buffer, &QAction::triggered, this, [] {
        guarded(QStringLiteral("f_buffer_Click--- VORIREV"), [] {
            if (frm_buffer* window = frm_buffer::loaded())
                window->show();
        });
    });

    auto* bottom = new QWidget(this);
    auto* layout = new QVBoxLayout(bottom);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    StatusBar1 = new QStatusBar(bottom);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    Status_Msg = new QStatusBar(bottom);
    Status_Msg->setObjectName(QStringLiteral("Status_Msg"));
    Status_Msg->setSizeGripEnabled(false);
    Status_Msg_icon = new QLabel(Status_Msg);
    Status_Msg_icon->setObjectName(QStringLiteral("Status_Msg_icon"));
    Status_Msg_icon->setFixedSize(20, 18);
    Status_Msg_icon->setAlignment(Qt::AlignCenter);
    Status_Msg_text = new QLabel(Status_Msg);
    Status_Msg_text->setObjectName(QStringLiteral("Status_Msg_text"));
    Status_Msg->addWidget(Status_Msg_icon);
    Status_Msg->addWidget(Status_Msg_text, 1);
    Status_Msg->hide();
    // A click anywhere on the message line clears it (a click on a panel
    // reaches the line, as the panels take no clicks of their own).
    Status_Msg->installEventFilter(this);
    layout->addWidget(StatusBar1);
    layout->addWidget(Status_Msg);
    setStatusBar(nullptr);
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    tab_win = new QTabBar(central);
    tab_win->setObjectName(QStringLiteral("tab_win"));
    outer->addWidget(tab_win);
    mdi = new QMdiArea(central);
    mdi->setObjectName(QStringLiteral("mdi"));
    outer->addWidget(mdi, 1);
    outer->addWidget(bottom);
    setCentralWidget(central);

    Timer_Status_Msg = new QTimer(this);
    Timer_Status_Msg->setInterval(100);
    connect(Timer_Status_Msg, &QTimer::timeout, this, [this] {
        guarded(QStringLiteral("Timer_Status_Msg_Timer--- VORIREV"), [this] { Timer_Status_Msg_Timer(); });
    });

    loadedInstance = this;
}

VORIREV::~VORIREV() {
    if (loadedInstance == this)
        loadedInstance = nullptr;
}

VORIREV* VORIREV::loaded() { return loadedInstance; }

QWidget* VORIREV::ActiveForm() const {
    QMdiSubWindow* child = mdi->currentSubWindow();
    if (!child || !child->widget())
        throw vb::VbError(vb::ObjectNotSet);
    return child->widget();
}

void VORIREV::Timer_Status_Msg_Timer() {
    if (Status_Msg->isHidden())
        return;
    const QStringList keys = messageLinePictureKeys();
    status_msg_picture_ = keys[status_msg_step_];
    status_msg_step_ = (status_msg_step_ + 1) % int(keys.size());
    Status_Msg_icon->setPixmap(messageLinePicture(status_msg_picture_));
}

bool VORIREV::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Status_Msg && event->type() == QEvent::MouseButtonPress)
        guarded(QStringLiteral("Status_Msg_PanelClick--- VORIREV"), [] { del_hodaa(); });
    return QMainWindow::eventFilter(watched, event);
}

VORIREV& VORIREV::get() {
    if (!loadedInstance)
        new VORIREV;
    return *loadedInstance;
}

// The menu items carry their built-in captions; the caption files of the
// language rename the items, and this window has none that they name.
void VORIREV::SetMenuCaption() {}
void VORIREV::SetToolbarCaption(const QString&, const QString&) {}

// The favourites menu is made of the entries of the favourites file; the
// window keeps no favourites items of its own to clear or add.
void VORIREV::DelFavoritesMenu() {}
void VORIREV::BuildFavoritesMenu() {}

void VORIREV::f_write_file_Click() {
    sessionState().sw_log_to_file = true;
    f_write_file->setChecked(true);
    f_no_write_file->setChecked(false);
}

} // namespace veltra
