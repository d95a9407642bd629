#include "Tik_Animation.h"

#include "busy_frames.h"
#include "geometry/twips.h"

#include <QLabel>

namespace veltra {
namespace {

// Design places in twips.
constexpr QRect kFrame(0, 0, 3000, 2865);
constexpr QRect kCaption(360, 0, 2415, 375);

QSize fixedSize() { return twips::toPixels(QSize(Tik_Animation::kWidthTwips, Tik_Animation::kHeightTwips)); }

void place(QWidget* part, const QRect& r) {
    part->setGeometry(twips::toPixels(r.x(), r.y(), r.width(), r.height()));
}

} // namespace

Tik_Animation::Tik_Animation(QWidget* parent) : QWidget(parent), lbl_text_(new QLabel(this)) {
    // Whatever size the host asks for, the control stays as designed.
    setFixedSize(fixedSize());
    const QSize frameSize = twips::toPixels(kFrame.size());
    for (int i = 0; i < kFrames; ++i) {
        auto* frame = new QLabel(this);
        frame->setObjectName(QStringLiteral("img_next_%1").arg(i));
        frame->setPixmap(busyticker::busyFrame(i, kFrames, frameSize));
        place(frame, kFrame);
        frame->setVisible(i == 0);
        img_next_.append(frame);
    }

    lbl_text_->setObjectName(QStringLiteral("lbl_text"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    lbl_text_->setFont(font);
    lbl_text_->setAutoFillBackground(true);
    QPalette palette = lbl_text_->palette();
    palette.setColor(QPalette::Window, Qt::white);
    lbl_text_->setPalette(palette);
    lbl_text_->setText(QString::fromUtf8(" מתבצעת תקשורת עם השרת"));
    place(lbl_text_, kCaption);
    lbl_text_->raise();

    Timer1_.setInterval(kIntervalMs);
    connect(&Timer1_, &QTimer::timeout, this, &Tik_Animation::Timer1_Timer);
}

Tik_Animation::~Tik_Animation() = default;

void Tik_Animation::setMyCaption(const QString& w_text) { lbl_text_->setText(w_text); }

void Tik_Animation::setMyCaptionRightToLeft(bool IsRightToLeft) {
    lbl_text_->setLayoutDirection(IsRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

void Tik_Animation::setAction(int w_status) {
    if (w_status == w_stop)
        Timer1_.stop();
    else if (!Timer1_.isActive()) // a second start keeps the one cycle running
        Timer1_.start();
}

Tik_Animation::val_action Tik_Animation::action() const { return Timer1_.isActive() ? w_start : w_stop; }

void Tik_Animation::Timer1_Timer() {
    // The event loop keeps the animation moving; the tick itself lets no
    // other work in, so the host may remove the control at any moment.
    for (int i = 0; i < kFrames; ++i)
        img_next_[i]->setVisible(i == frame_counter_);
    frame_counter_ = (frame_counter_ + 1) % kFrames;
}

} // namespace veltra
