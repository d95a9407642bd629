/*
 * Builds the link panel's widgets, computes their rectangles and turns mouse events on the labels
 * into hover borders and click signals. Label 0 is a hidden template at the head of two parallel
 * lists, widgets and rectangles, which must stay in step. On a resize, layoutOnResize derives the
 * frame from the widget's size, layLabelsOut decides on the scroll bar, and applyGeometry hands
 * the rectangles to the widgets. Scrolling changes only the top of pic2_ and goes straight to that
 * last step.
 */
#include "LinkBox.h"

#include "geometry/twips.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

namespace veltra {

namespace {

QRect pixels(const LinkBox::Twips& t) { return twips::toPixels(t.left, t.top, t.width, t.height); }

// The least height of a link label.
constexpr int kLabelHeight = 255;

QFont headerFont() {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

// One character per line.
QString oneCharacterPerLine(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0)
            out += QLatin1Char('\n');
        out += text[i];
    }
    return out;
}

} // namespace

LinkBox::LinkBox(QWidget* parent)
    : QFrame(parent), pic1w_(new QWidget(this)), pic2w_(new QWidget(pic1w_)),
      vsc_(new QScrollBar(Qt::Vertical, pic1w_)), links_lbl_(new QLabel(QStringLiteral("Links"), this)),
      font_(font()) {
    pic1w_->setObjectName(QStringLiteral("Pic1"));
    pic2w_->setObjectName(QStringLiteral("Pic2"));
    vsc_->setObjectName(QStringLiteral("VSc"));
    vsc_->hide();
    links_lbl_->setObjectName(QStringLiteral("LinksLbl"));
    links_lbl_->setFont(headerFont());
    links_lbl_->setMouseTracking(true);
    links_lbl_->installEventFilter(this);
    setAutoFillBackground(true);

    // The template label: never seen, copied for every link.
    auto* templ = new QLabel(QStringLiteral("Link Tab"), pic2w_);
    templ->setObjectName(QStringLiteral("Lnk"));
    templ->hide();
    lnk_.append(templ);
    Twips t;
    // At 15 twips per pixel a hint of 13 pixels is 195 and is raised to 255, while 20 pixels stay
    // at 300. Every link label copies this height.
    t.height = std::max(twips::fromPixels(templ->sizeHint().height()), kLabelHeight);
    lnk_geo_.append(t);
    applyAlignment(templ);
    templ->setLayoutDirection(Qt::RightToLeft);

    // The header sizes itself to its text, shown one character per line.
    links_lbl_->setText(oneCharacterPerLine(links_lbl_->text()));
    const QSize header = links_lbl_->sizeHint();
    header_.width = twips::fromPixels(header.width());
    header_.height = twips::fromPixels(header.height());
    vsc_geo_.width = twips::fromPixels(vsc_->sizeHint().width());

    layoutOnResize();
    pic2_.height = pic1_.height;
    // Puts the template just above the column, so its bottom is 0 and the first shown link, 20
    // below it, starts at 20.
    lnk_geo_[0].top = -lnk_geo_[0].height;
    vsc_->setPageStep(lnk_geo_[0].height);
    vsc_->setValue(0);
    vsc_->setSingleStep(lnk_geo_[0].height / 4);
    applyGeometry();
    connect(vsc_, &QScrollBar::valueChanged, this, [this](int value) {
        pic2_.top = -value;
        applyGeometry();
    });
}

LinkBox::~LinkBox() = default;

void LinkBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    layoutOnResize();
}

void LinkBox::layoutOnResize() {
    pic1_.left = 0;
    // A panel of 3000 twips with a header of 150 leaves 2770 for the column.
    pic1_.width = twips::fromPixels(width()) - header_.width - 80;
    pic1_.height = twips::fromPixels(height());
    vsc_geo_.top = 0;
    vsc_geo_.left = pic1_.width - vsc_geo_.width;
    vsc_geo_.height = pic1_.height;
    header_.top = 0;
    header_.left = pic1_.width;
    pic2_.top = 0;
    pic2_.left = 0;
    lnk_geo_[0].left = 0;
    layLabelsOut();
}

void LinkBox::layLabelsOut() {
    // The last label ends the column even when it is hidden, since it then sits at its
    // predecessor's top.
    pic2_.height = lnk_geo_.last().bottom();
    if (pic2_.height <= pic1_.height) {
        vsc_shown_ = false;
        pic2_.width = pic1_.width;
        for (Twips& t : lnk_geo_)
            t.width = pic2_.width;
    } else {
        // At the maximum the column's bottom meets the bottom of the view: 8250 in a view of 6000
        // gives 2250. If the current value is above the new maximum, Qt lowers it and the
        // valueChanged handler moves pic2_.
        vsc_->setMaximum(pic2_.height - pic1_.height);
        vsc_->setPageStep(lnk_geo_[0].height);
        // Widening belongs to the change from hidden to shown; repeating it would add the bar's
        // width and 300 again. With w 2770 and a bar of 255, pic1_ grows to 3325, the bar starts
        // at 3070 and the labels get 2515.
        if (!vsc_shown_) {
            const int w = pic1_.width;
            pic1_.width = w + vsc_geo_.width + 300;
            header_.left = pic1_.width;
            pic2_.width = w - vsc_geo_.width;
            for (Twips& t : lnk_geo_)
                t.width = pic2_.width;
            vsc_geo_.left = w + 300;
            vsc_shown_ = true;
        }
    }
    applyGeometry();
}

void LinkBox::applyGeometry() {
    pic1w_->setGeometry(pixels(pic1_));
    pic2w_->setGeometry(pixels(pic2_));
    vsc_->setGeometry(pixels(vsc_geo_));
    vsc_->setVisible(vsc_shown_);
    links_lbl_->setGeometry(pixels(header_));
    for (int i = 0; i < lnk_.size(); ++i)
        lnk_[i]->setGeometry(pixels(lnk_geo_[i]));
}

void LinkBox::HideShowBox(bool Hide) {
    if (Hide)
        return;
    pic1_.left = 0;
    applyGeometry();
}

qint16 LinkBox::GetLblWidth() const { return qint16(header_.width); }

void LinkBox::setBorder(QLabel* label, bool on) { label->setFrameShape(on ? QFrame::Box : QFrame::NoFrame); }

// Any negative index means the header; an index past the last label finds no widget and gives
// false.
bool LinkBox::hasBorder(int index) const {
    const QLabel* label = index < 0 ? links_lbl_ : lnk_.value(index);
    return label && label->frameShape() == QFrame::Box;
}

void LinkBox::headerMouseMove(int x, int y) {
    setBorder(links_lbl_, x > 40 && x < header_.width - 40 && y > 20 && y < header_.height - 20);
}

void LinkBox::linkMouseMove(int index, int x, int y) {
    for (QLabel* label : lnk_)
        setBorder(label, false);
    const Twips t = lnk_geo_.value(index);
    // The template never gets a border. With a label height of 255, y must lie from 101 to 154.
    if (index > 0 && index < lnk_.size() && x > 100 && x < t.width - 100 && y > 100 && y < t.height - 100)
        setBorder(lnk_[index], true);
}

bool LinkBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonRelease)
        return false;
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    const int x = twips::fromPixels(at.x()), y = twips::fromPixels(at.y());
    if (watched == links_lbl_) {
        if (event->type() == QEvent::MouseMove)
            headerMouseMove(x, y);
        else
            emit LinkLblClick();
        return false;
    }
    const int index = int(lnk_.indexOf(static_cast<QLabel*>(watched)));
    if (index <= 0)
        return false;
    if (event->type() == QEvent::MouseMove) {
        linkMouseMove(index, x, y);
    } else {
        setBorder(lnk_[index], false);
        // The signal takes a reference, so receivers are given this local and cannot change the
        // panel through it.
        qint16 i = qint16(index);
        emit LnkClick(i);
    }
    return false;
}

} // namespace veltra
