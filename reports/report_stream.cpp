#include "report_stream.h"

#include "CaptionModule.h"
#include "StackModule.h"
#include "VORIREV.h"
#include "command_toolbar.h"
#include "event_guard.h"
#include "frm_print.h"
#include "frm_tikshoret.h"
#include "mdl_Maintenance.h"
#include "mdl_arr_doch.h"
#include "mdl_arr_doch_trap.h"
#include "mdl_screen_event.h"
#include "mdl_system.h"
#include "report_delivery.h"
#include "reports_state.h"
#include "session_state.h"
#include "station_settings.h"

#include "print/page_document.h"
#include "print/print_preview.h"

#include "vb/vb_values.h"

#include <QFrame>
#include <QScreen>
#include <QToolButton>

namespace veltra {
namespace {

const QString kTextReportOutput = QStringLiteral("direct_text");

// The line cursor's page start, in the word-processor mode while a document
// is being written beside the preview.
void resetLineCursor() {
    nihul_doch(QStringLiteral("IPUS_FIX_TOP"), QString(),
               reportsState().g_doch_word_mode.isEmpty() ? QString() : QStringLiteral("biz_and_word"));
}

struct WidthBand {
    int16_t font_size;
    int16_t divisor;
};

// The base font size and line-pitch divisor of a report width.
WidthBand widthBand(int width) {
    if (width < 0 || width > 200)
        return {6, 15};
    if (width <= 60)
        return {16, 12};
    if (width <= 80)
        return {12, 13};
    if (width <= 120)
        return {11, 13};
    if (width <= 160)
        return {8, 14};
    if (width <= 180)
        return {9, 14};
    return {8, 14};
}

// A report that is neither printed nor mailed out of sight is being
// received for the preview window.
bool printedOrShown(const QString& output) {
    return output == QLatin1String("direct_print") || output == QLatin1String("bizua") ||
           output == QLatin1String("direct_email");
}

void handleRohav(const QString& OBJ) {
    ReportsState& r = reportsState();
    if (!frm_print::loaded()) {
        auto* window = new frm_print;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }
    r.g_doch_output = r.g_next_doch_output;
    if (r.g_doch_output == kTextReportOutput) {
        file_text_clear_variable();
        // No line has been started: the first row opens the first line.
        r.doch_cursor.curr_row = 0;
        return;
    }
    r.sw_email_in_doch = false;
    r.g_doch_rohav = vb::CInt(vb::Val(OBJ));
    tipul_rohav_doch(r.g_doch_rohav);
    start_doc(QString::number(r.g_doch_rohav));
    Ipus_pages(QString());
}

} // namespace

bool nihul_dochot(QString& OP, QString& OBJ, QString& OBJ_NUM, QString& DATA) {
    Q_UNUSED(OBJ_NUM);
    try {
        ReportsState& r = reportsState();
        if (OP == QLatin1String("ROHAV")) {
            handleRohav(OBJ);
        } else if (OP == QLatin1String("PRINT")) {
            sessionState().curr_mode = OP;
            if (r.g_doch_output != kTextReportOutput)
                tipul_enter_bizua_or_not();
            // While a word-processor document is open the fields go into
            // it as well as onto the preview.
            nihul_doch(QStringLiteral("ADD_IDX"), DATA,
                       reportsState().g_doch_word_mode.isEmpty() ? QString() : QStringLiteral("biz_and_word"));
        } else if (OP == QLatin1String("NEW_PAGE")) {
            if (r.g_doch_output == kTextReportOutput) {
                file_text_new_line(QStringLiteral("כ"));
                r.g_doch_max_pages += 1;
            } else {
                tipul_new_page();
            }
        } else if (OP == QLatin1String("PAUSE_LOOP")) {
            r.sw_doch_in_stream = true;
            enable_pause_loop(true);
            tipul_hodaa(QStringLiteral("ל"), QString(), QStringLiteral("ל"));
        } else {
            return false;
        }
        return true;
    } catch (const vb::VbError& e) {
        reportEscaped(e.number(), e.description(), QStringLiteral("nihul_dochot"), false);
    } catch (const std::exception& e) {
        reportEscaped(kInternalError, QString::fromLocal8Bit(e.what()), QStringLiteral("nihul_dochot"), false);
    }
    return false;
}

void tipul_rohav_doch(int width) {
    const StackScope trace(QStringLiteral("frm_tikshoret_tipul_rohav_doch"));
    int line = 0;
    guarded(QStringLiteral("tipul_rohav_doch"), [&] {
        try {
            ReportsState& r = reportsState();
            frm_print& window = doch::preview();
            line = 1;
            if ((r.g_doch_output == QLatin1String("direct_print") || r.g_doch_output == QLatin1String("direct_email")) &&
                !stationSettings().sw_possibility_to_stop_application) {
                if (r.g_print_target == QLatin1String("email") || r.g_print_target == QLatin1String("printer"))
                    window.setWindowState(window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
                window.hide();
            }
            line = 2;
            if (r.g_dialog_orientation == -1)
                window.vp->doc().setOrientation(width > 132 ? print::kLandscape : print::kPortrait);
            else
                window.vp->doc().setOrientation(r.g_dialog_orientation);
            line = 3;
            // A choice made in the print dialog holds for one report only.
            r.g_dialog_orientation = -1;
        } catch (const vb::VbError& e) {
            throw vb::VbError(e.number(), e.description() + QStringLiteral(" (tipul_rohav_doch at line ") +
                                              QString::number(line) + QLatin1Char(')'));
        }
    }, false);
}

void start_doc(const QString& width) {
    const StackScope trace(QStringLiteral("frm_tikshoret_start_doc"));
    guarded(QStringLiteral("start_doc"), [&] {
        ReportsState& r = reportsState();
        resetLineCursor();
        frm_print& window = doch::preview();
        print::PageDocument& doc = window.vp->doc();
        // A special print joins its loops into the document its first loop
        // opened, however many pages that loop had.
        const bool continuesSpecialPrint = sessionState().sw_sp_print && r.sw_doc_started && doc.docStarted();
        if (r.g_doch_max_pages == 0 && !continuesSpecialPrint) {
            if (printedOrShown(r.g_doch_output) && !r.sw_doch_in_stream)
                update_max_pages();
            window.setWindowState(window.windowState() | Qt::WindowMaximized);
            // Also where no window manager maximizes it: the work area.
            if (QScreen* screen = window.screen(); screen && window.isVisible())
                window.setGeometry(screen->availableGeometry());
            window.Frame1->show();
            doc.KillDoc();
            window.vp->setZoom(100);
            doc.StartDoc();
            // Nothing the report before asked for carries into this one:
            // not a command still waiting for its argument either.
            r.g_kov.clear();
            r.g_doch_printer.clear();
            r.sw_sign_this_pdf = false;
            r.g_doch_text_file.clear();
            // The page records of a report before, in a preview left open,
            // are not this report's to number.
            r.arr_doch_pages = {doch_page{}};
            r.g_doch_page_idx = 0;
            r.num_save_pdf = 0;
            r.arr_save_pdf = {pdf_file_rec{}};
            r.g_num_email_pdf = 0;
            r.arr_email_pdf = {email_pdf_rec{}};
            r.g_collected_mail_text.clear();
            r.arr_doch_cell_types.reset();
            r.sw_doc_started = true;
        } else {
            doc.NewPage();
            update_max_pages();
        }
        window.vp->refresh();
        if (!width.isEmpty()) {
            r.g_doch_line_width = vb::CInt(vb::Val(width));
            const WidthBand band = widthBand(r.g_doch_line_width);
            r.g_doch_font_size = band.font_size;
            r.g_doch_line_divisor = band.divisor;
        }
    }, false);
}

void tipul_new_page() {
    const StackScope trace(QStringLiteral("frm_tikshoret_tipul_new_page"));
    guarded(QStringLiteral("tipul_new_page"), [] {
        // Also while the stream is paused the page joins the same document:
        // the pages before the pause stay.
        resetLineCursor();
        frm_print& window = doch::preview();
        window.vp->doc().NewPage();
        update_max_pages();
    }, false);
}

void tipul_enter_bizua_or_not() {
    const StackScope trace(QStringLiteral("frm_tikshoret_tipul_enter_bizua_or_not"));
    guarded(QStringLiteral("tipul_enter_bizua_or_not"), [] {
        VORIREV* main = VORIREV::loaded();
        // Run mode hides the main tool bar, so only the first line gets here.
        if (main && !main->Toolbar_main->isHidden() && reportsState().g_doch_output == QLatin1String("bizua"))
            tipul_enter_or_exit_bizua(QStringLiteral("enter_bizua"));
        vp_SetNormal();
    }, false);
}

void enable_pause_loop(bool on) {
    guarded(QStringLiteral("enable_pause_loop"), [on] {
        if (frm_print* window = frm_print::loaded())
            window->picBtn5->setEnabled(on);
    }, false);
}

void continue_paused_report() {
    guarded(QStringLiteral("continue_paused_report"), [] {
        // One continue for one pause: the host waits for a single OK, and
        // a second press before the next pause would answer a record it
        // never sent.
        enable_pause_loop(false);
        // The pages so far stay in the document; the rest joins it.
        tipul_hodaa(QStringLiteral("ל"),
                    GetMessage(QStringLiteral("70"), QStringLiteral("אנא המתן, מתבצעת שליפת הנתונים לפלט")),
                    QStringLiteral("ל"));
        if (frm_tikshoret* session = frm_tikshoret::loaded())
            session->send_data(QStringLiteral("OK"), QString(), QString(), QString(), QString(), true);
    }, false);
}

void report_build_whole_report() {
    const StackScope trace(QStringLiteral("frm_tikshoret_report_build_whole_report"));
    guarded(QStringLiteral("report_build_whole_report"), [] {
        frm_print& window = doch::preview();
        set_page_n_of_m(*window.vp, 300);
        window.ConfigureButtons();
    }, false);
}

} // namespace veltra
