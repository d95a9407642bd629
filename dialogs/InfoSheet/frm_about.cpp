/*
 * Builds the about box in code and passes its clicks on to mdl_frm_about. The constructor takes
 * caption, size and line from the build's settings, paints the background and pictures itself and
 * places the controls by their design positions in twips. The two addresses are plain labels, so
 * their clicks reach the form through its event filter, while the buttons use signals. Each
 * handler runs its work inside the library's trapped call under its own name.
 */
#include "frm_about.h"

#include "mdl_frm_about.h"

#include "dialog_library/dialog_captions.h"
#include "geometry/twips.h"
#include "vb/vb_color.h"

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPushButton>

#include <algorithm>

namespace veltra::info_sheet {
namespace {

QRect at(int left, int top, int width, int height) { return twips::toPixels(left, top, width, height); }

// The rectangle is in twips and is turned into pixels here, so callers must not convert it first.
// The label belongs to the form, which deletes it.
QLabel* labelAt(QWidget* form, const QString& text, const QRect& twipsRect) {
    auto* label = new QLabel(text, form);
    label->setGeometry(at(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height()));
    // Word wrap has to be on before the height is asked for below, since heightForWidth depends on
    // it.
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Its lines whole, where the design's height holds fewer of them.
    label->resize(label->width(), std::max(label->height(), label->heightForWidth(label->width())));
    return label;
}

// A line one pixel high from (left, top) to (right, top).
QFrame* lineAt(QWidget* form, int left, int right, int top, const QColor& colour) {
    auto* line = new QFrame(form);
    // Both ends are converted and then subtracted, so the line ends on the same pixel as anything
    // else placed at that twip: 240 to 5295 gives 16 to 353, a width of 337.
    line->setGeometry(twips::toPixels(left), twips::toPixels(top), twips::toPixels(right) - twips::toPixels(left), 1);
    // Without this the frame would not paint its palette's window colour and the line would stay
    // invisible.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    return line;
}

// A button at its design place, widened towards the form's start when its
// caption in its font needs more room than the design gave it.
QPushButton* buttonAt(QWidget* form, const QString& caption, const QRect& twipsRect) {
    auto* button = new QPushButton(caption, form);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    button->setFont(font);
    button->setGeometry(at(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height()));
    // Comes after the font and the geometry, because the room the caption needs depends on the one
    // and the widening starts from the other.
    dialog_library::widenToCaption(*button);
    // The number holds blue, green and red from high to low, so 0x00E3B48C becomes the style sheet
    // colour #8cb4e3.
    button->setStyleSheet(QStringLiteral("background-color: %1;").arg(vb::colorFromNumber(0x00E3B48C).name()));
    return button;
}

// An address the user clicks: coloured, bold and underlined, under a hand.
QLabel* addressAt(QWidget* form, const QString& text, qint64 colour, const QString& tip, const QRect& twipsRect) {
    QLabel* label = labelAt(form, text, twipsRect);
    // An address stays on one line; labelAt has turned wrapping on for the other texts.
    label->setWordWrap(false);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, vb::colorFromNumber(colour));
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
    label->setToolTip(tip);
    // A QLabel has no clicked signal, so the form watches its events; eventFilter tells the two
    // addresses apart by pointer.
    label->installEventFilter(form);
    return label;
}

// A diagonal gradient from the top left corner to the bottom right. The large picture only ends in
// a deeper blue; its size comes from the caller.
QPixmap paintedBackground(QSize size, bool large) {
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(0xF4, 0xF7, 0xFC));
    gradient.setColorAt(1, large ? QColor(0xB4, 0xC8, 0xE8) : QColor(0xC8, 0xD8, 0xEE));
    painter.fillRect(picture.rect(), gradient);
    return picture;
}

// The product picture: the product's initial on a rounded tile.
QPixmap productPicture(QSize size) {
    QPixmap picture(size);
    // A new pixmap has undefined content, so it is cleared first; the corners outside the rounded
    // tile then let the form's background through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x1F, 0x4E, 0x9C));
    painter.setPen(Qt::NoPen);
    // Drawn one pixel inside the edge, so the smoothed border is not cut off.
    painter.drawRoundedRect(QRectF(picture.rect()).adjusted(1, 1, -1, -1), 6, 6);
    QFont font(QStringLiteral("Times New Roman"));
    // The letter takes two thirds of the height: a picture of 540 twips is 36 pixels high and gets
    // a letter of 24.
    font.setPixelSize(size.height() * 2 / 3);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("V"));
    return picture;
}

QPixmap envelopePicture(QSize size, const QColor& colour) {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(colour, 1.5));
    // The inset keeps the pen, 1.5 wide, inside the picture. At 20 by 20 pixels the frame runs
    // from 1.5 to 18.5 across and from 3.5 to 16.5 down, wider than high like an envelope.
    const QRectF frame = QRectF(picture.rect()).adjusted(1.5, 3.5, -1.5, -3.5);
    painter.drawRect(frame);
    // The flap: from one upper corner down to the middle and up to the other.
    painter.drawPolyline(QPolygonF{frame.topLeft(), QPointF(frame.center().x(), frame.center().y()), frame.topRight()});
    return picture;
}

QPixmap globePicture(QSize size, const QColor& colour) {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.5));
    const QRectF globe = QRectF(picture.rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.drawEllipse(globe);
    // The meridians are a second ellipse of half the width: a globe 17 wide loses 4.25 on either
    // side and leaves 8.5. The line after it is the equator.
    painter.drawEllipse(globe.adjusted(globe.width() / 4, 0, -globe.width() / 4, 0));
    painter.drawLine(QPointF(globe.left(), globe.center().y()), QPointF(globe.right(), globe.center().y()));
    return picture;
}

// What the program is, and the notice under it.
constexpr char kDescription[] = "The desktop client of the Veltra business system: its windows, reports and queries.";
constexpr char kDisclaimer[] = "Warning: this program is protected by copyright law.";

} // namespace

frm_about::frm_about() {
    const mdl_frm_about::AboutBuild& build = mdl_frm_about::build();
    setWindowTitle(build.caption);
    // A fixed dialog frame without minimise and maximise boxes.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The size must be fixed before the background is painted, since size() on the next line
    // decides how large the picture is.
    setFixedSize(twips::toPixels(build.size));
    background_ = paintedBackground(size(), build.largePicture);
    QPalette palette = this->palette();
    // A brush made from a pixmap repeats it over the window; as picture and form have the same
    // size, it shows exactly once.
    palette.setBrush(QPalette::Window, background_);
    setPalette(palette);
    setAutoFillBackground(true);

    picIcon = new QLabel(this);
    picIcon->setGeometry(at(240, 240, 540, 540));
    picIcon->setPixmap(productPicture(picIcon->size()));

    // The text is only a placeholder, as is the one of the version label; both have to be set
    // before the box is shown.
    lblTitle = labelAt(this, QStringLiteral("Application Title"), QRect(1050, 240, 4245, 480));
    QFont titleFont = lblTitle->font();
    titleFont.setPointSizeF(14);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblVersion = labelAt(this, QStringLiteral("Version"), QRect(1050, 780, 4245, 225));
    lblDescription =
        labelAt(this, dialog_library::caption("frmAboutLblDescription", kDescription), QRect(1050, 1125, 4245, 1170));
    // 15 twips are one pixel here, so the white line lies directly under the grey one and the pair
    // looks engraved.
    Line1[0] = lineAt(this, build.lineFrom.x(), build.lineTo.x(), build.lineFrom.y() + 15, Qt::white);
    Line1[1] = lineAt(this, build.lineFrom.x(), build.lineTo.x(), build.lineFrom.y(), QColor(0x80, 0x80, 0x80));
    lblDisclaimer =
        labelAt(this, dialog_library::caption("frmAboutLblDisclaimer", kDisclaimer), QRect(255, 2565, 3780, 405));

    const QColor mailColour = vb::colorFromNumber(0x00008000);
    Image1 = new QLabel(this);
    Image1->setGeometry(at(255, 3030, 300, 300));
    Image1->setPixmap(envelopePicture(Image1->size(), mailColour));
    // The label's text is also what a click opens, so it must hold the bare address. It is empty
    // when the installation names none.
    lbl_mail = addressAt(this, mdl_frm_about::supportMailbox(), 0x00008000,
                         dialog_library::caption("frmAboutLblMailToolTip", "כתוב לנו"),
                         QRect(630, 3045, 3405, 270));
    const QColor webColour = vb::colorFromNumber(0x00FF0000);
    Image2 = new QLabel(this);
    Image2->setGeometry(at(255, 3390, 300, 300));
    Image2->setPixmap(globePicture(Image2->size(), webColour));
    lbl_address = addressAt(this, mdl_frm_about::supportWebAddress(), 0x00FF0000,
                            dialog_library::caption("frmAboutLblAddressToolTip", "דף הבית שלנו"),
                            QRect(630, 3405, 3405, 270));

    cmdOK = buttonAt(this, QStringLiteral("OK"), QRect(4125, 2625, 1260, 345));
    // The default button: Enter presses it; Escape closes the box as well.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frm_about::cmdOK_Click);
    cmdSysInfo = buttonAt(this, QStringLiteral("&System Info..."), QRect(4125, 3075, 1260, 345));
    connect(cmdSysInfo, &QPushButton::clicked, this, &frm_about::cmdSysInfo_Click);
}

void frm_about::cmdOK_Click() {
    // Ends the modal box through accept, so the caller sees it as accepted.
    mdl_frm_about::library().trapped(QStringLiteral("cmdOK_Click"), [this] { accept(); });
}

void frm_about::cmdSysInfo_Click() {
    mdl_frm_about::library().trapped(QStringLiteral("cmdSysInfo_Click"), [] { mdl_frm_about::StartSysInfo(); });
}

// The desktop's mail program starts on a new mail to the address; when
// there is none, nothing opens and nothing is said.
void frm_about::lbl_mail_Click() {
    mdl_frm_about::library().trapped(QStringLiteral("lbl_mail_Click"), [this] {
        mdl_frm_about::open_doc(QStringLiteral("mailto:") + lbl_mail->text());
    });
}

void frm_about::lbl_address_Click() {
    mdl_frm_about::library().trapped(QStringLiteral("lbl_address_Click"), [this] {
        mdl_frm_about::open_address(lbl_address->text());
    });
}

// Receives the events of both address labels, which were given this form as their filter.
bool frm_about::eventFilter(QObject* watched, QEvent* event) {
    // Acts on the release of the left button; the type is tested first, because the cast is valid
    // only for a mouse event.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == lbl_mail)
            lbl_mail_Click();
        else if (watched == lbl_address)
            lbl_address_Click();
    }
    // The event is passed on and not swallowed, so the label still handles it in its own way.
    return QDialog::eventFilter(watched, event);
}

} // namespace veltra::info_sheet
