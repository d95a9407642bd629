/*
 * Turns a message text and a numeric style into a laid-out pane and turns a click into the signal
 * comm. msg_box splits off a leading bracketed code, sets direction and text, then hands the style
 * to analize_parm, which picks the icon, fills the buttons and places them. Buttons live in
 * cmd_butt_, which grows on demand and does not shrink; num_buttons_ says how many of them the
 * current message uses. showEvent applies the default button, so msg_box has to come before the
 * pane is shown. Mouse, Enter and Esc all end in cmd_butt_Click, which reads the value stored with
 * the button.
 */
#include "NoticePane.h"

#include "geometry/twips.h"
#include "message_box/message_box.h"
#include "noticepane_pictures.h"
#include "vb/vb_values.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <cmath>
#include <exception>
#include <new>

namespace veltra {
namespace {

// Design places in twips.
constexpr int kLabelTop = 240, kLabelWidth = 4095, kLabelHeight = 735;
// Text and icon swap sides with the direction. Right to left, the icon starts at 120 and the label
// spans 720 to 4815; left to right, the label spans 120 to 4215 and the icon starts at 4560.
constexpr int kLabelLeftRtl = 720, kLabelLeftLtr = 120;
constexpr int kIconTop = 360, kIconLeftRtl = 120, kIconLeftLtr = 4560;
constexpr int kButtonTop = 1080, kButtonWidth = 1215, kButtonHeight = 375;
// The buttons stand round the pane's centre line, 40 apart.
constexpr double kCentre = NoticePane::kWidthTwips / 2.0;
// Between three buttons the gap is 40. With two it is applied on both sides of the centre line, so
// they stand 80 apart.
constexpr int kGap = 40;

const QColor kBackColour(0xD1, 0xD1, 0xD1);

// These two captions stand in for captions_[2] when the button set is 3; tipul_button chooses
// between them.
QString details() { return QString::fromUtf8("פרטים"); }
QString cancel() { return QString::fromUtf8("ביטול"); }

bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// A child widget paints its palette's window colour only with auto-fill on, so both settings are
// needed.
void paintBack(QWidget* w) {
    w->setAutoFillBackground(true);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, kBackColour);
    w->setPalette(palette);
}

} // namespace

// Runs a procedure of the pane; a run-time error escaping it goes to the
// pane's error box under the procedure's name, and the procedure returns.
template <class Body>
static void trapped(NoticePane* pane, const char* procedure, Body&& body) {
    const QString proc = QString::fromLatin1(procedure) + QStringLiteral("---noticepane_ocx");
    // Procedures nest and the innermost one catches: an error inside tipul_pic is shown under that
    // name, and analize_parm carries on with its next step. Exceptions of other types pass
    // through.
    try {
        body();
    } catch (const vb::VbError& e) {
        pane->display_err(e.number(), e.description(), proc);
    } catch (const std::bad_alloc&) {
        pane->display_err(int(vb::OutOfMemory), vb::errorDescription(vb::OutOfMemory), proc);
    }
}

NoticePane::NoticePane(QWidget* parent)
    : QWidget(parent), txt_msg_(new QLabel(this)), Image1_(new QLabel(this)) {
    setFixedSize(twips::toPixels(QSize(kWidthTwips, kHeightTwips)));
    paintBack(this);

    txt_msg_->setObjectName(QStringLiteral("txt_msg"));
    txt_msg_->setText(QStringLiteral("Label1"));
    txt_msg_->setWordWrap(true);
    paintBack(txt_msg_);
    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->resize(32, 32);

    Element first;
    first.button = new QPushButton(this);
    first.button->setObjectName(QStringLiteral("cmd_butt_0"));
    // placeElement reads the element's top, so it must be set before the call below. Later buttons
    // copy their top from the one before them.
    first.top = kButtonTop;
    cmd_butt_.append(first);
    first.button->installEventFilter(this);
    connect(first.button, &QPushButton::clicked, this, [this] { cmd_butt_Click(0); });
    placeElement(0, 0);

    // The design's layout until the first message.
    txt_msg_->setGeometry(twips::toPixels(kLabelLeftRtl, kLabelTop, kLabelWidth, kLabelHeight));
    Image1_->move(twips::toPixels(QPoint(kIconLeftRtl, kIconTop)));
    // Lets the pane itself hold the focus, in which case keys reach keyPressEvent and not the
    // buttons' event filter.
    setFocusPolicy(Qt::StrongFocus);
}

NoticePane::~NoticePane() = default;

void NoticePane::msg_box(const QString& Prompt, int32_t buttons) {
    trapped(this, "msg_box", [&] {
        QString prompt = Prompt;
        // Each message starts in the plain mode: a code belongs only to the
        // message that carries it.
        msg_mode_.clear();
        msg_code_.clear();
        // Only the first eight characters are searched, so a code has at most six: in
        // "[123456]Six" the bracket closes at index 7 and counts, in "[12345678]Text" it closes at
        // index 9 and the prompt stays whole. "[]Text" still sets the mode, with an empty code.
        const qsizetype close = vb::Left(prompt, 8).indexOf(QLatin1Char(']'));
        if (prompt.startsWith(QLatin1Char('[')) && close > 0) {
            msg_mode_ = QStringLiteral("SH");
            msg_code_ = prompt.mid(1, close - 1).left(6);
            // Only a prompt with a code loses its trailing blanks; blanks right after the bracket
            // stay.
            prompt = vb::RTrim(prompt.mid(close + 1));
        }

        const Qt::LayoutDirection direction = right_to_left_ ? Qt::RightToLeft : Qt::LeftToRight;
        txt_msg_->setLayoutDirection(direction);
        // Covers the buttons loaded so far; one created later in this call copies the direction
        // from button 0.
        for (const Element& e : cmd_butt_)
            e.button->setLayoutDirection(direction);
        if (right_to_left_) {
            // Without AlignAbsolute, Qt mirrors left and right in a right-to-left widget, and the
            // text would land on the opposite side.
            txt_msg_->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignTop);
            txt_msg_->move(twips::toPixels(QPoint(kLabelLeftRtl, kLabelTop)));
            Image1_->move(twips::toPixels(QPoint(kIconLeftRtl, kIconTop)));
        } else {
            txt_msg_->setAlignment(Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignTop);
            txt_msg_->move(twips::toPixels(QPoint(kLabelLeftLtr, kLabelTop)));
            Image1_->move(twips::toPixels(QPoint(kIconLeftLtr, kIconTop)));
        }
        txt_msg_->setText(prompt);
        // Comes last because tipul_button reads the mode and code set above to caption the third
        // button.
        analize_parm(buttons);
    });
}

// Replaces the text alone: brackets are not parsed, and mode, code, icon and buttons stay as they
// are.
void NoticePane::setText(const QString& text) { txt_msg_->setText(text); }

void NoticePane::display_err(const QVariant& num_err, const QVariant& str_err, const QVariant& proc_name) {
    const QString text = proc_name.toString() + QStringLiteral(" Error Num: ") + num_err.toString() +
                         QStringLiteral(" Description:") + str_err.toString();
    msgbox::show(this, text, msgbox::Critical, QStringLiteral("Vb Error"));
}

// Peels the style from the top down: default part, icon part, button set. 291 gives 256, leaving
// 35, then icon 32, leaving 3 as the set. Parts too large are capped first: 4144 becomes 837,
// which splits into 768, 64 and 5. Zero or a negative style skips the loop and gives one button;
// without an icon part the earlier icon stays.
void NoticePane::analize_parm(int32_t buttons) {
    trapped(this, "analize_parm", [&] {
        int set = 0;
        int defaultPart = 0;
        int64_t v = buttons;
        while (v > 0) {
            if (v >= 256) {
                if (v > 837)
                    v = 837;
                defaultPart = v >= 768 ? 768 : v >= 512 ? 512 : 256;
                v -= defaultPart;
            } else if (v >= 16) {
                if (v > 69)
                    v = 69;
                const int icon = v >= 64 ? 64 : v >= 48 ? 48 : v >= 32 ? 32 : 16;
                v -= icon;
                tipul_pic(icon);
            } else {
                set = int(qMin<int64_t>(v, 5));
                v = 0;
            }
        }
        // The order matters: set_left_button places by the num_buttons_ that tipul_button sets,
        // and needs those buttons to exist.
        tipul_button(set);
        set_left_button();
        default_button_ = int16_t(defaultPart);
    });
}

void NoticePane::tipul_pic(int icon) {
    trapped(this, "tipul_pic", [&] {
        QString key;
        switch (icon) {
        case 16: key = QStringLiteral("vbCritical"); break;
        case 32: key = QStringLiteral("vbQuestion"); break;
        case 48: key = QStringLiteral("vbExclamation"); break;
        case 64: key = QStringLiteral("vbInformation"); break;
        default: return;
        }
        icon_key_ = key;
        Image1_->setPixmap(noticepane::picture(key));
    });
}

// Sets 1, 4 and 5 give two buttons, 2 and 3 give three, anything else one. Buttons are filled in
// rising index order because set_cmd_butt appends a missing one at the end and takes its top from
// its predecessor.
void NoticePane::tipul_button(int set) {
    trapped(this, "tipul_button", [&] {
        switch (set) {
        case 1:
        case 4:
        case 5:
            set_cmd_butt(0, values_[0], captions_[0]);
            set_cmd_butt(1, values_[1], captions_[1]);
            num_buttons_ = 2;
            break;
        case 2:
        case 3: {
            set_cmd_butt(0, values_[0], captions_[0]);
            set_cmd_butt(1, values_[1], captions_[1]);
            QString third = captions_[2];
            // Details needs a code that is not blank: "[ ]Text" is in mode SH but still gets the
            // cancel caption.
            if (set == 3)
                third = msg_mode_ == QLatin1String("SH") && !vb::Trim(msg_code_).isEmpty() ? details() : cancel();
            set_cmd_butt(2, values_[2], third);
            num_buttons_ = 3;
            break;
        }
        default:
            set_cmd_butt(0, values_[0], captions_[0]);
            num_buttons_ = 1;
            break;
        }
        // Elements an earlier message loaded and this one does not use.
        for (int i = num_buttons_; i < cmd_butt_.size(); ++i)
            cmd_butt_[i].button->hide();
    });
}

void NoticePane::set_cmd_butt(int index, const QVariant& value, const QString& caption) {
    trapped(this, "set_cmd_butt", [&] {
        if (index == 1 || index == 2) {
            // An element a former message loaded is used again.
            if (index >= cmd_butt_.size()) {
                const QPushButton* model = cmd_butt_[0].button;
                Element e;
                e.button = new QPushButton(this);
                e.button->setObjectName(QStringLiteral("cmd_butt_%1").arg(index));
                e.button->setFont(model->font());
                e.button->setLayoutDirection(model->layoutDirection());
                e.button->installEventFilter(this);
                connect(e.button, &QPushButton::clicked, this, [this, index] { cmd_butt_Click(index); });
                cmd_butt_.append(e);
                placeElement(index, cmd_butt_[0].left);
            }
            // Taken only after the append above, which may move the list's storage and leave an
            // earlier reference dangling.
            Element& e = cmd_butt_[index];
            for (const Element& other : cmd_butt_)
                other.button->setDefault(false);
            e.button->setDefault(true);
            // A button tipul_button hid for a shorter message must be shown again, and Qt does not
            // show a child created after its parent became visible.
            e.button->show();
            e.top = cmd_butt_[index - 1].top;
            placeElement(index, e.left);
        }
        Element& e = cmd_butt_[index];
        e.button->setText(caption);
        // The value is kept as text; cmd_butt_Click turns it back into a number on the click.
        e.tag = value.toString();
    });
}

void NoticePane::set_left_button() {
    trapped(this, "set_left_button", [&] {
        const double w = kButtonWidth;
        switch (num_buttons_) {
        case 1:
            placeElement(0, kCentre - w / 2);
            break;
        case 2:
            placeElement(0, kCentre + kGap);
            placeElement(1, kCentre - (w + kGap));
            break;
        case 3:
            placeElement(1, kCentre - w / 2);
            placeElement(2, cmd_butt_[1].left + w + kGap);
            placeElement(0, cmd_butt_[1].left - (w + kGap));
            break;
        default:
            break;
        }
    });
}

// The exact left edge is stored and only the geometry is rounded, half away from zero: 1912.5 is
// kept but drawn from 1913.
void NoticePane::placeElement(int index, double left) {
    Element& e = cmd_butt_[index];
    e.left = left;
    e.button->setGeometry(
        twips::toPixels(int(std::lround(left)), e.top, kButtonWidth, kButtonHeight));
}

void NoticePane::set_default_button() {
    // Shows no box: a default part without its button leaves the focus on
    // the first one.
    const int index = default_button_ / 256;
    if (index >= num_buttons_ || index >= cmd_butt_.size()) {
        cmd_butt_[0].button->setFocus();
        return;
    }
    for (const Element& e : cmd_butt_)
        e.button->setDefault(false);
    cmd_butt_[index].button->setDefault(true);
    cancel_index_ = index;
    cmd_butt_[index].button->setFocus();
}

// Works from the button's value, not its position. An index outside the list yields an empty
// element, and a tag that is not numeric raises a type mismatch, so the error box appears and comm
// is not emitted.
void NoticePane::cmd_butt_Click(int index) {
    trapped(this, "cmd_butt_Click", [&] {
        const QString tag = cmd_butt_.value(index).tag;
        const std::optional<double> number = vb::numericValue(vb::Trim(tag));
        if (!number)
            throw vb::VbError(vb::TypeMismatch);
        QString w_obj, w_data;
        // Mode and code travel only with the value 2, whichever button holds it; other values send
        // two empty strings.
        if (*number == 2) {
            w_obj = msg_mode_;
            w_data = msg_code_;
        }
        emit comm(vb::CLng(tag), w_obj, w_data);
    });
}

void NoticePane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    set_default_button();
}

void NoticePane::keyPressEvent(QKeyEvent* event) {
    // Accepting the key keeps it from travelling on to a parent widget, such as a dialog that
    // would press its own default button.
    if (isEnter(event)) { // swallowed
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        clickCancel();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Sees the keys of the pane's buttons before they do. Returning true keeps Enter and Esc from the
// button, so its own handling cannot add a second click; other keys, such as Space, reach it as
// usual. Enter acts on the button that has the focus, Esc on cancel_index_.
bool NoticePane::eventFilter(QObject* watched, QEvent* event) {
    const int index = indexOf(watched);
    if (index < 0 || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Holding Enter can produce releases marked as auto-repeat; skipping them leaves one click for
    // the real release.
    if (isEnter(key)) {
        // Enter goes down without effect and clicks the button as it comes up.
        if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat())
            cmd_butt_Click(index);
        return true;
    }
    if (key->key() == Qt::Key_Escape && event->type() == QEvent::KeyPress) {
        clickCancel();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

int NoticePane::indexOf(const QObject* button) const {
    for (int i = 0; i < cmd_butt_.size(); ++i)
        if (cmd_butt_[i].button == button)
            return i;
    return -1;
}

// The index may be -1, or may come from an earlier message with more buttons; in both cases Esc
// does nothing.
void NoticePane::clickCancel() {
    if (cancel_index_ >= 0 && cancel_index_ < num_buttons_)
        cmd_butt_Click(cancel_index_);
}

} // namespace veltra
