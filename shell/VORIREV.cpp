#include "VORIREV.h"

#include "event_guard.h"
#include "frm_buffer.h"
#include "vb/vb_values.h"

#include <QAction>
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

    f_buffer = new QAction(this);
    f_buffer->setObjectName(QStringLiteral("f_buffer"));
    f_buffer->setVisible(false);
    f_buffer->setEnabled(false);
    menuBar()->addAction(f_buffer);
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
    mdi = new QMdiArea(central);
    mdi->setObjectName(QStringLiteral("mdi"));
    outer->addWidget(mdi, 1);
    outer->addWidget(bottom);
    setCentralWidget(central);

    Timer_Status_Msg = new QTimer(this);
    Timer_Status_Msg->setInterval(100);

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

} // namespace veltra
