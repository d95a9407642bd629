/*
 * Builds a one-line edit field from an inner text box, a picture box and a line for required
 * fields, and keeps each property in the part that shows it or in a member of the field. A setter
 * checks its value first, then stores it and reports the property's name through changed(), so a
 * refused value throws a VbError and alters nothing. Setters whose value bears on the picture also
 * call ChooseImage(). The drop-down calendar is not one of the field's children, so the focus
 * handling and the destructor deal with it separately.
 */
#include "VlpTextBox.h"

#include "MonthView.h"
#include "control_host/control_site.h"
#include "inner_parts.h"
#include "object_factory/object_factory.h"
#include "vb/vb_values.h"
#include "window_messages/window_messages.h"

#include <QApplication>
#include <QCursor>
#include <QPalette>
#include <QTimer>

namespace veltra {

// Each factory call makes a new object without a parent; whoever asks for it has to give it one or
// delete it.
void register_VlpTextBoxProject() {
    ObjectFactory::registerClass(QStringLiteral("VlpTextBoxProject.VlpTextBox"), [] { return new VlpTextBox; });
    // The calendar its date fields drop down.
    ObjectFactory::registerClass(QStringLiteral("CalendarDrop.MonthView"), [] { return new vlp::MonthView; });
}

} // namespace veltra

namespace {

// QLineEdit's own default limit. It stands for "no limit" in the text box, while MaxLength shows
// it to callers as 0.
constexpr int kNoLimit = 32767;

// A selection start or length: any value that reads as a number.
int32_t longOf(const QVariant& value) {
    // A value that does not read as a number is a type mismatch. Range checks are left to the
    // callers.
    const std::optional<double> n = veltra::vb::numericValue(value);
    if (!n)
        throw veltra::vb::VbError(veltra::vb::TypeMismatch);
    return veltra::vb::CLng(*n);
}

// A change to one part of the inner font.
template <class Edit>
void editFont(QWidget* box, Edit edit) {
    // font() is read first and the whole font set again, so the other attributes survive a change
    // to one of them.
    QFont f = box->font();
    edit(f);
    box->setFont(f);
}

// isAncestorOf() is false for the widget itself, hence the separate comparison. A null on either
// side counts as outside, which covers a field that has no calendar.
bool isInside(const QWidget* part, const QWidget* whole) {
    return part && whole && (part == whole || whole->isAncestorOf(part));
}

} // namespace

// The parts are made before site_, in the order the class declares them. changed() uses site_, so
// nothing may call it until the last initializer is done.
VlpTextBox::VlpTextBox(QWidget* parent)
    : QWidget(parent), txt(new veltra::vlp::InnerTextBox(this)), Img(new veltra::vlp::ImageBox(this)),
      LineHova(new veltra::vlp::RequiredLine(this)), site_(new veltra::controls::ControlSite(this)) {
    setObjectName(QStringLiteral("VlpTextBox"));
    setAutoFillBackground(true);
    // Focus given to the field goes on to the text box.
    setFocusProxy(txt);
    txt->setMaxLength(kNoLimit);
    LineHova->hide();
    // With the start height of 360 twips this puts the line at 365, just under the text box.
    lineY_ = txtHeight_ + 5;

    connect(txt, &QLineEdit::textChanged, this, &VlpTextBox::Change);
    connect(Img, &veltra::vlp::ImageBox::clicked, this, &VlpTextBox::Img_Click);
    // now is null when the whole program loses the focus, and that does not count as leaving the
    // field. Moves between the field's own parts, or into its calendar, do not count either.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // The focus left the field for another control of the program; the
        // calendar floating under the field counts as the field.
        if (isInside(old, this) && now && !isInside(now, this) && !isInside(now, MonthViewctl))
            UserControl_LostFocus();
    });
    // The signals are already connected, so a text change made while the start values are set is
    // passed on as Change.
    InitProperties();
    UserControl_Resize();
}

// MonthViewctl is a QPointer: if the form has already destroyed the calendar it reads as null, and
// deleting null does nothing.
VlpTextBox::~VlpTextBox() {
    // A floating calendar belongs to the form, not to the field.
    delete MonthViewctl.data();
}

void VlpTextBox::changed(const char* member) { site_->changed(QString::fromLatin1(member)); }

// ---- the inner text box's properties ----------------------------------------

int16_t VlpTextBox::Alignment() const {
    const Qt::Alignment a = txt->alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        return 2;
    return (a & Qt::AlignRight) ? 1 : 0;
}

void VlpTextBox::setAlignment(int16_t alignment) {
    // 0 is left, 1 right and 2 centred; other numbers fall back to left. AlignAbsolute keeps left
    // and right from being swapped when RightToLeft is on.
    const Qt::Alignment h = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    txt->setAlignment(h | Qt::AlignAbsolute | Qt::AlignVCenter);
    changed("Alignment");
}

void VlpTextBox::setAppearance(int16_t appearance) {
    appearance_ = appearance;
    applyBorder();
    changed("Appearance");
}

void VlpTextBox::setBorderStyle(int16_t style) {
    borderStyle_ = style;
    applyBorder();
    changed("BorderStyle");
}

// No border, the sunken 3-D frame, or a flat single line.
void VlpTextBox::applyBorder() {
    // The 3-D look uses the native frame and the flat one a style sheet, so each call sets both.
    // The empty sheet removes a flat border left from before. Appearance has no visible effect
    // while BorderStyle is ccNone.
    txt->setFrame(borderStyle_ == ccFixedSingle && appearance_ == cc23D);
    txt->setStyleSheet(borderStyle_ == ccFixedSingle && appearance_ == cc2Flat
                           ? QStringLiteral("QLineEdit { border: 1px solid palette(window-text); }")
                           : QString());
}

QColor VlpTextBox::BackColor() const { return txt->palette().color(QPalette::Base); }

void VlpTextBox::setBackColor(const QColor& color) {
    QPalette p = txt->palette();
    p.setColor(QPalette::Base, color);
    txt->setPalette(p);
    changed("BackColor");
}

QColor VlpTextBox::ForeColor() const { return txt->palette().color(QPalette::Text); }

void VlpTextBox::setForeColor(const QColor& color) {
    QPalette p = txt->palette();
    p.setColor(QPalette::Text, color);
    txt->setPalette(p);
    changed("ForeColor");
}

QColor VlpTextBox::ControlBackColor() const { return palette().color(QPalette::Window); }

// This colours the field around the text box, which keeps its own BackColor. It shows because the
// constructor turned on the automatic background fill.
void VlpTextBox::setControlBackColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    changed("ControlBackColor");
}

bool VlpTextBox::Enabled() const {
    // WA_ForceDisabled marks a widget that was disabled itself, not through a parent. The answer
    // is thus the field's own setting combined with that of its window; a disabled container in
    // between does not change it.
    const bool own = !testAttribute(Qt::WA_ForceDisabled);
    return own && window()->isEnabled();
}

void VlpTextBox::setEnabled(bool on) {
    QWidget::setEnabled(on);
    changed("Enabled");
    // The picture is chosen again after each change of the enabled state.
    ChooseImage();
}

QFont VlpTextBox::Font() const { return txt->font(); }

void VlpTextBox::setFont(const QFont& font) {
    txt->setFont(font);
    changed("Font");
}

QString VlpTextBox::FontName() const { return txt->font().family(); }

void VlpTextBox::setFontName(const QString& name) {
    editFont(txt, [&](QFont& f) { f.setFamily(name); });
    changed("FontName");
}

QString VlpTextBox::FontSize() const { return QString::number(txt->font().pointSizeF()); }

void VlpTextBox::setFontSize(const QString& size) {
    const double points = veltra::vb::Val(size);
    // Qt accepts only point sizes above zero, so the check comes before the font is touched.
    if (points <= 0)
        throw veltra::vb::VbError(veltra::vb::InvalidPropertyValue);
    editFont(txt, [&](QFont& f) { f.setPointSizeF(points); });
    changed("FontSize");
}

bool VlpTextBox::FontBold() const { return txt->font().bold(); }

void VlpTextBox::setFontBold(bool on) {
    editFont(txt, [&](QFont& f) { f.setBold(on); });
    changed("FontBold");
}

bool VlpTextBox::FontItalic() const { return txt->font().italic(); }

void VlpTextBox::setFontItalic(bool on) {
    editFont(txt, [&](QFont& f) { f.setItalic(on); });
    changed("FontItalic");
}

bool VlpTextBox::FontUnderline() const { return txt->font().underline(); }

void VlpTextBox::setFontUnderline(bool on) {
    editFont(txt, [&](QFont& f) { f.setUnderline(on); });
    changed("FontUnderline");
}

bool VlpTextBox::Locked() const { return txt->isReadOnly(); }

void VlpTextBox::setLocked(bool on) {
    txt->setReadOnly(on);
    changed("Locked");
}

QString VlpTextBox::Text() const { return txt->text(); }

void VlpTextBox::setText(const QString& text) {
    // QLineEdit reports a change only when the text differs. Setting the same text again raises no
    // Change, but the site is still told.
    txt->setText(text);
    changed("Text");
}

int32_t VlpTextBox::HWND() { return veltra::winmsg::handleOf(this); }

bool VlpTextBox::RightToLeft() const { return txt->layoutDirection() == Qt::RightToLeft; }

void VlpTextBox::setRightToLeft(bool on) {
    txt->setLayoutDirection(on ? Qt::RightToLeft : Qt::LeftToRight);
    changed("RightToLeft");
}

void VlpTextBox::setPasswordChar(const QString& mask) {
    // Only the first character is kept, so "**" is stored as "*". Here it matters only whether the
    // mask is empty: that switches between plain and hidden text.
    passwordChar_ = mask.left(1);
    txt->setEchoMode(passwordChar_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
    changed("PasswordChar");
}

void VlpTextBox::setTextFormat(const QString& format) {
    textFormat_ = format;
    changed("TextFormat");
}

// Turns the inner limit back into the caller's form: after setting 0 the text box holds 32767 and
// this returns 0.
int32_t VlpTextBox::MaxLength() const { return txt->maxLength() == kNoLimit ? 0 : txt->maxLength(); }

void VlpTextBox::setMaxLength(int32_t length) {
    if (length < 0)
        throw veltra::vb::VbError(veltra::vb::InvalidPropertyValue);
    // A limit shorter than the present text cuts the text down to it.
    txt->setMaxLength(length == 0 ? kNoLimit : length);
    changed("MaxLength");
}

void VlpTextBox::setTag(const QVariant& tag) {
    // The tag is kept as text, so the number 5 reads back as "5".
    tag_ = tag.toString();
    changed("Tag");
}

QString VlpTextBox::ToolTipText() const { return txt->toolTip(); }

void VlpTextBox::setToolTipText(const QString& tip) {
    txt->setToolTip(tip);
    changed("ToolTipText");
}

QString VlpTextBox::SelText() const { return txt->selectedText(); }

void VlpTextBox::setSelText(const QString& text) {
    // Replaces the selected text, or inserts at the cursor when nothing is selected.
    txt->insert(text);
    changed("SelText");
}

QVariant VlpTextBox::SelStart() const {
    // A selection made by setSelLength() leaves the cursor at its end, so the start has to come
    // from the selection while there is one.
    return txt->hasSelectedText() ? txt->selectionStart() : txt->cursorPosition();
}

void VlpTextBox::setSelStart(const QVariant& start) {
    const int at = longOf(start);
    if (at < 0)
        throw veltra::vb::VbError(veltra::vb::InvalidPropertyValue);
    // A start past the end is cut to the text's length: 10 in "abc" becomes 3. Moving the cursor
    // drops the selection, so callers set SelStart before SelLength.
    txt->setCursorPosition(std::min<int>(at, int(txt->text().size())));
    changed("SelStart");
}

QVariant VlpTextBox::SelLength() const { return int(txt->selectedText().size()); }

void VlpTextBox::setSelLength(const QVariant& length) {
    const int count = longOf(length);
    if (count < 0)
        throw veltra::vb::VbError(veltra::vb::InvalidPropertyValue);
    // The count is cut to what follows the start. In "abcdef" with SelStart 4, a length of 10
    // becomes min(10, 6 - 4) = 2 and selects "ef".
    const int start = SelStart().toInt();
    txt->setSelection(start, std::min<int>(count, int(txt->text().size()) - start));
    changed("SelLength");
}

void VlpTextBox::setImgMouseIcon(const QPixmap& icon) {
    imgMouseIcon_ = icon;
    // The picture and the pointer kind both lead here, so they can be set in either order.
    applyImagePointer();
    changed("ImgMouseIcon");
}

void VlpTextBox::setImgMousePointer(int16_t pointer) {
    imgMousePointer_ = pointer;
    applyImagePointer();
    changed("ImgMousePointer");
}

// The mouse-pointer kinds of the system: 0 the default, 1 arrow, 2 cross,
// 3 I-beam, 5 and 15 move, 6 to 9 the sizing pointers, 10 up arrow,
// 11 hourglass, 12 no drop, 13 arrow and hourglass, 14 arrow and question
// mark, 99 the custom picture.
void VlpTextBox::applyImagePointer() {
    static const QHash<int, Qt::CursorShape> shapes{
        {1, Qt::ArrowCursor},     {2, Qt::CrossCursor},  {3, Qt::IBeamCursor},     {5, Qt::SizeAllCursor},
        {6, Qt::SizeBDiagCursor}, {7, Qt::SizeVerCursor}, {8, Qt::SizeFDiagCursor}, {9, Qt::SizeHorCursor},
        {10, Qt::UpArrowCursor},  {11, Qt::WaitCursor},   {12, Qt::ForbiddenCursor}, {13, Qt::BusyCursor},
        {14, Qt::WhatsThisCursor}, {15, Qt::SizeAllCursor},
    };
    // Kind 99 without a picture is not in the table either, so like 0 and other unlisted numbers
    // it ends at unsetCursor(), and the image box takes its parent's pointer.
    if (imgMousePointer_ == 99 && !imgMouseIcon_.isNull())
        Img->setCursor(QCursor(imgMouseIcon_));
    else if (shapes.contains(imgMousePointer_))
        Img->setCursor(shapes.value(imgMousePointer_));
    else
        Img->unsetCursor();
}

// Only schedules a repaint; the drawing happens when events are next processed.
void VlpTextBox::Refresh() { txt->update(); }

// ---- flags that choose the picture ------------------------------------------

void VlpTextBox::setShowImage(bool on) {
    // ChooseImage() takes no arguments, so the flag must be stored before the call. The same order
    // holds in the three setters that follow.
    showImage_ = on;
    changed("ShowImage");
    ChooseImage();
}

void VlpTextBox::setIsAutoComplete(bool on) {
    autoComplete_ = on;
    changed("isAutoComplete");
    ChooseImage();
}

void VlpTextBox::setAsIturit(bool on) {
    iturit_ = on;
    changed("AsIturit");
    ChooseImage();
}

void VlpTextBox::setControlType(int32_t type) {
    controlType_ = type;
    changed("ControlType");
    ChooseImage();
}

void VlpTextBox::setRequiredField(bool on) {
    required_ = on;
    // The constructor hides the line to match the start value of required_. This flag affects only
    // the line, so the picture is not chosen again.
    LineHova->setVisible(on);
    changed("RequiredField");
}

QPixmap VlpTextBox::Picture() const { return Img->pixmap(); }

void VlpTextBox::setPicture(const QPixmap& picture) {
    // Goes straight to the image box and leaves the flags that choose a picture as they are.
    Img->setPixmap(picture);
    changed("Picture");
}
