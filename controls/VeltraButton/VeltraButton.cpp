#include "VeltraButton.h"

#include "caption_box.h"
#include "control_host/control_site.h"
#include "control_host/property_bag.h"
#include "geometry/twips.h"
#include "keyboard/virtual_keys.h"
#include "object_factory/object_factory.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyleOptionFocusRect>
#include <QTimer>
#include <qdrawutil.h>

namespace veltra {

void register_VeltraButton() {
    ObjectFactory::registerClass(QStringLiteral("VeltraButtonProject.VeltraButton"),
                                 [] { return new VeltraButton; });
}

} // namespace veltra

using veltra::veltra_button::CaptionBox;
namespace vk = veltra::keyboard::vk;

namespace {

// A new button as placed on a form, in twips.
constexpr int kNewWidth = 1215, kNewHeight = 375;

QColor systemButtonFace() { return QApplication::palette().color(QPalette::Button); }
QColor systemHighlight() { return QApplication::palette().color(QPalette::Highlight); }
QColor systemButtonText() { return QApplication::palette().color(QPalette::ButtonText); }

// The access key of a caption: the character after its last single
// ampersand; a doubled ampersand stands for itself and a trailing one
// chooses nothing.
QChar accessKeyOf(const QString& caption) {
    for (qsizetype i = caption.size() - 1; i >= 0; --i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (i == 0)
            return caption.size() > 1 ? caption[1] : QChar();
        if (caption[i - 1] != QLatin1Char('&'))
            return i + 1 < caption.size() ? caption[i + 1] : QChar();
        --i; // the pair stands for one ampersand
    }
    return QChar();
}

} // namespace

VeltraButton::VeltraButton(QWidget* parent)
    : QPushButton(parent), site_(new veltra::controls::ControlSite(this)), caption_box_(new CaptionBox(this)) {
    setObjectName(QStringLiteral("VeltraButton"));
    QPushButton::setAutoDefault(false);
    setFocusProxy(caption_box_);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(this, &QPushButton::clicked, this, [this] { emit Click(b2kReasonMouse); });
    connect(site_, &veltra::controls::ControlSite::accessKeyPress, this, [this] {
        if (enabled_ && isEnabled())
            emit Click(b2kReasonAccessKey);
    });
    resize(veltra::twips::toPixels(QSize(kNewWidth, kNewHeight)));
    // No form file holds a new button's settings: it starts from the
    // defaults, drawn as a loaded button is.
    ReadProperties(veltra::controls::PropertyBag());
}

VeltraButton::~VeltraButton() { caption_box_->detach(); }

QLineEdit* VeltraButton::lblCaption() const { return caption_box_; }

// ---- properties --------------------------------------------------------------

void VeltraButton::setAlwaysHighlighted(bool on) {
    site_->requireDesignMode();
    alwaysHighlighted_ = on;
    site_->changed(QStringLiteral("AlwaysHighlighted"));
}

void VeltraButton::setFocusRect(bool on) {
    site_->requireDesignMode();
    focusRect_ = on;
    site_->changed(QStringLiteral("FocusRect"));
}

void VeltraButton::setBackColor(const QColor& color) {
    backColor_ = color;
    site_->changed(QStringLiteral("BackColor"));
    Redraw(kBackColor | kFrame);
}

void VeltraButton::setFont(const QFont& font) {
    font_ = font;
    site_->changed(QStringLiteral("Font"));
    Redraw(kFontAndLayout);
}

void VeltraButton::setEnabled(bool on) {
    enabled_ = on;
    site_->changed(QStringLiteral("Enabled"));
    Redraw(kEnabled);
}

void VeltraButton::setHoverColor(const QColor& color) {
    hoverColor_ = color;
    site_->changed(QStringLiteral("HoverColor"));
}

void VeltraButton::setCaption(const QString& caption) {
    caption_ = caption;
    site_->changed(QStringLiteral("Caption"));
    Redraw(kCaption);
}

void VeltraButton::setDefault(bool value) {
    default_ = value;
    // Enter anywhere in the window presses the window's default button.
    QPushButton::setDefault(value);
    site_->changed(QStringLiteral("Default"));
    if (value)
        Redraw(kFocus);
}

// ---- saved properties --------------------------------------------------------

void VeltraButton::ReadProperties(const veltra::controls::PropertyBag& bag) {
    alwaysHighlighted_ = bag.ReadProperty(QStringLiteral("AlwaysHighlighted"), true).toBool();
    backColor_ = bag.ReadProperty(QStringLiteral("BackColor"), systemButtonFace()).value<QColor>();
    caption_ = bag.ReadProperty(QStringLiteral("Caption"), QStringLiteral("Z2UCommand")).toString();
    enabled_ = bag.ReadProperty(QStringLiteral("Enabled"), true).toBool();
    focusRect_ = bag.ReadProperty(QStringLiteral("FocusRect"), true).toBool();
    font_ = bag.ReadProperty(QStringLiteral("Font"), site_->ambient().font).value<QFont>();
    hoverColor_ = bag.ReadProperty(QStringLiteral("HoverColor"), systemHighlight()).value<QColor>();
    default_ = bag.ReadProperty(QStringLiteral("Default"), false).toBool();
    QPushButton::setDefault(default_);
    afterProperties();
}

void VeltraButton::WriteProperties(veltra::controls::PropertyBag& bag) const {
    bag.WriteProperty(QStringLiteral("AlwaysHighlighted"), alwaysHighlighted_, true);
    bag.WriteProperty(QStringLiteral("BackColor"), backColor_, systemButtonFace());
    bag.WriteProperty(QStringLiteral("Caption"), caption_, QStringLiteral("Z2UCommand"));
    bag.WriteProperty(QStringLiteral("Enabled"), enabled_, true);
    bag.WriteProperty(QStringLiteral("FocusRect"), focusRect_, true);
    bag.WriteProperty(QStringLiteral("Font"), font_, site_->ambient().font);
    bag.WriteProperty(QStringLiteral("HoverColor"), hoverColor_, systemHighlight());
    bag.WriteProperty(QStringLiteral("Default"), default_, false);
}

void VeltraButton::afterProperties() {
    Redraw(kBackColor | kCaption | kEnabled | kFontAndLayout);
    if (!site_->userMode())
        return;
    if (alwaysHighlighted_)
        drawFrame();
    else
        startHoverWatch();
}

// ---- drawing -----------------------------------------------------------------

// The surface is made at the button's size before its first drawing; a
// button not yet shown has had no resize to make it.
void VeltraButton::ensureSurface() {
    if (inner_.isEmpty())
        inner_ = size();
    if (surface_.size() == size())
        return;
    QImage fresh(size(), QImage::Format_RGB32);
    fresh.fill(backColor_.isValid() ? backColor_ : systemButtonFace());
    if (!surface_.isNull()) {
        QPainter p(&fresh);
        p.drawImage(0, 0, surface_);
    }
    surface_ = fresh;
}

void VeltraButton::Redraw(int parts) {
    ensureSurface();
    if (parts & kBackColor) {
        // A new face colour clears what the surface held.
        surface_.fill(backColor_);
        update();
    }
    if (parts & kFocus)
        caption_box_->setFocus(Qt::OtherFocusReason);
    if (parts & kCaption) {
        caption_box_->setText(caption_);
        accessKey_ = accessKeyOf(caption_);
        site_->setAccessKeys(accessKey_.isNull() ? QString() : QString(accessKey_));
    }
    if (parts & kFontAndLayout) {
        QPushButton::setFont(font_);
        caption_box_->setFont(font_);
        layOutCaption();
    }
    if ((parts & kEnabled) && site_->userMode()) {
        caption_box_->setEnabled(enabled_);
        QPushButton::setEnabled(enabled_);
    }
    if (parts & kFrame)
        drawFrame();
}

// The caption box across the face, 6 pixels in from each side, centred
// top to bottom: a quarter of the height, or as tall as a line of its font
// where that is more (a quarter of a small button would cut the caption).
void VeltraButton::layOutCaption() {
    const QSize inner = size();
    const int line = QFontMetrics(font_).height() + 2;
    const int height = std::max(inner.height() / 4, std::min(line, inner.height() - 4));
    caption_box_->setGeometry(6, inner.height() / 2 - height / 2, std::max(0, inner.width() - 12), height);
}

void VeltraButton::drawFrame() {
    ensureSurface();
    surface_.fill(backColor_);
    QPainter p(&surface_);
    qDrawShadePanel(&p, QRect(QPoint(0, 0), inner_), QPalette(backColor_), false, 1);
    update();
}

void VeltraButton::eraseFrame() {
    ensureSurface();
    QPainter p(&surface_);
    p.fillRect(QRect(0, 0, inner_.width() - 1, inner_.height() - 1), backColor_);
    update();
}

void VeltraButton::setCaptionColour(const QColor& colour) {
    QPalette p = caption_box_->palette();
    p.setColor(QPalette::Text, colour);
    caption_box_->setPalette(p);
}

void VeltraButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), backColor_);
    p.drawImage(0, 0, surface_);
    // A picture given to the button stands centred on its face, so a button
    // without a caption still shows what it does.
    if (!icon().isNull()) {
        const QSize wanted = iconSize().boundedTo(size() - QSize(4, 4));
        const QPixmap picture =
            icon().pixmap(wanted, devicePixelRatioF(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
        const QSize shown = picture.deviceIndependentSize().toSize();
        p.drawPixmap(QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown), picture);
    }
}

void VeltraButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    QImage fresh(size(), QImage::Format_RGB32);
    fresh.fill(backColor_.isValid() ? backColor_ : systemButtonFace());
    if (firstResize_ && !surface_.isNull()) {
        QPainter p(&fresh);
        p.drawImage(0, 0, surface_);
    }
    firstResize_ = false;
    surface_ = fresh;
    inner_ = size();
    layOutCaption();
    if (alwaysHighlighted_ || !site_->userMode())
        drawFrame();
    captionRest_ = caption_box_->pos();
}

// ---- the pointer ---------------------------------------------------------------

bool VeltraButton::pointerOnFace() const { return underMouse() && !caption_box_->underMouse(); }

void VeltraButton::startHoverWatch() {
    hoverWatch_ = true;
    watchPointer();
}

void VeltraButton::stopHoverWatch() { hoverWatch_ = false; }

// The pointer crossed into or out of the button or its caption box: once the
// crossing has settled, the look follows where the pointer is.
void VeltraButton::watchPointer() {
    QTimer::singleShot(0, this, [this] {
        if (!hoverWatch_ || alwaysHighlighted_)
            return;
        const bool onFace = pointerOnFace();
        if (onFace && !hovering_) {
            drawFrame();
            setCaptionColour(hoverColor_);
            hovering_ = true;
        } else if (!onFace && hovering_) {
            eraseFrame();
            setCaptionColour(systemButtonText());
            hovering_ = false;
        }
    });
}

bool VeltraButton::event(QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
        watchPointer();
    return QPushButton::event(event);
}

void VeltraButton::pressedLook() {
    stopHoverWatch();
    caption_box_->move(captionRest_ + QPoint(1, 1));
    ensureSurface();
    surface_.fill(backColor_);
    QPainter p(&surface_);
    qDrawShadePanel(&p, QRect(QPoint(0, 0), inner_), QPalette(backColor_), true, 1);
    update();
}

void VeltraButton::releasedLook(bool onFace) {
    caption_box_->move(captionRest_);
    if (onFace || alwaysHighlighted_) {
        drawFrame();
        hovering_ = true;
    } else {
        eraseFrame();
        hovering_ = false;
    }
    if (!alwaysHighlighted_)
        startHoverWatch();
}

void VeltraButton::mousePressEvent(QMouseEvent* event) {
    QPushButton::mousePressEvent(event);
    pressedLook();
}

void VeltraButton::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    releasedLook(rect().contains(at) && !caption_box_->geometry().contains(at));
    // A press and release on the face is a click.
    QPushButton::mouseReleaseEvent(event);
}

// ---- keys and focus --------------------------------------------------------------

void VeltraButton::keyPressEvent(QKeyEvent* event) {
    // Keys the caption box leaves go on to the window (Esc, the window's
    // own keys); the button itself presses nothing on a key.
    QWidget::keyPressEvent(event);
}

void VeltraButton::keyReleaseEvent(QKeyEvent* event) {
    const int key = veltra::keyboard::virtualKeyOf(*event);
    if (key == vk::Space || key == vk::Return) {
        releasedLook(pointerOnFace());
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void VeltraButton::captionKeyReleased(int virtualKey) {
    switch (virtualKey) {
    case vk::Return:
        click();
        break;
    case vk::Right:
        caption_box_->moveFocus(true);
        break;
    case vk::Left:
        caption_box_->moveFocus(false);
        break;
    default:
        break;
    }
}

void VeltraButton::captionFocusIn() {
    emit GotFocus();
    if (!focusRect_)
        return;
    ensureSurface();
    QPainter p(&surface_);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = QRect(QPoint(3, 3), QPoint(inner_.width() - 4, inner_.height() - 4));
    option.backgroundColor = backColor_;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
    update();
}

void VeltraButton::captionFocusOut() {
    if (focusRect_) {
        ensureSurface();
        QPainter p(&surface_);
        p.fillRect(QRect(QPoint(3, 3), QPoint(inner_.width() - 4, inner_.height() - 4)), backColor_);
        update();
    }
    emit LostFocus();
}
