#include "VORIREV.h"

#include "event_guard.h"
#include "frm_buffer.h"
#include "image_list.h"
#include "loaded_forms.h"
#include "one_based.h"
#include "status_panel.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace veltra {
namespace {
VORIREV* loadedInstance = nullptr;
}

VORIREV::VORIREV(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("VORIREV"));
    setWindowTitle(QStringLiteral("Veltra Plus"));
    loadedForms().load(this);
    buildFrame();

    f_buffer = commands_.item(QStringLiteral("f_buffer"));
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
    Status_Msg_text = new QLabel(Status_Msg);
    Status_Msg_text->setObjectName(QStringLiteral("Status_Msg_text"));
    Status_Msg->addWidget(Status_Msg_text, 1);
    Status_Msg->hide();
    layout->addWidget(StatusBar1);
    layout->addWidget(Status_Msg);
    setStatusBar(nullptr);
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(buildFavouritesBar());
    outer->addWidget(mdi_area, 1);
    outer->addWidget(bottom);
    setCentralWidget(central);

    // The status bar lays its panels out from the left in both reading
    // directions; whoever fills them orders them for the direction.
    statusPanels_ = addStatusPanels(StatusBar1, 7);
    // Built right to left; the station settings may turn it.
    setRightToLeft(true);
    StatusBar1->setSizeGripEnabled(false);
    // Nothing can be dropped on the status bars.
    StatusBar1->setCursor(Qt::ForbiddenCursor);
    Status_Msg->setCursor(Qt::ForbiddenCursor);

    Timer_Status_Msg = new QTimer(this);
    Timer_Status_Msg->setInterval(100);

    loadedInstance = this;
    MDIForm_Load();
}

VORIREV::~VORIREV() {
    if (loadedInstance == this)
        loadedInstance = nullptr;
}

VORIREV* VORIREV::loaded() { return loadedInstance; }

QWidget* VORIREV::ActiveForm() const {
    QMdiSubWindow* child = mdi_area->currentSubWindow();
    return child ? child->widget() : nullptr;
}

QMdiSubWindow* VORIREV::showChildForm(QWidget* form) {
    QMdiSubWindow* child = mdi_area->addSubWindow(form);
    child->setObjectName(form->objectName());
    // A child window without a picture of its own shows none.
    if (form->windowIcon().isNull() || form->windowIcon().cacheKey() == QApplication::windowIcon().cacheKey()) {
        QPixmap none(16, 16);
        none.fill(Qt::transparent);
        child->setWindowIcon(QIcon(none));
    }
    form->show();
    mdi_area->setActiveSubWindow(child);
    return child;
}

StatusPanel* VORIREV::StatusBar1_Panels(int index) const { return oneBased(statusPanels_, index); }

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

} // namespace veltra
