// The preview window's tool bar: its picture buttons, their pictures, tool
// tips, place, look and visibility, presses and releases, and what each
// button does.

#include "frm_print.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "VORIREV.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "main_commands.h"
#include "mdl_arr_doch.h"
#include "mdl_printers.h"
#include "mdl_screen_event.h"
#include "mdl_system.h"
#include "PdfModule.h"
#include "report_stream.h"
#include "reports_state.h"
#include "station_settings.h"

#include "geometry/twips.h"
#include "message_box/message_box.h"
#include "print/print_preview.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>

namespace veltra {
namespace {

// Builds the tool bar of the preview window and turns mouse events on its picture buttons into
// commands. makePictures fills img, which ConfigureButtons puts on the buttons after placing them,
// so the pictures have to exist first. A button signals pressed and released; picBtn_MouseDown
// marks it with this tag, and picBtn_MouseUp runs tipul_picBtn_click only for a marked button
// released inside its own area. The button index links the spec table, img, picBtn and the switch
// of actions, so an entry cannot be moved in one of them alone.
const QString kPressedTag = QStringLiteral("picBtn_DOWN");

// The offset is added to a place counted in pixels, and the width factor multiplies kButtonWidth:
// entry 9 is 20 * 1.75 = 35 pixels wide. A null glyph selects printerPicture. The colour is
// written as 0xRRGGBB.
struct ToolButtonSpec {
    const char* tip;
    int offsetTwips;
    double widthFactor;
    const char* glyph;
    unsigned colour;
};

// Index by index: the stored tool tip, the offset beside the button's place,
// its width in buttons, and the glyph and colour of its picture.
const ToolButtonSpec kToolButtons[frm_print::kButtons] = {
    {"הגדל מרחק תצוגה", 500, 1, "+", 0x1F4E9A},
    {"הקטן מרחק תצוגה", 500, 1, "−", 0x1F4E9A},
    {"Word מסמך", 500, 1, "W", 0x2B579A},
    {"ריבוי עמודים", 500, 1, "▦", 0x404040},
    {"יציאה", 0, 1, "✕", 0xB00020},
    {"דפים נוספים", 500, 1, "▶", 0x1E7B34},
    {"מעבר לאקסל", 500, 1, "X", 0x217346},
    {"מעבר לאקסל", 500, 1, "?", 0x404040},
    {" EMAIL/FAX שלח דו\"ח אוטומטית ל ", 500, 1, "✉", 0x8A5A00},
    {"שלח למדפסת", 500, 1.75, nullptr, 0x202020}, // drawn: no font of the station's has a printer
    {"צרף לדואר אלקטרוני", 700, 1.15, "@", 0x0B5CAD},
    {"צרף לפקס", 750, 1, "℻", 0x5A3E8A},
    {"PDF מעבר ל", 800, 1, "P", 0xC00000},
};

// Both are pixels. Buttons stand 24 pixels apart in placeButtons, which leaves 4 between two of
// normal width and equal offset.
constexpr int kButtonWidth = 20;
constexpr int kButtonHeight = 14;

// Crossed pictures get a red line from corner to corner, drawn after the glyph so that it lies on
// top. The font size follows the height, 12 pixels for a button of 14.
QPixmap glyphPicture(const QString& glyph, const QColor& colour, int width, int height, bool crossed = false) {
    QPixmap picture(width, height);
    picture.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter painter(&picture);
    QFont font = painter.font();
    font.setPixelSize(height - 2);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter, glyph);
    if (crossed) {
        painter.setPen(QPen(QColor(0xC0, 0, 0), 2));
        painter.drawLine(2, 2, width - 3, height - 3);
    }
    return picture;
}

// A printer: the sheet going in, the body and the sheet coming out.
QPixmap printerPicture(const QColor& colour, int width, int height) {
    QPixmap picture(width, height);
    picture.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter painter(&picture);
    // Centres a body of 16 pixels: for a width of 35 it starts at 17 - 8 = 9. The vertical places
    // are fixed and reach down to row 13, so the picture needs a height of at least 14. The order
    // of drawing matters, since the outgoing sheet covers part of the body.
    const int left = width / 2 - 8;
    painter.setPen(colour);
    painter.setBrush(Qt::white);
    painter.drawRect(left + 4, 1, 8, 4);
    painter.setBrush(colour);
    painter.drawRect(left, 5, 16, 5);
    painter.setBrush(Qt::white);
    painter.drawRect(left + 3, 9, 10, 4);
    return picture;
}

} // namespace

// --- The picture button ---------------------------------------------------------

PreviewPictureButton::PreviewPictureButton(int i, QWidget* parent) : QWidget(parent), index(i) {
    // Tells Qt not to clear the background first. paintEvent must therefore go on filling the
    // whole rectangle, or old pixels would stay visible.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QPixmap PreviewPictureButton::picture() const {
    // A disabled button without a disabled picture of its own keeps showing the normal one.
    return !isEnabled() && !disabledPicture_.isNull() ? disabledPicture_ : picture_;
}

void PreviewPictureButton::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void PreviewPictureButton::setDisabledPicture(const QPixmap& picture) {
    disabledPicture_ = picture;
    update();
}

void PreviewPictureButton::setSunken(bool sunken) {
    sunken_ = sunken;
    update();
}

void PreviewPictureButton::click() {
    // Sends the same pair of signals as a left click with the mouse, in the same order, since
    // picBtn_MouseUp ignores a release that had no press before it.
    if (!isEnabled())
        return;
    Q_EMIT pressed(1);
    Q_EMIT released(1, true);
}

void PreviewPictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    const QPixmap shown = picture();
    if (!shown.isNull())
        painter.drawPixmap(QRect(QPoint(0, 0), size()), shown);
    // Two rectangles: of the first only the top and left edges fall on the
    // button, of the second only the right and bottom ones.
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    // Swapping the two colours is what makes the button look pressed or raised; the picture itself
    // does not move.
    painter.setPen(sunken_ ? shadow : light);
    // drawRect puts the far edge at x + width. On a button 20 wide, with columns 0 to 19, this
    // right edge falls on 20 and is cut off, while the second rectangle ends at -7 + 26 = 19, the
    // last column.
    painter.drawRect(0, 0, width(), height());
    painter.setPen(sunken_ ? light : shadow);
    painter.drawRect(-7, -7, width() + 6, height() + 6);
}

void PreviewPictureButton::mousePressEvent(QMouseEvent* event) {
    if (!isEnabled())
        return;
    // The signals carry 1 for the left button, 2 for the right and 4 for any other. The release
    // uses the same codes, and picBtn_MouseUp compares against 1.
    Q_EMIT pressed(event->button() == Qt::RightButton ? 2 : event->button() == Qt::LeftButton ? 1 : 4);
}

void PreviewPictureButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!isEnabled())
        return;
    // Qt sends the release to the widget that got the press, even with the pointer moved away, so
    // the position has to be tested to let the user back out of a click.
    const bool inside = rect().contains(event->position().toPoint());
    Q_EMIT released(event->button() == Qt::RightButton ? 2 : event->button() == Qt::LeftButton ? 1 : 4, inside);
}

void PreviewPictureButton::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // picture() depends on the enabled state, so a change of it needs a repaint.
    if (event->type() == QEvent::EnabledChange)
        update();
}

// --- Pictures, place and tips -----------------------------------------------------

void frm_print::makePictures() {
    for (int i = 0; i < kButtons; ++i) {
        const ToolButtonSpec& spec = kToolButtons[i];
        const int width = int(kButtonWidth * spec.widthFactor);
        // The colours carry no alpha byte; QColor built from a QRgb ignores it and is opaque, so
        // the short form is enough.
        img[size_t(i)] = spec.glyph ? glyphPicture(QString::fromUtf8(spec.glyph), QColor(QRgb(spec.colour)), width,
                                                   kButtonHeight)
                                    : printerPicture(QColor(QRgb(spec.colour)), width, kButtonHeight);
    }
    // The normal play and mail pictures are those of buttons 5 and 8, so they can be taken only
    // after the loop has filled img.
    img_play = img[5];
    img_play_dis = glyphPicture(QStringLiteral("▶"), QColor(0xA0, 0xA0, 0xA0), kButtonWidth, kButtonHeight);
    img_mail = img[8];
    img_mail_dis = glyphPicture(QStringLiteral("✉"), QColor(0xA0, 0xA0, 0xA0), kButtonWidth, kButtonHeight);
    img_word_cancel = glyphPicture(QStringLiteral("W"), QColor(QRgb(kToolButtons[2].colour)), kButtonWidth,
                                   kButtonHeight, true);
    // 23 is the width of button 10, 20 * 1.15, so the crossed picture fills the button without
    // being stretched by paintEvent.
    Image_mailto_canceld =
        glyphPicture(QStringLiteral("@"), QColor(QRgb(kToolButtons[10].colour)), 23, kButtonHeight, true);
    Image_fax_canceled =
        glyphPicture(QStringLiteral("℻"), QColor(QRgb(kToolButtons[11].colour)), kButtonWidth, kButtonHeight, true);
}

void frm_print::placeButtons() {
    // Places are counted from the preview's corner, so the buttons have to be placed again when
    // the preview moves.
    const QPoint origin = vp->geometry().topLeft();
    // The preview's own buttons stand between the exit button and the first
    // of the others.
    vp->setNavBarSpan(kButtonWidth + 2, twips::toPixels(twips::fromPixels(180) + kToolButtons[0].offsetTwips));
    for (int i = 0; i < kButtons; ++i) {
        PreviewPictureButton* button = picBtn[size_t(i)];
        if (!button)
            continue;
        const ToolButtonSpec& spec = kToolButtons[i];
        // The exit button stands at the left end, outside the row, and is a little taller than the
        // others.
        if (i == 4) {
            button->setGeometry(origin.x(), origin.y() + twips::toPixels(10), kButtonWidth,
                                twips::toPixels(twips::fromPixels(kButtonHeight) + 50));
        } else {
            // At 15 twips a pixel, button 9 starts near 180 + 216 + 33 = 429 and ends near 464.
            // Button 10, with its larger offset of 700, starts near 180 + 240 + 46 = 466 and so
            // clears the wide printer button.
            const int left = twips::toPixels(twips::fromPixels(180 + 24 * i) + spec.offsetTwips);
            button->setGeometry(origin.x() + left, origin.y() + 2, int(kButtonWidth * spec.widthFactor),
                                kButtonHeight);
        }
        // Only an empty tip is filled in, so a tip already read from the settings file survives a
        // later placing.
        if (button->toolTip().isEmpty())
            button->setToolTip(QString::fromUtf8(spec.tip));
        button->raise();
    }
}

QString frm_print::SetPrintToolBarToolTipText(const QString& key, const QString& default_text) {
    // Falls back to default_text when there is no path, no file or no entry for the current
    // language and key. The key is the button index as text, such as "9".
    const QString path = reportsState().g_toolbar_print_ini_path;
    if (path.isEmpty() || !QFileInfo::exists(path))
        return default_text;
    const QString tip = general().ReadFromIniFile(foundationState().g_language, key, path);
    return tip.isEmpty() ? default_text : tip;
}

void frm_print::FrameBtn(PreviewPictureButton* button, bool pressed) { button->setSunken(pressed); }

bool preview_pdf_possible() { return IsPdfCreatorAvailable(); }

void frm_print::tipul_enabled_email_icon_at_bizua(PreviewPictureButton* button, bool& pdf_possible) {
    // pdf_possible belongs to the caller: it is asked for again only while false, and the answer
    // goes back. ConfigureButtons uses it for buttons 10 to 12, which come after button 8 in its
    // loop.
    if (!pdf_possible)
        pdf_possible = preview_pdf_possible();
    // The menu item is the main window's, when there is one.
    QObject* item = VORIREV::loaded() ? mainCommand(QStringLiteral("f_email_doch_from_bizua")) : nullptr;
    // Needs both a way to make PDFs and at least one report counted in g_num_email_pdf. The menu
    // item and the button get the same state, so the two agree.
    const bool enabled = pdf_possible && reportsState().g_num_email_pdf >= 1;
    if (item) {
        screen_event(QStringLiteral("visible"), item, true);
        screen_event(QStringLiteral("enabled"), item, enabled);
    }
    // The button stays visible when it cannot be used; it is disabled and gets the grey picture
    // instead.
    button->setVisible(true);
    button->setEnabled(enabled);
    button->setPicture(enabled ? img_mail : img_mail_dis);
}

void frm_print::ConfigureButtons() {
    guarded(QStringLiteral("ConfigureButtons---frm_print"), [this] {
        bool pdf = preview_pdf_possible();
        const StationSettings& station = stationSettings();
        placeButtons();
        for (int i = 0; i < kButtons; ++i) {
            PreviewPictureButton* button = picBtn[size_t(i)];
            // Button 8 gets its picture, state and visibility from this call, which is why the
            // later visibility step leaves it out. The picture of button 5 is not touched here.
            if (i == 8)
                tipul_enabled_email_icon_at_bizua(button, pdf);
            else if (i != 5)
                button->setPicture(img[size_t(i)]);
            // The tip already on the button serves as the default, so calling this again keeps it
            // when the settings file has nothing for that index.
            button->setToolTip(SetPrintToolBarToolTipText(QString::number(i), button->toolTip()));
            bool shown = true;
            if (i == 2)
                shown = station.sw_move_doc_to_word;
            else if (i == 9)
                shown = several_doch_printers() || station.g_printer_dialog != 1;
            else if (i >= 10)
                shown = pdf;
            // Button 7 is hidden whatever the settings say. Button 2 depends on the station's word
            // processor setting, button 9 on the printers and the dialog setting, and buttons 10
            // to 12 on PDF being possible.
            if (i != 8)
                button->setVisible(shown && i != 7);
            button->raise();
            FrameBtn(button, false);
        }
    }, false);
}

// --- Presses, releases and actions -------------------------------------------------

void frm_print::picBtn_MouseDown(int index, int button) {
    guarded(QStringLiteral("picBtn_MouseDown---frm_print"), [&] {
        PreviewPictureButton* pressed = picBtn[size_t(index)];
        // Only a left press marks the button. A right press on one of the two zoom buttons calls
        // change_step_zoom at once, and its release is then dropped by picBtn_MouseUp.
        if (button == 1) {
            pressed->tag = kPressedTag;
            FrameBtn(pressed, true);
        } else if (button == 2 && (index == 0 || index == 1)) {
            change_step_zoom();
        }
    }, false);
}

void frm_print::picBtn_MouseUp(int index, int button, bool inside) {
    guarded(QStringLiteral("picBtn_MouseUp---frm_print"), [&] {
        if (button != 1 || !inside)
            return;
        PreviewPictureButton* released = picBtn[size_t(index)];
        if (released->tag != kPressedTag)
            return;
        // The exit button unloads this window.
        const QPointer<frm_print> self(this);
        tipul_picBtn_click(index);
        // After the exit command the window may be gone and its buttons with it, so released must
        // not be touched. The pointer test also covers another action that closes the window.
        if (!self || index == 4)
            return;
        released->tag.clear();
        FrameBtn(released, false);
    }, false);
}

void frm_print::tipul_picBtn_click(int index) {
    guarded(QStringLiteral("tipul_picBtn_click---frm_print"), [&] {
        // While a report is being handed to the word processor, button 2 offers to cancel and the
        // others do nothing. No is the default answer; Yes calls set_word_pic, which clears the
        // busy flag and brings the normal pictures back.
        if (sw_word_busy) {
            if (index != 2)
                return;
            const int style = msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2 |
                              (foundationState().sw_rtl ? msgbox::RightToLeft : 0);
            if (MsgBox(GetMessage(QStringLiteral("42"), QStringLiteral("ביטול העברה לוורד ?")), style) == msgbox::Yes)
                set_word_pic(true);
            return;
        }
        switch (index) {
        case 0:
            // The step is read from the preview at the click: at a zoom of 100 and a step of 10
            // this button gives 110 and the next one 90.
            vp->setZoom(vp->Zoom() + vp->ZoomStep());
            break;
        case 1:
            vp->setZoom(vp->Zoom() - vp->ZoomStep());
            break;
        case 2:
            // The hand-off starts only when the word processor can be had; otherwise the click
            // ends without a change here.
            if (sw_create_object(QStringLiteral("WORD")))
                doch_to_word_and(QStringLiteral("SHOW"));
            break;
        case 3:
            set_multi_page_view();
            break;
        case 4:
            VORIREV::get().f_exit_Click();
            break;
        case 5:
            continue_paused_report();
            break;
        case 6:
            write_doch_to_excel_file_reg();
            break;
        case 7:
            find_str_in_doch();
            break;
        case 8:
            // Runs the same main window command whose menu item tipul_enabled_email_icon_at_bizua
            // enables together with this button.
            VORIREV::get().runCommand(QStringLiteral("f_email_doch_from_bizua"));
            break;
        case 9:
            printButton();
            break;
        case 10:
            emailButton();
            break;
        case 11:
            faxButton();
            break;
        case 12:
            pdfButton();
            break;
        default:
            break;
        }
    }, false);
}

} // namespace veltra
