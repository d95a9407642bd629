#pragma once
// The edit field of the input screen's form mode (programmatic identifier
// "VlpTextBoxProject.VlpTextBox"): a one-line text box with a small picture
// button at its left edge, a dotted line under the text that marks a
// required field and, for date fields, a month calendar dropped down under
// it. It knows nothing of fields, formats or the host: it shows text, the
// picture its kind calls for, and passes every user action on as an event.
//
// Sizes are in twips. The field is its text box's width + 240 wide and its
// height + 15 high, also for dates, whose picture is 360 wide: the text box
// then runs on 120 twips past the field's edge and is cut there, as callers
// lay fields out by that width. While the calendar shows, the field grows to
// cover the place under it where the calendar floats, so that the pointer
// leaving both closes the calendar.

#include "MonthView.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <cstdint>

#include <QTimer>

namespace veltra {

// Registers the library's classes with the object factory.
void register_VlpTextBoxProject();

namespace controls {
class ControlSite;
class PropertyBag;
} // namespace controls

namespace vlp {
class ImageBox;
class InnerTextBox;
class RequiredLine;
} // namespace vlp

} // namespace veltra

class VlpTextBox : public QWidget {
    Q_OBJECT
public:
    enum CtrlType { NumberType = 0, StringType = 1, DateType = 2 };
    enum BorderSC { ccNone = 0, ccFixedSingle = 1 };
    enum AppearanceConstants { cc23D = 1, cc2Flat = 0 };

    explicit VlpTextBox(QWidget* parent = nullptr);
    ~VlpTextBox() override;

    int16_t ImageWidth() const { return 360; }
    int16_t Alignment() const;
    void setAlignment(int16_t alignment);
    int16_t Appearance() const { return appearance_; }
    void setAppearance(int16_t appearance);
    QColor BackColor() const;
    void setBackColor(const QColor& color);
    int16_t BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int16_t style);
    // False while the form holding the field is disabled.
    bool Enabled() const;
    void setEnabled(bool on);
    QFont Font() const;
    void setFont(const QFont& font);
    QColor ForeColor() const;
    void setForeColor(const QColor& color);
    int32_t TextHeight() const { return txtHeight_; }
    void setTextHeight(int32_t height);
    bool Locked() const;
    void setLocked(bool on);
    QPixmap Picture() const;
    void setPicture(const QPixmap& picture);
    bool ShowImage() const { return showImage_; }
    void setShowImage(bool on);
    QString Text() const;
    void setText(const QString& text);
    QString FontName() const;
    void setFontName(const QString& name);
    QString FontSize() const;
    void setFontSize(const QString& size);
    bool FontBold() const;
    void setFontBold(bool on);
    bool FontItalic() const;
    void setFontItalic(bool on);
    bool FontUnderline() const;
    void setFontUnderline(bool on);
    int32_t HWND();
    int32_t TextWidth() const { return txtWidth_; }
    void setTextWidth(int32_t width);
    bool RightToLeft() const;
    void setRightToLeft(bool on);
    bool isAutoComplete() const { return autoComplete_; }
    void setIsAutoComplete(bool on);
    bool RequiredField() const { return required_; }
    void setRequiredField(bool on);
    bool AsIturit() const { return iturit_; }
    void setAsIturit(bool on);
    int32_t ControlType() const { return controlType_; }
    void setControlType(int32_t type);
    QString PasswordChar() const { return passwordChar_; }
    void setPasswordChar(const QString& mask);
    QString TextFormat() const { return textFormat_; }
    void setTextFormat(const QString& format);
    int32_t MaxLength() const;
    void setMaxLength(int32_t length);
    QVariant Tag() const { return tag_; }
    void setTag(const QVariant& tag);
    QString ToolTipText() const;
    void setToolTipText(const QString& tip);
    QString SelText() const;
    void setSelText(const QString& text);
    QVariant SelStart() const;
    void setSelStart(const QVariant& start);
    QVariant SelLength() const;
    void setSelLength(const QVariant& length);
    QPixmap ImgMouseIcon() const { return imgMouseIcon_; }
    void setImgMouseIcon(const QPixmap& icon);
    int16_t ImgMousePointer() const { return imgMousePointer_; }
    void setImgMousePointer(int16_t pointer);
    QColor ControlBackColor() const;
    void setControlBackColor(const QColor& color);
    void Refresh();

    // The field's own size as laid out, in twips.
    int32_t Width() const;
    int32_t Height() const;
    // The image box's and the text box's places in the field, in twips.
    QRect imageBoxGeometry() const;
    QRect textBoxGeometry() const;
    // Which picture the image box shows: 101, 102, 103, or 0.
    int shownPicture() const;

    // The calendar of a date field, while it exists; whether it shows.
    veltra::vlp::MonthView* monthView() const { return MonthViewctl; }
    bool calendarShown() const;
    // The pointer watch's timer, while it exists.
    QTimer* stopwatch() const { return tmrStopwatch; }
    // The field's screen rectangle the pointer watch keeps to, in pixels.
    QRect watchRectangle() const { return watchRect_; }

    void InitProperties();
    void ReadProperties(const veltra::controls::PropertyBag& bag);
    void WriteProperties(veltra::controls::PropertyBag& bag) const;
    veltra::controls::ControlSite* site() const { return site_; }

    veltra::vlp::InnerTextBox* txt;
    veltra::vlp::ImageBox* Img;
    veltra::vlp::RequiredLine* LineHova;

signals:
    void PictureClick();
    void Click();
    void Change();
    void DblClick();
    void KeyDown(int& KeyCode, int& Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int& Shift);
    void MouseDown(int& Button, int& Shift, float& x, float& y);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class veltra::vlp::InnerTextBox;

    void changed(const char* member);
    void ChooseImage();
    void UserControl_Resize();
    void placeLine();
    void applyBorder();
    void applyImagePointer();
    void setTextBoxSize(int32_t width, int32_t height);
    void Img_Click();
    void UserControl_LostFocus();
    // The calendar (a date field's drop-down).
    void CreateMonthView();
    void RemoveMonthView();
    bool MonthViewExists() const;
    void CreateStopwatch();
    void RemoveStopwatch();
    bool StopwatchExists() const;
    void CloseMonthView();
    void SetDateText(const QDate& date);
    void MonthViewctl_ObjectEvent(const QString& name, const QVariantList& params);
    void tmrStopwatch_Timer();

    veltra::controls::ControlSite* site_;
    int32_t controlType_ = StringType;
    bool autoComplete_ = false;
    bool iturit_ = false;
    bool showImage_ = false;
    bool required_ = false;
    QString textFormat_;
    QString passwordChar_;
    QVariant tag_;
    int16_t appearance_ = cc2Flat;
    int16_t borderStyle_ = ccNone;
    int16_t imgMousePointer_ = 0;
    QPixmap imgMouseIcon_;

    // In twips.
    int32_t txtWidth_ = 1575;
    int32_t txtHeight_ = 360;
    int32_t lineX1_ = 0;
    int32_t lineX2_ = 1575;
    int32_t lineY_ = 365;

    QPointer<veltra::vlp::MonthView> MonthViewctl;
    QPointer<QTimer> tmrStopwatch;
    QRect watchRect_;
    QPoint cursorPoint_;
    bool layingOut_ = false;
};
