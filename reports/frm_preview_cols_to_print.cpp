/*
 * Shows a print preview that fills its own window and sends the pages to a printer. Activating the
 * window makes the main window's active screen run final_print_flex. A station setting decides
 * whether the preview's own bar offers printing or picBtn does; picBtn first has a printer chosen
 * and then calls PrintMyReport. Window handlers run under guarded, the printing steps under
 * printingGuard.
 */
#include "frm_preview_cols_to_print.h"

#include "CaptionModule.h"
#include "VORIREV.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "loaded_forms.h"
#include "station_printer_choice.h"
#include "station_settings.h"
#include "twips_place.h"

#include "geometry/twips.h"
#include "print/print_preview.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <optional>

namespace veltra {
namespace {

frm_preview_cols_to_print* previewInstance = nullptr;

// The printer picture of the window's own print button.
QPixmap printerPicture() {
    QPixmap pixmap(30, 14);
    // A new pixmap has undefined contents, so it is cleared first. The drawing order matters: the
    // body covers the edge of the upper sheet, and the lower sheet covers part of the body.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(40, 40, 40));
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(9, 1, 12, 4);
    p.setBrush(QColor(120, 120, 130));
    p.drawRect(5, 5, 20, 6);
    p.setBrush(Qt::white);
    p.drawRect(9, 9, 12, 4);
    return pixmap;
}

// A fault of the printing is shown as a plain box with the statement it
// happened at.
template <class Body>
void printingGuard(const char* procedure, Body&& body) {
    // The body receives this by reference and updates it as it goes, so the handlers below know
    // the last step reached. A fault before the first update is reported as "... At Line: 0".
    int line = 0;
    try {
        body(line);
    } catch (const vb::VbError& e) {
        reportEscaped(e.number(), e.description(), QString::fromLatin1(procedure) + QString::number(line), false);
    } catch (const std::exception& e) {
        // Other exceptions carry only a text, so they are given the general internal error number.
        reportEscaped(kInternalError, QString::fromLocal8Bit(e.what()),
                      QString::fromLatin1(procedure) + QString::number(line), false);
    }
}

} // namespace

frm_preview_cols_to_print::frm_preview_cols_to_print(QWidget* parent)
    : QWidget(parent, Qt::Window), vp_cols_to_print(new print::PrintPreview(this)), picBtn(new QToolButton(this)),
      img(new QLabel(this)) {
    setObjectName(QStringLiteral("frm_preview_cols_to_print"));
    vp_cols_to_print->setObjectName(QStringLiteral("vp_cols_to_print"));
    picBtn->setObjectName(QStringLiteral("picBtn"));
    picBtn->setToolTip(GetCaption(QStringLiteral("frmPreviewColsToPrintPicBtnToolTip"), QStringLiteral("שלח למדפסת")));
    picBtn->setAutoRaise(true);
    picBtn->hide();
    // Never shown: it only holds the picture that Form_Load copies to picBtn, and so must be
    // filled before that call.
    img->setObjectName(QStringLiteral("img"));
    img->setPixmap(printerPicture());
    img->hide();
    connect(picBtn, &QToolButton::clicked, this, [this] {
        guarded(QStringLiteral("picBtn_Click"), [this] { showTovrelPrinterDialogAndPrint(); });
    });
    loadedForms().load(this);
    previewInstance = this;
    // Runs last, since it places the children and uses the picture.
    Form_Load();
}

frm_preview_cols_to_print::~frm_preview_cols_to_print() {
    if (previewInstance == this)
        previewInstance = nullptr;
    loadedForms().unload(this);
}

frm_preview_cols_to_print* frm_preview_cols_to_print::loaded() {
    return previewInstance && loadedForms().indexOf(previewInstance) >= 0 ? previewInstance : nullptr;
}

void frm_preview_cols_to_print::Form_Load() {
    guarded(QStringLiteral("Form_Load---"), [this] {
        setWindowTitle(GetCaption(QStringLiteral("frmPreviewColsToPrintCaption"),
                                  QStringLiteral("מבט לעמודות שנבחרו להדפסה:")));
        setLayoutDirection(foundationState().sw_rtl ? Qt::RightToLeft : Qt::LeftToRight);
        const int screenWidth = twips::fromPixels(foundationState().g_screen_width);
        const int screenHeight = twips::fromPixels(foundationState().g_screen_height);
        // Leaves 400 twips of the screen's width free and takes three quarters of its height: 9000
        // of 12000.
        placeTwips(this, 300, 1005, screenWidth - 400, screenHeight - screenHeight / 4);
        placeTwips(vp_cols_to_print, 0, 0, twipsOf(this, "Width"), twipsOf(this, "Height"));
        // With any value but 1 the preview's bar loses its print button and picBtn is laid over
        // the bar instead.
        if (stationSettings().g_printer_dialog != 1) {
            vp_cols_to_print->setNavBar(print::PrintPreview::NavBar::WithoutPrint);
            picBtn->setIcon(QIcon(img->pixmap()));
            picBtn->setIconSize(img->pixmap().size());
            placeTwips(picBtn, twipsOf(vp_cols_to_print, "Left") + 3000, twipsOf(vp_cols_to_print, "Top") + 20, 500,
                       220);
            picBtn->show();
            // The preview covers the whole window, so the button has to be above it to be seen and
            // clicked.
            picBtn->raise();
        } else {
            picBtn->hide();
            vp_cols_to_print->setNavBar(print::PrintPreview::NavBar::WithPrint);
        }
    });
}

// Keeps the preview as large as the window, turning the pixel size into the twips placeTwips
// expects. The event still goes on to QWidget for its normal handling.
bool frm_preview_cols_to_print::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    else if (e->type() == QEvent::Resize)
        placeTwips(vp_cols_to_print, 0, 0, twips::fromPixels(width()), twips::fromPixels(height()));
    return QWidget::event(e);
}

void frm_preview_cols_to_print::Form_Activate() {
    guarded(QStringLiteral("Form_Activate---"), [] {
        VORIREV* main = VORIREV::loaded();
        QWidget* screen = main ? main->ActiveForm() : nullptr;
        // The method is called by name, so the screen must declare it as a slot or invokable
        // without arguments. No main window or active screen raises ObjectNotSet; a screen without
        // the method raises ObjectDoesNotSupport.
        if (!screen || !QMetaObject::invokeMethod(screen, "final_print_flex"))
            throw vb::VbError(screen ? vb::ObjectDoesNotSupport : vb::ObjectNotSet);
    });
}

void frm_preview_cols_to_print::showTovrelPrinterDialogAndPrint() {
    printingGuard("showTovrelPrinterDialogAndPrint At Line: ", [this](int& line) {
        // The step counter is passed along, so a fault while choosing is reported with the step
        // reached there. An empty result ends the procedure without printing.
        const std::optional<PrinterChoice> choice = choose_station_printer(vp_cols_to_print->PageCount(), line);
        if (!choice)
            return;
        line = 40;
        PrintMyReport(choice->printer, int16_t(choice->copies), choice->fromPage, choice->toPage);
    });
}

bool frm_preview_cols_to_print::PrintMyReport(const QString& printer_name, int16_t copies, int32_t from_page,
                                              int32_t to_page) {
    // Has a guard of its own, so a printing fault is reported under this name and does not reach
    // the caller's guard as step 40.
    printingGuard("PrintMyReport At Line: ", [&](int& line) {
        print_on_station_printer(*vp_cols_to_print, PrinterChoice{printer_name, copies, from_page, to_page}, line);
    });
    return true;
}

} // namespace veltra
