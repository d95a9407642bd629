/*
 * Builds the dialler window and runs one dial at a time over its serial port without blocking the
 * event loop. DialButton_Click calls Dial, which opens the port, sends the command and returns;
 * the reply signal, the line timer, Cancel or a close then ends the wait through endDial.
 * dialling_ is true from the sent command to that end, and the handlers test it before they act.
 * endDial hangs up, closes the port and has endDialButton restore the controls, so a new way to
 * end a dial must go through it as well.
 */
#include "frm_dailer.h"

#include "mdl_dailer.h"

#include "codepage/codepage.h"
#include "geometry/twips.h"
#include "message_box/message_beep.h"
#include "message_box/message_box.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QSerialPort>

namespace veltra::modem_call {
namespace {

// At 15 twips a pixel this is 280 by 152 pixels.
constexpr QSize kFormSize(4200, 2280);
// How often the wait looks at the modem lines.
constexpr int kLinesPollMs = 100;

QPixmap paintedBackground(QSize size) {
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, QColor(0xE8, 0xF0, 0xFC));
    gradient.setColorAt(1, QColor(0x9C, 0xB8, 0xE4));
    painter.fillRect(picture.rect(), gradient);
    return picture;
}

// The number to dial: the box's text up to a line end or a ";", so that no
// text of the box reaches the modem as a command of its own.
QString numberToDial(const QString& text) {
    // Starts from the whole text and moves end back to the nearest stop: in "03-5551234\r\nATZ"
    // the "\r" is at 10 and the "\n" at 11, so 10 stays and "03-5551234" is left. A text with no
    // stop is returned whole.
    qsizetype end = text.size();
    for (const QChar stop : {QLatin1Char('\r'), QLatin1Char('\n'), QLatin1Char(';')}) {
        const qsizetype at = text.indexOf(stop);
        if (at >= 0 && at < end)
            end = at;
    }
    return text.left(end);
}

constexpr int kRightToLeftBox = msgbox::RightToLeft;

} // namespace

frm_dailer::frm_dailer() {
    setWindowTitle(QStringLiteral("חייג אל..."));
    // A fixed single frame without minimise and maximise boxes.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(twips::toPixels(kFormSize));
    // The size must be final here: the picture is painted to it, and the button captions later
    // copy their pieces from this picture.
    background_ = paintedBackground(size());
    QPalette palette = this->palette();
    palette.setBrush(QPalette::Window, background_);
    setPalette(palette);
    setAutoFillBackground(true);

    lbl_dialto = new QLabel(QStringLiteral("חייג אל:"), this);
    QFont labelFont(QStringLiteral("MS Sans Serif"));
    labelFont.setPointSizeF(9.75);
    labelFont.setBold(true);
    lbl_dialto->setFont(labelFont);
    // Right-aligned in a right-to-left window is its leading side.
    lbl_dialto->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    lbl_dialto->setGeometry(twips::toPixels(2760, 240, 1200, 345));

    txt_number = new QLineEdit(this);
    txt_number->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    txt_number->setGeometry(twips::toPixels(240, 240, 2400, 345));

    DialButton = new QPushButton(this);
    // The buttons carry no text, since their captions are drawn as icons, so the accessible name
    // is what tells a screen reader their words.
    DialButton->setAccessibleName(QStringLiteral("חייג"));
    DialButton->setGeometry(twips::toPixels(2280, 840, 1440, 480));
    CancelButton = new QPushButton(this);
    CancelButton->setAccessibleName(QStringLiteral("ביטול"));
    CancelButton->setGeometry(twips::toPixels(480, 840, 1440, 480));
    CancelButton->setEnabled(false);

    lbl_status = new QLabel(this);
    lbl_status->setGeometry(twips::toPixels(240, 1500, 3720, 345));
    lbl_status->setAlignment(Qt::AlignCenter);
    lbl_status->setFrameShape(QFrame::Box);
    lbl_status->setAutoFillBackground(true);
    QPalette statusPalette = lbl_status->palette();
    statusPalette.setColor(QPalette::Window, vb::colorFromNumber(0x00FFC0C0));
    lbl_status->setPalette(statusPalette);
    lbl_status->hide();

    picHidden = new QLabel(this);
    picHidden->hide();

    MSComm1 = new QSerialPort(this);
    linesTimer_.setInterval(kLinesPollMs);
    connect(&linesTimer_, &QTimer::timeout, this, &frm_dailer::checkModemLines);
    connect(MSComm1, &QSerialPort::readyRead, this, &frm_dailer::takeReply);

    connect(txt_number, &QLineEdit::textChanged, this, [this] {
        mdl_dailer::library().trapped(QStringLiteral("txt_number_Change"), [this] { sw_enabled_dialing(); });
    });
    connect(DialButton, &QPushButton::clicked, this, &frm_dailer::DialButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frm_dailer::CancelButton_Click);

    // Comes last because the captions need the buttons' final size and place and the painted
    // background.
    mdl_dailer::library().trapped(QStringLiteral("Form_Load---frm_dialer"), [this] {
        sw_enabled_dialing();
        init_button_captions();
    });
}

frm_dailer::~frm_dailer() {
    // The port and the timer still exist here: child objects and members go only after this body
    // has run.
    if (dialling_)
        endDial(Outcome::Cancelled);
}

void frm_dailer::sw_enabled_dialing() {
    mdl_dailer::library().trapped(QStringLiteral("sw_enabled_dialing"), [this] {
        // Not while a dial runs: its end gives the button back.
        if (!dialling_)
            DialButton->setEnabled(!vb::Trim(txt_number->text()).isEmpty());
    });
}

void frm_dailer::init_button_captions() {
    picHidden->setFrameShape(QFrame::NoFrame);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(12);
    picHidden->setFont(font);
    draw_button_caption(CancelButton, QStringLiteral("ביטול"));
    draw_button_caption(DialButton, QStringLiteral("חייג"));
}

// The caption is drawn over the piece of the background that lies under the
// button, so the button looks cut out of the picture.
void frm_dailer::draw_button_caption(QPushButton* button, const QString& text) {
    const QSize size = button->size();
    QPixmap drawing = background_.copy(QRect(button->pos(), size));
    QPainter painter(&drawing);
    painter.setFont(picHidden->font());
    painter.setPen(Qt::black);
    const QFontMetrics metrics(picHidden->font());
    // Centres the caption: on a button 96 pixels wide a text of 40 starts at (96 - 40) / 2 = 28.
    const int left = (size.width() - metrics.horizontalAdvance(text)) / 2;
    const int top = (size.height() - metrics.height()) / 2;
    painter.drawText(QRect(left, top, metrics.horizontalAdvance(text), metrics.height()), Qt::AlignCenter, text);
    painter.end();
    picHidden->resize(size);
    picHidden->setPixmap(drawing);
    button->setIcon(QIcon(drawing));
    button->setIconSize(size);
}

void frm_dailer::DialButton_Click() {
    mdl_dailer::library().trapped(QStringLiteral("DialButton_Click"), [this] {
        DialButton->setEnabled(false);
        CancelButton->setEnabled(true);
        if (txt_number->text().isEmpty())
            return;
        savedStatus_ = lbl_status->text();
        lbl_status->setText(QStringLiteral(" - מחייג - "));
        lbl_status->show();
        // On false no wait began and endDial will not run, so the controls are put back here.
        if (!Dial(txt_number->text()))
            endDialButton();
    });
}

void frm_dailer::CancelButton_Click() {
    mdl_dailer::library().trapped(QStringLiteral("CancelButton_Click"), [this] {
        CancelButton->setEnabled(false);
        if (dialling_)
            endDial(Outcome::Cancelled);
    });
}

bool frm_dailer::Dial(const QString& number) {
    // Turns true only once the command is sent and the timer is about to run, so each early return
    // reports false.
    bool waiting = false;
    mdl_dailer::library().trapped(QStringLiteral("Dial"), [&] {
        const QString port = mdl_dailer::modemPort();
        if (vb::Trim(port).isEmpty()) {
            msgbox::show(this, QStringLiteral("לא הוגדרה יציאת COM למודם "), msgbox::Critical | kRightToLeftBox);
            return;
        }
        // "050-1234567" becomes "ATDT050-1234567;\r": the "\r" ends the command, and the ";"
        // before it keeps the modem in command mode.
        const QByteArray command = "ATDT" + codepage::encode(numberToDial(number)) + ";\r";
        MSComm1->setPortName(mdl_dailer::deviceOfPort(int(vb::Val(port))));
        MSComm1->setBaudRate(QSerialPort::Baud9600);
        MSComm1->setParity(QSerialPort::NoParity);
        MSComm1->setDataBits(QSerialPort::Data8);
        MSComm1->setStopBits(QSerialPort::OneStop);
        MSComm1->setFlowControl(QSerialPort::NoFlowControl);
        if (MSComm1->portName().isEmpty() || !MSComm1->open(QIODevice::ReadWrite)) {
            msgbox::show(this,
                         QStringLiteral("COM") + port +
                             QStringLiteral(" לא זמין, שנה את יציאת ה- COM ליציאה אחרת עבור המודם"),
                         msgbox::Exclamation | kRightToLeftBox);
            return;
        }
        // From here on the port is open: whatever fails, the dial goes on to
        // its hang-up and the port's closing.
        MSComm1->clear(QSerialPort::Input);
        // Bytes that came before the dial are dropped, and so is the text of the last reply, or an
        // old "OK" would count as the answer.
        MSComm1->readAll();
        reply_.clear();
        MSComm1->write(command);
        MSComm1->flush();
        // Set before control goes back to the event loop, where takeReply would otherwise throw
        // the answer away.
        dialling_ = true;
        waiting = true;
        linesTimer_.start();
    });
    return waiting;
}

void frm_dailer::takeReply() {
    if (!dialling_) {
        // The port stays open while endDial shows its box; what arrives then belongs to no dial
        // and is dropped.
        MSComm1->readAll();
        return;
    }
    // The reply may come in pieces: the test is on the joined text.
    reply_ += MSComm1->readAll();
    if (reply_.contains("OK"))
        endDial(Outcome::Answered);
}

void frm_dailer::checkModemLines() {
    if (!dialling_)
        return;
    const auto lines = mdl_dailer::modemLines(*MSComm1);
    // One raised line of the two is enough to go on waiting, and so is a port that cannot report
    // its lines.
    if (lines && !(*lines & (QSerialPort::ClearToSendSignal | QSerialPort::DataSetReadySignal)))
        endDial(Outcome::Missing);
}

void frm_dailer::endDial(Outcome outcome) {
    // Cleared first, because events can still arrive while a box below is up and must not end the
    // same dial twice.
    dialling_ = false;
    linesTimer_.stop();
    const QString port = mdl_dailer::modemPort();
    if (outcome == Outcome::Answered) {
        msgbox::MessageBeep(msgbox::SimpleBeep);
        // The modem stays off-hook until the user has picked up the handset.
        msgbox::show(this, QStringLiteral("הרם את השפורפרת ובחר אישור"), msgbox::OkOnly);
    } else if (outcome == Outcome::Missing) {
        msgbox::show(this,
                     QStringLiteral("COM") + port +
                         QStringLiteral(" לא קיים, שנה את יציאת ה- COM ליציאה קיימת עבור המודם"),
                     msgbox::Exclamation | kRightToLeftBox);
    }
    MSComm1->write("ATH\r");
    // The hang-up has to leave before the port closes.
    MSComm1->flush();
    MSComm1->close();
    endDialButton();
}

void frm_dailer::endDialButton() {
    DialButton->setEnabled(true);
    CancelButton->setEnabled(false);
    lbl_status->setText(savedStatus_);
    lbl_status->hide();
    // The number may have been blanked during the dial; this sets Dial by the text again, which
    // works only with dialling_ already false.
    sw_enabled_dialing();
}

void frm_dailer::done(int result) {
    // The close box and Escape reach done() through QDialog's reject().
    if (dialling_)
        endDial(Outcome::Cancelled);
    QDialog::done(result);
}

} // namespace veltra::modem_call
