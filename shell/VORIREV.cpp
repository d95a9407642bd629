#include "VORIREV.h"

#include <algorithm>

#include "FrmBkrnd.h"
#include "program_icon.h"
#include "event_guard.h"
#include "frm_buffer.h"
#include "image_list.h"
#include "input_screen_state.h"
#include "geometry/twips.h"
#include "loaded_forms.h"
#include "mdl_Maintenance.h"
#include "menu_shortcut_priority.h"
#include "message_line_pictures.h"
#include "one_based.h"
#include "session_state.h"
#include "status_panel.h"
#include "vb/vb_values.h"
#include "window_focus_return.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QIcon>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace veltra {
namespace {
VORIREV* loadedInstance = nullptr;

// The icon's pictures step by step: the four forward and back, then two
// steps holding the first.
const char* const kIconSteps[] = {nullptr,   "hodaa_1", "hodaa_2", "hodaa_3", "hodaa_4",
                                  "hodaa_3", "hodaa_2", "hodaa_1", nullptr};
constexpr int kIconStepCount = int(std::size(kIconSteps));
} // namespace

VORIREV::VORIREV(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("VORIREV"));
    setWindowTitle(QStringLiteral("Veltra Plus"));
    setWindowIcon(programIcon());
    loadedForms().load(this);
    buildFrame();

    f_buffer = commands_.item(QStringLiteral("f_buffer"));
    f_scan = commands_.item(QStringLiteral("f_scan"));
    f_showFavToolbar = commands_.item(QStringLiteral("f_showFavToolbar"));
    f_write_file = commands_.item(QStringLiteral("f_write_file"));
    f_no_write_file = commands_.item(QStringLiteral("f_no_write_file"));
    connect(f_write_file, &QAction::triggered, this, [this] {
        guarded(QStringLiteral("f_write_file_Click"), [this] { f_write_file_Click(); });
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
    // The background window follows every change of the inner area.
    mdi->viewport()->installEventFilter(this);
    layout->addWidget(StatusBar1);
    layout->addWidget(Status_Msg);
    setStatusBar(nullptr);
    auto* central = new QWidget(this);
    // The favourites bar takes a side of the child area: above it at first.
    centralGrid_ = new QGridLayout(central);
    centralGrid_->setContentsMargins(0, 0, 0, 0);
    centralGrid_->setSpacing(0);
    favouritesHolder_ = buildFavouritesBar();
    centralGrid_->addWidget(favouritesHolder_, 0, 1);
    centralGrid_->addWidget(mdi, 1, 1);
    centralGrid_->setRowStretch(1, 1);
    centralGrid_->setColumnStretch(1, 1);
    centralGrid_->addWidget(bottom, 3, 0, 1, 3);
    setCentralWidget(central);

    // The status bar lays its panels out from the left in both reading
    // directions; whoever fills them orders them for the direction. Right to
    // left, a spring before them keeps them against the right edge, where a
    // right-to-left reader starts.
    auto* spring = new QWidget(StatusBar1);
    spring->setObjectName(QStringLiteral("StatusBar1_spring"));
    StatusBar1->addWidget(spring, 1);
    statusPanels_ = addStatusPanels(StatusBar1, 7);
    StatusBar1->setSizeGripEnabled(false);
    // Nothing can be dropped on the status bars.
    StatusBar1->setCursor(Qt::ForbiddenCursor);
    Status_Msg->setCursor(Qt::ForbiddenCursor);
    // Built right to left; the station settings may turn it.
    setRightToLeft(true);

    Timer_Status_Msg = new QTimer(this);
    Timer_Status_Msg->setInterval(100);
    connect(Timer_Status_Msg, &QTimer::timeout, this, [this] {
        guarded(QStringLiteral("Timer_Status_Msg_Timer"), [this] { Timer_Status_Msg_Timer(); });
    });

    connectCommands();
    new MenuShortcutPriority(this, commands_);
    new WindowFocusReturn(this);
    loadedInstance = this;
    MDIForm_Load();
}

VORIREV::~VORIREV() {
    if (loadedInstance == this)
        loadedInstance = nullptr;
}

VORIREV* VORIREV::loaded() { return loadedInstance; }

VORIREV& VORIREV::get() {
    if (!loadedInstance)
        new VORIREV;
    return *loadedInstance;
}

QWidget* VORIREV::ActiveForm() const {
    QMdiSubWindow* child = mdi->currentSubWindow();
    if (!child || !child->widget())
        throw vb::VbError(vb::ObjectNotSet);
    return child->widget();
}

QMdiSubWindow* VORIREV::showChildForm(QWidget* form) {
    // A form its load has sized keeps that size inside its frame: the frame
    // is made around the form, not the form fitted into a least frame.
    const bool sized = form->testAttribute(Qt::WA_Resized);
    const QSize wanted = form->size();
    QMdiSubWindow* child = mdi->addSubWindow(form);
    child->setObjectName(form->objectName());
    // A child window without a picture of its own shows none.
    if (form->windowIcon().isNull() || form->windowIcon().cacheKey() == QApplication::windowIcon().cacheKey()) {
        QPixmap none(16, 16);
        none.fill(Qt::transparent);
        child->setWindowIcon(QIcon(none));
    }
    form->show();
    if (sized && !wanted.isEmpty()) {
        // The area placed the frame at its least size; grown around the
        // form, it keeps the edge its reading starts from, so a right-to-left
        // window grows leftwards and stays in sight.
        const int right = child->geometry().right();
        const QSize chrome = child->size() - form->size();
        // A form designed larger than the work area is placed inside it and
        // shows the rest through scroll bars of its own, never past the
        // area's edges.
        const QSize room = mdi->viewport()->size();
        child->resize((wanted + chrome).boundedTo(room));
        int x = child->x();
        if (mdi->layoutDirection() == Qt::RightToLeft)
            x = right - child->width() + 1;
        // While an entry opens its screens are built that much lower, out
        // of sight, and come into view together once the host first hands
        // control back.
        const int16_t opening = inputScreenState().g_knisa_top_offset;
        const int below = form->objectName() == QLatin1String("kelet") && opening > 0 ? twips::toPixels(opening) : 0;
        child->move(std::clamp(x, 0, std::max(0, room.width() - child->width())),
                    std::clamp(child->y(), 0, std::max(0, room.height() - child->height())) + below);
    }
    mdi->setActiveSubWindow(child);
    return child;
}

StatusPanel* VORIREV::StatusBar1_Panels(int index) const { return oneBased(statusPanels_, index); }

void VORIREV::Timer_Status_Msg_Timer() {
    // A hidden message line keeps its icon and its step still.
    if (Status_Msg->isHidden())
        return;
    if (const char* key = kIconSteps[status_msg_step_]) {
        // The cycle starts again on the picture it ended with: set again, it
        // would repaint the line with nothing changed.
        if (status_msg_picture_ != QLatin1String(key)) {
            status_msg_picture_ = QString::fromLatin1(key);
            Status_Msg_icon->setPixmap(messageLinePicture(status_msg_picture_));
        }
    }
    status_msg_step_ = (status_msg_step_ + 1) % kIconStepCount;
}

void VORIREV::closeEvent(QCloseEvent* event) {
    int cancel = 0;
    MDIForm_Unload(cancel);
    if (cancel)
        event->ignore();
    else
        event->accept();
}

void VORIREV::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        MDIForm_Activate();
    QMainWindow::changeEvent(event);
}

bool VORIREV::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Status_Msg && event->type() == QEvent::MouseButtonPress)
        guarded(QStringLiteral("Status_Msg_PanelClick"), [] { del_hodaa(); });
    if (watched == PicBarFav && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove))
        return favouritesBarEvent(event) || QMainWindow::eventFilter(watched, event);
    if (watched == mdi->viewport() && event->type() == QEvent::Resize) {
        if (FrmBkrnd* background = FrmBkrnd::loaded())
            background->SetSize();
    }
    return QMainWindow::eventFilter(watched, event);
}

void VORIREV::f_write_file_Click() {
    sessionState().sw_log_to_file = true;
    f_write_file->setChecked(true);
    f_no_write_file->setChecked(false);
}

} // namespace veltra
