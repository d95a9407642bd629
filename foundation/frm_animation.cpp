#include "frm_animation.h"

#include "CaptionModule.h"
#include "Tik_Animation.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "geometry/twips.h"
#include "loaded_forms.h"
#include "mdl_Maintenance.h"
#include "mdl_system.h"
#include "object_factory/object_events.h"
#include "session_state.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

namespace veltra {
namespace {

constexpr int kExitTwips = 200;

QIcon exitPicture() {
    QPixmap pixmap(twips::toPixels(kExitTwips), twips::toPixels(kExitTwips));
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = pixmap.width();
    p.setPen(QPen(QColor(170, 20, 20), s / 6.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.2, s * 0.2), QPointF(s * 0.8, s * 0.8));
    p.drawLine(QPointF(s * 0.8, s * 0.2), QPointF(s * 0.2, s * 0.8));
    return QIcon(pixmap);
}

} // namespace

frm_animation::frm_animation(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), pic_exit(new QToolButton(this)) {
    setObjectName(QStringLiteral("frm_animation"));
    loadedForms().load(this);
    setFixedSize(twips::toPixels(QSize(kWidthTwips, kHeightTwips)));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    pic_exit->setObjectName(QStringLiteral("pic_exit"));
    pic_exit->setAutoRaise(true);
    pic_exit->setIcon(exitPicture());
    pic_exit->setGeometry(twips::toPixels(kWidthTwips - kExitTwips - 60, 60, kExitTwips, kExitTwips));
    pic_exit->setIconSize(pic_exit->size());
    connect(pic_exit, &QToolButton::clicked, this, [this] {
        guarded(QStringLiteral("pic_exit_Click--- frm_animation"), [this] { pic_exit_Click(); });
    });

    guarded(QStringLiteral("Form_Load--- frm_animation"), [this] { Form_Load(); });
}

frm_animation::~frm_animation() {
    guarded(QStringLiteral("Form_Unload--- frm_animation"), [this] { Form_Unload(); });
}

void frm_animation::Form_Load() {
    auto* control = addControlAs<Tik_Animation>(
        QStringLiteral("BusyTicker.Tik_Animation"), QStringLiteral("Tik_Animation1"), this,
        [this](const QString& name, const QVariantList& params) { Tik_Animation1_ObjectEvent(name, params); });
    Tik_Animation1_ = control;
    control->move(0, 0);
    control->resize(twips::toPixels(QSize(kWidthTwips, kHeightTwips)));
    control->show();
    pic_exit->raise();
    control->setMyCaptionRightToLeft(foundationState().sw_rtl);
    control->setMyCaption(GetCaption(QStringLiteral("TikAnimationCaption"), QStringLiteral("מתבצעת תקשורת עם השרת")));
    control->setAction(Tik_Animation::w_start);
}

void frm_animation::Form_Unload() {
    if (Tik_Animation1_) {
        Tik_Animation1_->setAction(Tik_Animation::w_stop);
        delete Tik_Animation1_.data();
    }
    closeFrmStopProccess();
}

void frm_animation::Tik_Animation1_ObjectEvent(const QString&, const QVariantList&) {}

void frm_animation::PS_MvFrm(QWidget* w_form) {
    // The borderless window is dragged as if by its title bar.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (QWindow* window = w_form->windowHandle())
        window->startSystemMove();
}

void frm_animation::pic_exit_Click() {
    sessionState().curr_knisa = QStringLiteral("-2");
    nituk_tikshoret();
}

void frm_animation::mousePressEvent(QMouseEvent* event) {
    guarded(QStringLiteral("Form_MouseDown--- frm_animation"), [this] { PS_MvFrm(this); });
    QWidget::mousePressEvent(event);
}

} // namespace veltra
