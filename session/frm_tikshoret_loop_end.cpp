// The end of a host loop (LOOP_EOF, or E_PRINT after a special print):
// the menu tree is finished, or the report is finished in the preview and
// delivered to its printer, its e-mail recipients or its text file. Rows
// need nothing at the end of their loop.

#include "frm_tikshoret.h"

#include "StackModule.h"
#include "event_guard.h"
#include "Tree.h"
#include "foundation_state.h"
#include "frm_print.h"
#include "kelet.h"
#include "main_commands.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_opening.h"
#include "mdl_screen_event.h"
#include "mdl_system.h"
#include "report_delivery.h"
#include "report_stream.h"
#include "reports_state.h"
#include "session_state.h"
#include "shell_state.h"
#include "station_settings.h"

#include "geometry/twips.h"
#include "print/page_document.h"
#include "print/print_preview.h"

#include <QFrame>

#include "vb/vb_values.h"

namespace veltra {
namespace {

frm_print* preview() { return qobject_cast<frm_print*>(loadedForm(QStringLiteral("frm_print"))); }

// The print frame of the active input screen goes once its report is out.
void hidePrintFrame() {
    if (auto* screen = qobject_cast<kelet*>(activeChildForm()))
        if (QWidget* frame = screen->findChild<QWidget*>(QStringLiteral("fram_print")))
            frame->setVisible(false);
}

// The last save-to-PDF request and the last recipient of the report end at
// the page the report ended on.
void closePdfRanges(int last_page) {
    ReportsState& r = reportsState();
    if (r.num_save_pdf > 0 && r.num_save_pdf < r.arr_save_pdf.size())
        r.arr_save_pdf[r.num_save_pdf].to_page = int16_t(last_page);
    if (r.g_num_email_pdf > 0 && r.g_num_email_pdf < r.arr_email_pdf.size())
        r.arr_email_pdf[r.g_num_email_pdf].to_page = int16_t(last_page);
}

// The finished report is shown a page's width across the control, from its
// first page.
void showFinishedReport(frm_print& window) {
    frm_print::Preview& vp = *window.vp;
    const double pageWidth = vp.doc().PageWidth();
    if (pageWidth > 0)
        vp.setZoom(int(vp.viewport()->width() * twips::kPerPixel * 100.0 / pageWidth));
    vp.setPreviewPage(1);
}

// The preview's own print button is offered only where printing the report
// needs no choice: one printer for the whole report, the station's report
// printer, and a station that prints through the print dialog.
bool ownPrintButton() {
    const ReportsState& r = reportsState();
    const StationSettings& station = stationSettings();
    return r.arr_doch_printers.size() == 1 && r.arr_doch_printers[0].printer_name == station.g_printer_name &&
           station.g_printer_dialog == 1;
}

} // namespace

void frm_tikshoret::sof_nihul_loop() {
    const StackScope trace(QStringLiteral("frm_tikshoret_sof_nihul_loop"));
    SessionState& s = sessionState();
    if (s.curr_mode == QLatin1String("MENU"))
        Tree::load().end_build_tree(QStringLiteral("nihul_big_arrival"));
    else if (s.curr_mode == QLatin1String("PRINT"))
        guarded(QStringLiteral("sof_nihul_loop"), [this] { end_report(); });
    // A loop inside a special print keeps its kind until E_PRINT.
    if (!s.sw_sp_print)
        s.curr_mode.clear();
}

void frm_tikshoret::end_report() {
    SessionState& s = sessionState();
    ReportsState& r = reportsState();
    const StationSettings& station = stationSettings();
    const QString output = r.g_doch_output;
    // The pages were numbered and the tool bar laid out by this end.
    bool numbered = false;

    if (output == QLatin1String("bizua") || output == QLatin1String("direct_print") ||
        output == QLatin1String("direct_email")) {
        frm_print* window = preview();
        const bool pages = !s.sw_sp_print && window && window->vp->PageCount() >= 1;
        if (pages) {
            closePdfRanges(window->vp->doc().CurrentPage());
            window->vp->doc().EndDoc();
            window->Frame1->hide();
            showFinishedReport(*window);
            closeFrmStopProccess();
            window->vp->setNavBar(ownPrintButton() ? print::PrintPreview::NavBar::WithPrint
                                                   : print::PrintPreview::NavBar::WithoutPrint);
            window->vp->setVisible(true);
            // Numbered before any page leaves: every file saved, mailed or
            // faxed shows the numbers the preview and the paper show.
            set_page_n_of_m(*window->vp, 300);
            numbered = true;
            if (r.num_save_pdf > 0)
                ConvertSavePdfRequests(*window);
            if (output == QLatin1String("bizua"))
                window->prepare_to_send_email_or_fax();
            if (output == QLatin1String("direct_email")) {
                if (r.sw_email_doch && r.g_num_email_pdf < 2) {
                    r.g_email_doch_count += 1;
                    // A distribution mails its reports in bursts: after each
                    // burst the user's pause.
                    if (distribution_pause_due(station.g_distribution_option, r.g_email_doch_count,
                                               station.g_number_of_pages_to_distribute)) {
                        tipul_hodaa(QStringLiteral("ל"),
                                    QStringLiteral("Waiting ") + QString::number(station.g_distribute_standby_time) +
                                        QStringLiteral(" Seconds By User Definition"),
                                    QStringLiteral("כ"));
                        WaitSeconds(station.g_distribute_standby_time);
                        tipul_hodaa(QStringLiteral("ל"), QString(), QStringLiteral("כ"));
                    }
                }
                SendPdfEmails(*window);
            }
            ipus_parm_email();
            if (output == QLatin1String("bizua"))
                window->ConfigureButtons();
            if (output == QLatin1String("direct_print")) {
                // One road prints a direct report, once: the active input
                // screen's print, which closes the run itself, else the
                // preview's own.
                if (auto* screen = qobject_cast<kelet*>(activeChildForm())) {
                    screen->print_doc();
                } else {
                    window->print_doc();
                    unloadForm(window);
                    force_del_hodaa();
                    hidePrintFrame();
                }
            } else if (output != QLatin1String("bizua")) {
                unloadForm(window);
                force_del_hodaa();
                hidePrintFrame();
            }
        }
        r.g_doch_email_mode.clear();
    }

    if (output == QLatin1String("direct_text")) {
        if (!vb::Trim(r.g_text_line).isEmpty())
            file_text_new_line(QStringLiteral("ל"));
        file_text_create_file();
        file_text_clear_variable();
        unloadForm(preview());
        tipul_enter_or_exit_bizua(QStringLiteral("exit_bizua"));
        hidePrintFrame();
        // The host's sets window is closed at the next CONTINUE.
        if (reportsState().g_print_target == QLatin1String("text"))
            update_globals_for_continue(QStringLiteral("CLOSE_PROG"), QString(), QString(), QString(), QString(),
                                        QString());
        r.g_doch_output.clear();
    }

    if (preview()) {
        // A paused report kept its pages in one document: only what this end
        // did not do yet is left.
        if (r.sw_doch_in_stream && !numbered)
            report_build_whole_report();
        if (!s.sw_sp_print)
            hodaa_sof_bizua();
        enable_pause_loop(false);
    }
    r.sw_doch_in_stream = false;
}

} // namespace veltra
