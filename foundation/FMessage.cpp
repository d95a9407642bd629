/*
 * Shows one modal question with up to four buttons and keeps the index of the button pressed. The
 * caller sets captions, icon, title, answers and default button first, because ShowMessage lays
 * the window out from them before it asks. The layout is computed in twips from the form's font,
 * and applyGeometry then turns it into pixels and widens it where the label's own font needs more.
 * Clicks and Escape both end in press, which either closes the dialog or raises ButtonClicked and
 * leaves it open. The length of captions_ decides which buttons count as shown.
 */
#include "FMessage.h"

#include "VeltraButton.h"
#include "geometry/twips.h"
#include "loaded_forms.h"
#include "message_box/message_box.h"
#include "message_icons.h"
#include "program_info.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QRegularExpression>
#include <cmath>

namespace veltra {
namespace {

// The window as designed, in twips.
constexpr double kDesignClientWidth = 8865;
constexpr double kDesignClientHeight = 1500;
// One window border and one dialog frame, in pixels, as the classic dialog
// frame measures them; and the title bar.
constexpr int kBorderPixels = 1;
constexpr int kDialogFramePixels = 3;
constexpr int kCaptionPixels = 18;
// At 15 twips to the pixel the four pixels make kFrame 60, so kNonClientWidth is 120 and
// kNonClientHeight is 270 + 120 = 390.
constexpr double kFrame = twips::fromPixels(kBorderPixels + kDialogFramePixels);
constexpr double kCaption = twips::fromPixels(kCaptionPixels);
constexpr double kNonClientWidth = 2 * kFrame;
constexpr double kNonClientHeight = kCaption + 2 * kFrame;

constexpr double kIconLeft = 360, kIconTop = 120, kIconWidth = 570, kIconHeight = 435;
constexpr double kLabelTop = 120, kLabelDesignLeft = 900, kLabelDesignWidth = 4035, kLabelDesignHeight = 285;
constexpr double kStripHeight = 510;
constexpr int kButtonHeight = 375;
constexpr std::array<int, FMessage::kButtons> kButtonWidth{1095, 1215, 1095, 1095};
constexpr std::array<int, FMessage::kButtons> kButtonDesignLeft{100, 1440, 2880, 4200};
constexpr int kButtonGap = 105;

// The limits apply before the width factor, so the outer width runs from 2300 * 1.25 = 2875 to
// 8715 * 1.25 = 10893.75 twips.
constexpr double kMinWidth = 2300, kMaxWidth = 8715, kWidthFactor = 1.25, kHeightFactor = 1.05;
constexpr double kMinGap = 135;

// Focus colours as colour values (blue * 65536 + green * 256 + red).
constexpr int kLightBlue = 16761024;  // (192, 192, 255)
constexpr int kLightRed = 12632319;   // (255, 192, 192)
constexpr int kLightGreen = 12648384; // (192, 255, 192)

const QString kDetailsCaption = QStringLiteral("פרטים");
const char* const kTag = "Tag";

// To the nearest integer, halves to even.
double roundEven(double value) { return std::nearbyint(value); }
// An integer halved, the remainder dropped toward zero.
long halve(double integral) { return long(integral) / 2; }

// Red is the lowest byte: 16761024 is hexadecimal FFC0C0, which splits into red 192, green 192 and
// blue 255.
QColor fromColourValue(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

QFont sansSerif() {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    return f;
}

} // namespace

// Builds all four buttons at once; ButtonText later shows as many as there are captions. The sizes
// start from the design, and layOut goes on from the height_ and labelHeight_ it finds here.
FMessage::FMessage(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      width_(kDesignClientWidth + kNonClientWidth), height_(kDesignClientHeight + kNonClientHeight),
      labelLeft_(kLabelDesignLeft), labelWidth_(kLabelDesignWidth), labelHeight_(kLabelDesignHeight) {
    setObjectName(QStringLiteral("FMessage"));
    loadedForms().load(this);
    setModal(true);
    setWindowTitle(QStringLiteral(" "));
    setFont(sansSerif());
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    picIcon_ = new QLabel(this);
    picIcon_->setObjectName(QStringLiteral("picIcon"));
    picIcon_->setGeometry(twips::toPixels(kIconLeft, kIconTop, kIconWidth, kIconHeight));
    picIcon_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picIcon_->hide();

    lblMessage_ = new QLabel(this);
    lblMessage_->setObjectName(QStringLiteral("lblMessage"));
    QFont arial(QStringLiteral("Arial"), 12);
    arial.setBold(true);
    lblMessage_->setFont(arial);
    lblMessage_->setWordWrap(true);
    lblMessage_->setTextFormat(Qt::PlainText);
    lblMessage_->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    lblMessage_->setLayoutDirection(Qt::RightToLeft);

    picButtons_ = new QWidget(this);
    picButtons_->setObjectName(QStringLiteral("picButtons"));

    for (int i = 0; i < kButtons; ++i) {
        auto* b = new VeltraButton(picButtons_);
        b->setObjectName(QStringLiteral("cmdButton%1").arg(i));
        b->setFont(sansSerif());
        b->setGeometry(twips::toPixels(kButtonDesignLeft[i], 0, kButtonWidth[i], kButtonHeight));
        // The index is captured by value, so each button reports its own place after the loop has
        // ended.
        connect(b, &VeltraButton::Click, this, [this, i](int) { press(i); });
        connect(b, &VeltraButton::GotFocus, b, [b] {
            QFont f = b->Font();
            f.setBold(true);
            b->setFont(f);
            // The colour is read when the focus arrives, because placeButtons writes the tag only
            // when the message is laid out.
            b->setBackColor(fromColourValue(b->property(kTag).toString().toInt()));
        });
        connect(b, &VeltraButton::LostFocus, b, [b] {
            QFont f = b->Font();
            f.setBold(false);
            b->setFont(f);
            b->setBackColor(QApplication::palette().color(QPalette::Button));
        });
        cmdButton_[i] = b;
    }
    applyGeometry();
}

// Only notes the index. layOut uses it to put that button first in the tab order, and showEvent
// hands it to ButtonDefault; an index without a caption ends as button 0 in both.
void FMessage::DefualtButton(int16_t index) { defaultButton_ = index; }

// Call it before ShowMessage: iconShown reads icon_, and the layout takes another width and label
// position when there is an icon.
void FMessage::MessageIcon(int32_t icon) {
    const int resource = messageIconResource(icon);
    icon_ = resource;
    if (resource) {
        picIcon_->setPixmap(messageIconPixmap(resource, 32));
        picIcon_->show();
    } else {
        picIcon_->clear();
        picIcon_->hide();
    }
}

void FMessage::MessageTitle(const QString& title) {
    setWindowTitle(title.isEmpty() ? programTitle() : title);
}

void FMessage::ButtonText(const QStringList& captions) {
    // Captions past the fourth are dropped, since there are four button objects to carry them.
    captions_ = captions.mid(0, kButtons);
    tabOrder_.clear();
    for (VeltraButton* b : cmdButton_) {
        b->hide();
        // A hidden button also gives up its focus policy, and it stays out of tabOrder_, which
        // lists the shown buttons alone.
        b->setFocusPolicy(Qt::NoFocus);
    }
    for (int i = 0; i < captions_.size(); ++i) {
        cmdButton_[i]->setCaption(captions_[i]);
        cmdButton_[i]->show();
        cmdButton_[i]->setFocusPolicy(Qt::StrongFocus);
        tabOrder_.append(i);
    }
    applyTabOrder();
}

// The list goes by button index and may be shorter than the row; a button past its end does not
// close the dialog.
void FMessage::ButtonsUnload(const QList<bool>& closing) { closing_ = closing; }

void FMessage::TopMost(bool on) {
    // Passing false leaves the flag as it was. Changing a window flag hides a visible window in
    // Qt, so this belongs before ShowMessage.
    if (on)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

// Acts on the buttons at once, unlike DefualtButton. The others are cleared first so that one
// button at a time answers Enter as the default.
void FMessage::ButtonDefault(int16_t index) {
    if (!isShownButton(index))
        index = 0;
    for (int i = 0; i < kButtons; ++i)
        if (i != index)
            cmdButton_[i]->setDefault(false);
    cmdButton_[index]->setDefault(true);
}

void FMessage::setPromptRightToLeft(bool rightToLeft) {
    rightToLeft_ = rightToLeft;
    const Qt::LayoutDirection direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    setLayoutDirection(direction);
    lblMessage_->setLayoutDirection(direction);
    // AlignAbsolute is needed because Qt otherwise swaps left and right in a right-to-left widget,
    // which would send this prompt to the wrong side.
    lblMessage_->setAlignment((rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignTop);
}

void FMessage::setAnswers(int style, const QList<int>& answers) {
    style_ = style;
    answers_ = answers;
}

int FMessage::buttonWidth(int index) const { return kButtonWidth[index]; }

int FMessage::tabOrderButton(int place) const { return place < tabOrder_.size() ? tabOrder_[place] : -1; }

QString FMessage::promptShown() const { return lblMessage_->text(); }

// The prompt is the caller's own string, and layOut may cut a leading code from it. The hook is
// asked after the layout, so the layout values can be read even when no window opens.
void FMessage::ShowMessage(QString& prompt) {
    layOut(prompt);
    selected_ = 0;
    int answer = 0;
    if (msgbox::answerByHook({prompt, windowTitle(), style_, objectName()}, &answer)) {
        // The hook gives an answer code, which is turned into a button index. With answers Yes and
        // No, a hook answer of No selects 1; a code no button has falls to Cancel, and without
        // Cancel to button 0.
        int index = answers_.indexOf(answer);
        if (index < 0)
            index = answers_.indexOf(int(msgbox::Cancel));
        selected_ = index < 0 ? 0 : index;
        return;
    }
    exec();
}

void FMessage::layOut(QString& prompt) {
    const int n = int(captions_.size());
    // A prompt that reads right to left is laid out so, asked or not.
    if (!rightToLeft_ && prompt.isRightToLeft())
        setPromptRightToLeft(true);

    // Width: the prompt's widest line, or the button row beside an icon,
    // within fixed limits.
    const double frames = roundEven(3 * kFrame);
    const double text = textWidth(prompt);
    double w;
    if (!iconShown()) {
        w = roundEven(text + 240 + frames);
    } else {
        // With an icon the text needs 540 + 360 + 570 = 1470 twips more, and each button counts
        // 1095 + 180 = 1275. For a text of 2000 and three buttons that is 3470 against 3825, so
        // the row wins and width_ becomes 3825 * 1.25 = 4781.25.
        const double textLine = text + 540 + kIconLeft + kIconWidth;
        const double buttonRow = n * double(kButtonWidth[0]) + n * 180.0;
        w = roundEven(buttonRow < textLine ? textLine : buttonRow);
    }
    w = std::clamp(w, kMinWidth, kMaxWidth);
    width_ = w * kWidthFactor;

    if (!iconShown()) {
        labelLeft_ = 120;
        labelWidth_ = width_ - 240;
    } else {
        // Beside the icon the label starts at 360 + 570 + 180 = 1110 and is 1290 narrower than the
        // window; a width_ of 4781.25 leaves it 3491.25.
        labelLeft_ = kIconLeft + kIconWidth + 180;
        labelWidth_ = width_ - 360 - kIconLeft - kIconWidth;
    }

    // Room between the (still empty) prompt and the button strip.
    const double stripTop = (height_ - kNonClientHeight) - kStripHeight;
    // On a fresh form the strip starts at 1500 - 510 = 990 and the label ends at 120 + 285 = 405.
    // The gap of 585 is above kMinGap, so only the factor of 1.05 changes the height.
    const double gap = roundEven(stripTop - (kLabelTop + labelHeight_));
    if (gap < kMinGap)
        height_ += kMinGap - gap;
    height_ *= kHeightFactor;

    // This must come before the details caption is set, because placeButtons writes the captions
    // again from captions_.
    placeButtons(n);

    // A bracketed code in front of the prompt belongs to the details answer.
    if (isShownButton(detailsButton_) && prompt.startsWith(QLatin1Char('['))) {
        const qsizetype close = prompt.indexOf(QLatin1Char(']'));
        // The closing bracket must stand at index 7 or before, so a code has at most six
        // characters. "[1234] Failed " becomes " Failed": trailing spaces go, the leading one
        // stays. The width was measured with the code still in place.
        if (close >= 0 && close < 8) {
            prompt = prompt.mid(close + 1);
            while (prompt.endsWith(QLatin1Char(' ')))
                prompt.chop(1);
            cmdButton_[detailsButton_]->setCaption(kDetailsCaption);
        }
    }
    // The tab order 0, 1, 2 becomes 1, 2, 0 by the first move, and the second leaves it so. The
    // default button is then moved to the front below: default 2 gives 2, 1, 0.
    if (n == 3) {
        moveToTabPlace(0, 2);
        moveToTabPlace(2, 1);
    }

    // The prompt grows the label downward; the window grows with it.
    const double noted = labelHeight_;
    lblMessage_->setText(prompt);
    labelHeight_ = wrappedLabelHeight(prompt);
    // The growth is added after the height factor and so is not scaled: a text 900 high against
    // the noted 285 adds 615. A shorter text does not shrink the window.
    if (labelHeight_ > noted)
        height_ += labelHeight_ - noted;

    // The default button goes to place 0 after the other moves, so that none of them can push it
    // back.
    moveToTabPlace(isShownButton(defaultButton_) ? defaultButton_ : 0, 0);
    applyGeometry();
}

// Sets the left edges in twips within the strip, then the captions and focus colours. In a row of
// two, with width_ 2875 and frames of 180, h is (2875 - 105 - 180) / 2 = 1295; button 0 stands at
// 200 and button 1 at 200 + 1095 + 105 = 1400.
void FMessage::placeButtons(int n) {
    const double w0 = kButtonWidth[0], w1 = kButtonWidth[1];
    const double frames = roundEven(3 * kFrame);
    switch (n) {
    case 1:
        buttonLeft_[0] = halve(roundEven(width_ - w0 - frames));
        break;
    case 2: {
        const double h = halve(roundEven(width_ - kButtonGap - frames));
        buttonLeft_[0] = h - w0;
        buttonLeft_[1] = buttonLeft_[0] + w0 + kButtonGap;
        break;
    }
    case 3:
        buttonLeft_[1] = halve(roundEven(width_ - w0 - frames));
        buttonLeft_[0] = buttonLeft_[1] - w0 - kButtonGap;
        buttonLeft_[2] = buttonLeft_[1] + w1 + kButtonGap;
        break;
    case 4: {
        const double h = halve(roundEven(width_ - kButtonGap - frames));
        // The second button ends at h and the third starts one gap after it, so the row spreads
        // from the middle to both sides.
        buttonLeft_[0] = h - w0 - w1 - kButtonGap;
        for (int i = 1; i < 4; ++i)
            buttonLeft_[i] = buttonLeft_[i - 1] + kButtonWidth[i - 1] + kButtonGap;
        break;
    }
    default:
        // No captions means nothing to place, and leaving here also keeps n - 1 from indexing the
        // colour table at -1.
        return;
    }
    for (int i = 0; i < n; ++i)
        cmdButton_[i]->setCaption(captions_[i]);

    // Focus colours by the number of buttons; four share the light blue.
    static const std::array<std::array<int, kButtons>, kButtons> colours{{
        {kLightBlue, kLightBlue, kLightBlue, kLightBlue},
        {kLightBlue, kLightRed, kLightBlue, kLightBlue},
        {kLightGreen, kLightBlue, kLightRed, kLightBlue},
        {kLightBlue, kLightBlue, kLightBlue, kLightBlue},
    }};
    // The row is chosen by the button count: two buttons get light blue and light red. The value
    // is stored as text, which the focus handler turns back into a number.
    for (int i = 0; i < n; ++i)
        cmdButton_[i]->setProperty(kTag, QString::number(colours[n - 1][i]));
}

void FMessage::moveToTabPlace(int button, int place) {
    // A button that is not in the order is left alone. The place is limited after the removal, so
    // a place past the end means last: moving 2 to place 0 turns 0, 1, 2 into 2, 0, 1.
    if (!tabOrder_.removeOne(button))
        return;
    tabOrder_.insert(std::min<qsizetype>(place, tabOrder_.size()), button);
    applyTabOrder();
}

void FMessage::applyTabOrder() {
    for (int i = 1; i < tabOrder_.size(); ++i)
        QWidget::setTabOrder(cmdButton_[tabOrder_[i - 1]], cmdButton_[tabOrder_[i]]);
}

void FMessage::applyGeometry() {
    // The layout above counts in the design's font and outer width; the
    // window drawn here fits what it shows: the prompt's widest line in the
    // label's own font, a margin on both sides of the label, and the title.
    const int designWidth = twips::toPixels(int(roundEven(width_ - kNonClientWidth)));
    const int margin = twips::toPixels(120);
    const int labelLeft = twips::toPixels(int(labelLeft_));
    const QFontMetrics labelFont(lblMessage_->font());
    int widest = 0;
    for (const QString& line : lblMessage_->text().split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
        widest = std::max(widest, labelFont.horizontalAdvance(line));
    const int titleWidth = QFontMetrics(QApplication::font()).horizontalAdvance(windowTitle()) + 96;
    const int widestAllowed = twips::toPixels(int(kMaxWidth * kWidthFactor - kNonClientWidth));
    // The window is at least as wide as the layout asked. Prompt and title can widen it up to
    // widestAllowed, and a longer prompt line wraps within the label.
    const int clientWidth =
        std::max(designWidth, std::min(widestAllowed, std::max(labelLeft + widest + margin + 1, titleWidth)));
    const int labelWidth = clientWidth - labelLeft - margin;
    // The text is measured again at the final pixel width, and any height beyond the layout's is
    // added to the window below, so the label does not run into the strip.
    const int labelHeight = std::max(twips::toPixels(int(roundEven(labelHeight_))),
                                     labelFont.boundingRect(QRect(0, 0, labelWidth, 1 << 20), Qt::TextWordWrap,
                                                            lblMessage_->text())
                                         .height());
    const int clientHeight = twips::toPixels(int(roundEven(height_ - kNonClientHeight))) +
                             std::max(0, labelHeight - twips::toPixels(int(roundEven(labelHeight_))));
    setFixedSize(clientWidth, clientHeight);

    // Read right to left, the window is the mirror image.
    auto place = [&](QWidget* w, QRect r) {
        // The distance from the left edge becomes the distance from the right: in a window 400
        // wide, a piece at 24 with width 38 moves to 400 - 24 - 38 = 338.
        if (rightToLeft_)
            r.moveLeft(clientWidth - r.left() - r.width());
        w->setGeometry(r);
    };
    place(lblMessage_, QRect(labelLeft, twips::toPixels(int(kLabelTop)), labelWidth, labelHeight));
    place(picIcon_, twips::toPixels(int(kIconLeft), int(kIconTop), int(kIconWidth), int(kIconHeight)));
    const int stripHeight = twips::toPixels(int(kStripHeight));
    picButtons_->setGeometry(0, clientHeight - stripHeight, clientWidth, stripHeight);
    // The buttons stay centred in a window made wider. They are not
    // mirrored: their captions come already in the order the interface reads
    // (right to left when it is Hebrew), and mirroring them again would put
    // "yes" after "no".
    const int shift = (clientWidth - designWidth) / 2;
    for (int i = 0; i < captions_.size(); ++i) {
        QRect r = twips::toPixels(int(roundEven(buttonLeft_[i])), 0, kButtonWidth[i], kButtonHeight);
        // Half of the added width goes to each side: a window 40 pixels wider than the layout
        // moves every shown button 20 to the right.
        r.translate(shift, 0);
        cmdButton_[i]->setGeometry(r);
    }
}

// Measures in the form's font, not the label's, and does not wrap. The pattern tries "\r\n" first
// so that the pair counts as one line break.
double FMessage::textWidth(const QString& prompt) const {
    const QFontMetricsF metrics(font());
    double widest = 0;
    for (const QString& line : prompt.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return twips::fromPixels(1) * widest;
}

double FMessage::wrappedLabelHeight(const QString& text) const {
    const QFontMetrics metrics(lblMessage_->font());
    // The width is kept at 1 or more so the rectangle is never empty; its height of 1 << 20 pixels
    // leaves the wrapped text free to grow.
    const int width = std::max(1, twips::toPixels(int(roundEven(labelWidth_))));
    const QRect bounds = metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text);
    return twips::fromPixels(bounds.height());
}

void FMessage::press(int index) {
    // The index is stored before the signal goes out, so a slot on ButtonClicked can already read
    // it through SelectedButton. A closing button raises no signal.
    selected_ = index;
    if (index < closing_.size() && closing_[index]) {
        accept();
        return;
    }
    emit ButtonClicked(index);
}

void FMessage::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The first focus and the window's default button: a hidden default
    // falls back to the first button.
    if (!isShownButton(defaultButton_))
        defaultButton_ = 0;
    // Without captions there is no button to make the default, and nothing is done.
    if (isShownButton(defaultButton_))
        ButtonDefault(defaultButton_);
}

// The base handler is not called, because QDialog's own would call reject, and here that presses
// the Cancel or No button.
void FMessage::closeEvent(QCloseEvent* event) {
    // No close box: only a closing button ends the window.
    event->ignore();
}

void FMessage::reject() {
    // Escape answers as the Cancel button would; a yes/no question has No
    // for its cancel; without either it does nothing.
    int cancel = answers_.indexOf(int(msgbox::Cancel));
    // indexOf gives -1 for a missing answer, and isShownButton refuses that as well as an answer
    // listed past the last caption. The dialog then closes only if the button found is a closing
    // one, since press decides that.
    if (!isShownButton(cancel))
        cancel = answers_.indexOf(int(msgbox::No));
    if (isShownButton(cancel))
        press(cancel);
}

} // namespace veltra
