/*
 * Runs the busy window from construction to destruction. The constructor registers the window,
 * builds the exit button and calls Form_Load, which adds the animation control, sets its caption,
 * fits the window to it and starts the animation. Later captions go through set_caption and the
 * same fitting, and showing the window centres it. The destructor stops and deletes the control
 * through Form_Unload.
 */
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
#include <algorithm>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

namespace veltra {
namespace {

constexpr int kExitTwips = 200;
constexpr int kMarginTwips = 60;

// Draws a cross whose strokes run from 20% to 80% of the picture. The round caps reach a twelfth
// of the width further, so they stay inside the pixmap.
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

    pic_exit->setObjectName(QStringLiteral("pic_exit"));
    pic_exit->setAutoRaise(true);
    pic_exit->setIcon(exitPicture());
    // Top right corner for the design width: 2985 - 200 - 60 puts the left edge at 2725 twips.
    // fit_to_caption moves it when the window widens.
    pic_exit->setGeometry(twips::toPixels(kWidthTwips - kExitTwips - kMarginTwips, kMarginTwips, kExitTwips, kExitTwips));
    pic_exit->setIconSize(pic_exit->size());
    connect(pic_exit, &QToolButton::clicked, this, [this] {
        guarded(QStringLiteral("pic_exit_Click--- frm_animation"), [this] { pic_exit_Click(); });
    });

    guarded(QStringLiteral("Form_Load--- frm_animation"), [this] { Form_Load(); });
}

frm_animation::~frm_animation() {
    // The unload steps run here, while the members still exist, and not in the base class, which
    // would delete the children without stopping the animation.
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
    // The control fills the whole window and was added after the button, so without this it would
    // cover the button.
    pic_exit->raise();
    control->setMyCaptionRightToLeft(foundationState().sw_rtl);
    control->setMyCaption(default_caption());
    // Measures the caption label, so it has to follow setMyCaption.
    fit_to_caption();
    control->setAction(Tik_Animation::w_start);
}

QString frm_animation::default_caption() {
    return GetCaption(QStringLiteral("TikAnimationCaption"), QStringLiteral("מתבצעת תקשורת עם השרת"));
}

void frm_animation::set_caption(const QString& text) {
    if (!Tik_Animation1_)
        return;
    Tik_Animation1_->setMyCaption(text.isEmpty() ? default_caption() : text);
    fit_to_caption();
}

void frm_animation::fit_to_caption() {
    // The caption runs between two bands as wide as the exit picture and its
    // margins, so the picture never covers a letter; the window is as wide as
    // the design or as the caption needs, the animation centred in it.
    QLabel* caption = Tik_Animation1_ ? Tik_Animation1_->lbl_text() : nullptr;
    if (!caption)
        return;
    const int band = twips::toPixels(kExitTwips + 2 * kMarginTwips);
    // The text's width, the label's margin on both sides and 8 spare pixels.
    const int text = caption->fontMetrics().horizontalAdvance(caption->text()) + 2 * caption->margin() + 8;
    // At 15 twips a pixel the design is 199 pixels wide; a text of 200 with bands of 21 gives 242.
    // The width is worked out afresh from the design each time, so a shorter caption narrows the
    // window again.
    const int width = std::max(twips::toPixels(kWidthTwips), text + 2 * band);
    setFixedWidth(width);
    Tik_Animation1_->setFixedWidth(width);
    for (int i = 0; i < Tik_Animation::kFrames; ++i)
        if (QLabel* frame = Tik_Animation1_->img_next(i))
            frame->move((width - frame->width()) / 2, frame->y());
    caption->setAlignment(Qt::AlignCenter);
    // The label may grow in height for a larger font but does not shrink.
    caption->setGeometry(band, caption->y(), width - 2 * band,
                         std::max(caption->height(), caption->fontMetrics().height() + 4));
    pic_exit->move(width - pic_exit->width() - twips::toPixels(kMarginTwips), pic_exit->y());
    // Widening keeps the left edge in place, so a window on show has to be centred again; a hidden
    // one is centred by showEvent.
    if (isVisible())
        centre_on_owner();
}

void frm_animation::centre_on_owner() {
    // On the main window, where the user is looking; on the screen before
    // there is one.
    QRect over;
    if (QWidget* owner = parentWidget())
        over = owner->window()->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        over = screen->geometry();
    // With neither an owner nor a screen the rectangle stays invalid and the window keeps its
    // place.
    if (over.isValid())
        move(over.center() - QPoint(width() / 2, height() / 2));
}

void frm_animation::showEvent(QShowEvent* event) {
    // Runs at each show, so a place the user dragged the window to is not kept once it is hidden
    // and shown again.
    centre_on_owner();
    QWidget::showEvent(event);
}

void frm_animation::Form_Unload() {
    // The pointer is null when the control is already gone; the stop-process window is closed
    // either way.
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
    // A widget without a native window has no handle, and then nothing moves.
    if (QWindow* window = w_form->windowHandle())
        window->startSystemMove();
}

void frm_animation::pic_exit_Click() {
    // Stored before the call, so that code run by it already finds the new value in the session
    // state.
    sessionState().curr_knisa = QStringLiteral("-2");
    nituk_tikshoret();
}

void frm_animation::mousePressEvent(QMouseEvent* event) {
    guarded(QStringLiteral("Form_MouseDown--- frm_animation"), [this] { PS_MvFrm(this); });
    QWidget::mousePressEvent(event);
}

} // namespace veltra
