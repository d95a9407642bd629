#include "frm_msg.h"

#include "CaptionModule.h"
#include "NoticePane.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "geometry/twips.h"
#include "loaded_forms.h"
#include "mdl_system.h"
#include "object_factory/object_events.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace veltra {

frm_msg::frm_msg(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frm_msg"));
    loadedForms().load(this);
    guarded(QStringLiteral("Form_Load--- frm_msg"), [this] { Form_Load(); });
}

frm_msg::~frm_msg() {
    // The control goes with the window.
    delete NoticePane1_.data();
}

void frm_msg::Form_Load() {
    setWindowTitle(GetCaption(QStringLiteral("frmMsgCaption"), QStringLiteral("הודעה")));
    setLayoutDirection(foundationState().sw_rtl ? Qt::RightToLeft : Qt::LeftToRight);
    setFixedSize(twips::toPixels(QSize(kWidthTwips, kHeightTwips)));

    auto* pane = addControlAs<NoticePane>(
        QStringLiteral("Notice_Pane.NoticePane"), QStringLiteral("NoticePane1"), this,
        [this](const QString& name, const QVariantList& params) {
            guarded(QStringLiteral("NoticePane1_ObjectEvent--- frm_msg"),
                    [&] { NoticePane1_ObjectEvent(name, params); });
        });
    NoticePane1_ = pane;
    pane->setGeometry(twips::toPixels(0, 0, NoticePane::kWidthTwips, NoticePane::kHeightTwips));
    pane->show();
    watchKeys(pane);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void frm_msg::NoticePane1_ObjectEvent(const QString& name, const QVariantList& params) {
    if (name != QLatin1String("comm") || params.size() < 3)
        return;
    NoticePane1_comm(params[0].toInt(), params[1].toString(), params[2]);
}

void frm_msg::NoticePane1_comm(int32_t w_op, const QString& w_obj, const QVariant& w_data) {
    // The answers and the details query are those of a host question in
    // the program's message box, the answer word forced as there.
    send_msg_answer(int16_t(w_op), w_obj, w_data);
    hide();
}

void frm_msg::closeEvent(QCloseEvent* event) {
    // No close command: the window hides after an answer and goes when it
    // is unloaded, never by a close request.
    event->ignore();
}

void frm_msg::watchKeys(QWidget* widget) {
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool frm_msg::eventFilter(QObject* watched, QEvent* event) {
    // The window sees the keys first and takes the typed Enter away from the
    // control; the key coming up goes on.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    // Buttons the control loads later are watched too.
    if (event->type() == QEvent::ChildAdded) {
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            child->installEventFilter(this);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace veltra
