/*
 * Builds a letter keyboard worked by mouse and keeps the composed text in its text box. The
 * constructor lays out the frame with the box and four buttons, then three rows of keys, all of
 * which exist from the start; the level only sets the widget's height and so how many rows show. A
 * press on a key comes in through the event filter, is matched to an index and appended to the
 * box. The buttons clear or confirm that text, or step the level between 1 and 3.
 */
#include "Iturit_win.h"

#include "codepage/codepage.h"
#include "geometry/twips.h"
#include "keyboard/virtual_keys.h"

#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace veltra {
namespace {

// Design places in twips.
constexpr QRect kFrame(0, 0, 6885, 495);
constexpr QRect kText(120, 120, 3135, 330);
constexpr QRect kClear(3840, 120, 855, 240);
constexpr QRect kConfirm(4680, 120, 735, 240);
constexpr QRect kLess(5640, 120, 375, 255);
constexpr QRect kMore(6240, 120, 375, 255);
constexpr int kKeyWidth = 255;
constexpr int kKeyHeight = 375;
// The first row ends at 500 + 375 = 875 twips. That must equal kLevelOneTwips, and the key height
// kRowTwips, or a level would cut through a row.
constexpr int kFirstRowTop = 500;
const QColor kKeyColour(0xFF, 0xFF, 0xC0);

void place(QWidget* part, const QRect& r) { part->setGeometry(twips::toPixels(r.x(), r.y(), r.width(), r.height())); }

QPushButton* button(QWidget* parent, const char* name, const char* caption, const QRect& r) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    place(b, r);
    return b;
}


} // namespace

// Members are initialised in the order the header declares them, so Frame1_ exists before the
// parts that take it as parent.
Iturit_win::Iturit_win(QWidget* parent)
    : QWidget(parent),
      Frame1_(new QFrame(this)),
      txt_selected_(new QLineEdit(Frame1_)),
      cmd_clr_(button(Frame1_, "cmd_clr", "ניקוי", kClear)),
      cmd_ok_(button(Frame1_, "cmd_ok", "אישור", kConfirm)),
      cmd_sub_(button(Frame1_, "cmd_sub", "<<", kLess)),
      cmd_add_(button(Frame1_, "cmd_add", ">>", kMore)) {
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    place(Frame1_, kFrame);
    txt_selected_->setObjectName(QStringLiteral("txt_selected"));
    txt_selected_->setFont(QFont(QStringLiteral("Arial"), 9));
    place(txt_selected_, kText);
    cmd_sub_->setEnabled(false);

    connect(cmd_clr_, &QPushButton::clicked, this, &Iturit_win::cmd_clr_Click);
    connect(cmd_ok_, &QPushButton::clicked, this, &Iturit_win::cmd_ok_Click);
    connect(cmd_add_, &QPushButton::clicked, this, &Iturit_win::cmd_add_Click);
    connect(cmd_sub_, &QPushButton::clicked, this, &Iturit_win::cmd_sub_Click);

    // Hebrew from tav at the left to alef at the right, final forms
    // included; then the Latin capitals; then the digits.
    int top = kFirstRowTop;
    // Codes 250 down to 224 give 27 keys, indices 0 to 26, which at 255 twips each fill the
    // frame's width of 6885.
    top += buildRow(250, 224, top);
    top += buildRow('A', 'Z', top);
    buildRow('0', '9', top);
    applyHeight();
}

Iturit_win::~Iturit_win() = default;

int Iturit_win::buildRow(int firstCode, int lastCode, int top) {
    const int step = firstCode <= lastCode ? 1 : -1;
    int left = 0;
    for (int code = firstCode;; code += step) {
        const int index = int(cmd_letter_.size());
        auto* key = new QPushButton(QString(codepage::fromCode(code)), this);
        key->setObjectName(QStringLiteral("cmd_letter_%1").arg(index));
        key->setAutoFillBackground(true);
        QPalette palette = key->palette();
        palette.setColor(QPalette::Button, kKeyColour);
        key->setPalette(palette);
        // The filter sees which mouse button was pressed, which the clicked signal does not tell.
        key->installEventFilter(this);
        const QRect r(left, top, kKeyWidth, kKeyHeight);
        place(key, r);
        cmd_letter_.append(key);
        letterTwips_.append(r);
        left += kKeyWidth;
        if (code == lastCode)
            break;
    }
    return kKeyHeight;
}

QString Iturit_win::Text() const { return txt_selected_->text(); }

void Iturit_win::setText(const QString& w_text) { txt_selected_->setText(w_text); }

// The index must belong to an existing key, since its caption is read at once. The letter goes to
// the end of the text wherever the cursor stands, and click carries the caption: a right press on
// A appends a (65 + 32 = 97) but reports A.
void Iturit_win::cmd_letter_MouseDown(int index, int button) {
    const QString caption = cmd_letter_.value(index)->text();
    QString letter = caption;
    const int code = caption.isEmpty() ? -1 : caption.at(0).unicode();
    // The right button gives the small Latin letter.
    if (button == 2 && code >= 'A' && code <= 'Z')
        letter = QChar(code + 32);
    txt_selected_->setText(txt_selected_->text() + letter);
    emit click(caption);
}

void Iturit_win::cmd_clr_Click() { txt_selected_->clear(); }

void Iturit_win::cmd_ok_Click() { emit Ishur(txt_selected_->text()); }

// At level 3 the height stays, yet more is still emitted.
void Iturit_win::cmd_add_Click() {
    if (level_ < 3) {
        ++level_;
        applyHeight();
    }
    if (level_ == 3)
        cmd_add_->setEnabled(false);
    cmd_sub_->setEnabled(true);
    emit more();
}

void Iturit_win::cmd_sub_Click() {
    if (level_ > 1) {
        --level_;
        applyHeight();
    }
    if (level_ == 1)
        cmd_sub_->setEnabled(false);
    cmd_add_->setEnabled(true);
    emit less();
}

void Iturit_win::applyHeight() {
    // Whatever size the host asks for, the control keeps the level's.
    setFixedSize(twips::toPixels(QSize(kWidthTwips, levelHeight())));
}

// The press is only read and then passed on, so the key still reacts as a button. An object
// outside the key list gives index -1 and types nothing.
bool Iturit_win::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const int index = int(cmd_letter_.indexOf(static_cast<QPushButton*>(watched)));
        if (index >= 0)
            cmd_letter_MouseDown(index, keyboard::mouseButtonOf(static_cast<QMouseEvent*>(event)->button()));
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace veltra
