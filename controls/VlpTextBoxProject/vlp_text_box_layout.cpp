// The edit field's layout and its picture.

#include "VlpTextBox.h"

#include "MonthView.h"
#include "geometry/twips.h"
#include "inner_parts.h"
#include "vlp_pictures.h"

#include <QResizeEvent>

namespace twips = veltra::twips;
namespace vlp = veltra::vlp;

namespace {

// In twips: the image box of a date and of the other kinds, the room below
// the text box, and the calendar's area while it shows.
constexpr int kDateImageWidth = 360, kDateImageHeight = 315;
constexpr int kImageSide = 240;
constexpr int kBelowText = 15;
constexpr int kCalendarWidth = 2700, kCalendarHeight = 2370;

QRect toPixels(const QRect& t) { return twips::toPixels(t.x(), t.y(), t.width(), t.height()); }

} // namespace

// The first rule that holds chooses: disabled or no image shown, nothing; a
// date, the calendar page; auto-complete, the dark glass; a lookup list,
// the pale one; else nothing.
void VlpTextBox::ChooseImage() {
    int number = 0;
    if (!testAttribute(Qt::WA_ForceDisabled) && showImage_) {
        if (controlType_ == DateType)
            number = vlp::kDatePicture;
        else if (autoComplete_)
            number = vlp::kAutoCompletePicture;
        else if (iturit_)
            number = vlp::kLookupPicture;
    }
    Img->setPixmap(vlp::picture(number));
}

int VlpTextBox::shownPicture() const { return vlp::pictureNumber(Img->pixmap()); }

QRect VlpTextBox::imageBoxGeometry() const {
    return controlType_ == DateType ? QRect(0, 0, kDateImageWidth, kDateImageHeight)
                                    : QRect(0, 0, kImageSide, kImageSide);
}

QRect VlpTextBox::textBoxGeometry() const { return QRect(imageBoxGeometry().width(), 0, txtWidth_, txtHeight_); }

bool VlpTextBox::calendarShown() const { return MonthViewctl && !MonthViewctl->isHidden(); }

int32_t VlpTextBox::Width() const {
    return calendarShown() ? txtWidth_ + kDateImageWidth + kCalendarWidth : txtWidth_ + kImageSide;
}

int32_t VlpTextBox::Height() const {
    return calendarShown() ? txtHeight_ + kBelowText + kCalendarHeight + kBelowText : txtHeight_ + kBelowText;
}

// The field's own size follows its text box (and the calendar while it
// shows), whoever changed it; then the parts take their places.
void VlpTextBox::UserControl_Resize() {
    if (layingOut_)
        return;
    layingOut_ = true;
    const QSize own = twips::toPixels(QSize(Width(), Height()));
    if (size() != own)
        resize(own);
    Img->setGeometry(toPixels(imageBoxGeometry()));
    txt->setGeometry(toPixels(textBoxGeometry()));
    lineX1_ = textBoxGeometry().left();
    placeLine();
    layingOut_ = false;
}

void VlpTextBox::placeLine() {
    LineHova->setGeometry(twips::toPixels(lineX1_), twips::toPixels(lineY_),
                          std::max(1, twips::toPixels(lineX2_) - twips::toPixels(lineX1_)), 1);
}

void VlpTextBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UserControl_Resize();
}

void VlpTextBox::setTextHeight(int32_t height) {
    txtHeight_ = height;
    lineY_ = height + 5;
    changed("TextHeight");
    UserControl_Resize();
}

void VlpTextBox::setTextWidth(int32_t width) {
    txtWidth_ = width;
    lineX1_ = textBoxGeometry().left();
    lineX2_ = lineX1_ + width;
    changed("TextWidth");
    UserControl_Resize();
}

// The saved size, set without moving the required-field line.
void VlpTextBox::setTextBoxSize(int32_t width, int32_t height) {
    txtWidth_ = width;
    txtHeight_ = height;
    UserControl_Resize();
}
