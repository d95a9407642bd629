// The preview window's outputs: the print button and the printer dialog,
// the print and page-setup commands, the spreadsheet file of the export
// table, the word processor, and the PDF, e-mail and fax buttons.

#include "frm_print.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "PdfModule.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_text_order.h"
#include "mdl_arr_doch.h"
#include "mdl_printers.h"
#include "mdl_system.h"
#include "mdl_word.h"
#include "reports_state.h"
#include "station_settings.h"

#include "codepage/codepage.h"
#include "common_dialog/common_dialog.h"
#include "flex_grid.h"
#include "folders/folders.h"
#include "message_box/message_box.h"
#include "office/spreadsheet_sheet.h"
#include "print/print_preview.h"
#include "richtext/word_processor.h"
#include "vb/vb_values.h"

#include <QDate>
#include <QFile>
#include <QScopeGuard>

#include <algorithm>

namespace veltra {
namespace {

// Takes the report held by the preview control vp, or the export table flex_vp_to_excel, and hands
// it to a printer, a CSV file, the word processor, a PDF, mail or fax. Printing first passes
// printerKnown, and a choice made in either printer dialog ends in PrintTheReport, which also
// stores the printer used in the station settings. The word processor path works on the
// application and document objects kept in the reports state and marks the window busy through
// set_word_pic while it runs. Failures are caught here, by a try block or by guarded, in the
// longer operations.
int rightToLeft() { return foundationState().sw_rtl ? msgbox::RightToLeft : 0; }

// Whether the text reads as a date, in the forms the report's dates come in.
bool readsAsReportDate(const QString& text) {
    // The whole trimmed text has to match one format and name a real day, so "31/12/2024" passes
    // while "31/2/2024" and "31/12/2024 10:00" do not.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    for (const char* format : {"d/M/yyyy", "d/M/yy", "d.M.yyyy", "d.M.yy", "d-M-yyyy", "yyyy-M-d"})
        if (QDate::fromString(t, QString::fromLatin1(format)).isValid())
            return true;
    return false;
}

// The type codes whose cells keep a leading zero as they are.
bool keepsLeadingZero(const QString& type) {
    // These are compared as text with the entries of arr_doch_cell_types. An empty type is not
    // among them, so a cell without a known type gets the leading zero treatment in
    // write_doch_to_excel_file_reg.
    static const QStringList kinds{"1", "5", "261", "7", "263", "266", "15", "16", "501", "502", "503"};
    return kinds.contains(type);
}

} // namespace

// --- Printing ------------------------------------------------------------------

bool frm_print::printerKnown() const {
    // Checks the station's report printer, not the device now set on the preview. It shows the
    // message itself, so callers only have to return on false.
    const QString printer = stationSettings().g_printer_name;
    if (check_exist_printer(printer))
        return true;
    // Without a report printer the preview still shows, saves and mails the
    // report; printing it is refused with the reason.
    MsgBox(GetMessage(QStringLiteral("57"), QStringLiteral(", מדפסת לא קיימת , יש לבדוק את הגדרת מדפסת ברירת המחדל")) +
               vb::Trim(printer),
           msgbox::Critical | rightToLeft(), GetCaption(QStringLiteral("msg_error"), QStringLiteral("תקלה")));
    return false;
}

void frm_print::printButton() {
    if (!printerKnown())
        return;
    // With several report printers the job goes to the routine that deals with all of them and no
    // dialog opens here; otherwise the user chooses in printer_setup.
    if (several_doch_printers())
        print_doch_mult_printers(vb::True);
    else
        printer_setup();
}

void frm_print::printer_setup() {
    // Holds the step reached, which the catch block adds to the error text: 1 is preparing the
    // dialog, 2 showing it, 3 printing. Keep it in step with the code when moving statements.
    int line = 0;
    try {
        if (!printerKnown())
            return;
        line = 1;
        QObject* dialog = reportsState().g_printer_dialog_obj.get();
        // The two zeros passed for the pages make PrintTheReport print the whole document.
        if (!dialog) {
            // A station that does not use the program's printer dialog
            // chooses in the preview's own.
            if (vp->PrintDialog())
                PrintTheReport(vp->Device(), vp->Copies, 0, 0);
            return;
        }
        // The dialog opens on the preview's device, or on the station's printer when the preview
        // has none, with the full page range filled in. The dialog is a plain QObject here, so
        // these properties and the ones read back below are matched by name at run time; a
        // misspelt name would not fail to compile.
        const QString current = vp->Device();
        dialog->setProperty("PrinterName", current.isEmpty() ? stationSettings().g_printer_name : current);
        dialog->setProperty("Max", vp->PageCount());
        dialog->setProperty("FromPage", 1);
        dialog->setProperty("ToPage", vp->PageCount());
        line = 2;
        // Starts as false, so that a ShowPrinter call that cannot be made counts as a cancelled
        // dialog and nothing is printed.
        bool chosen = false;
        QMetaObject::invokeMethod(dialog, "ShowPrinter", Q_RETURN_ARG(bool, chosen));
        if (!chosen)
            return;
        line = 3;
        PrintTheReport(dialog->property("PrinterName").toString(), dialog->property("Copies").toInt(),
                       dialog->property("FromPage").toInt(), dialog->property("ToPage").toInt());
    } catch (const vb::VbError& e) {
        tipul_vb_err(e.number(), e.description(), QStringLiteral("printer_setup At Line: ") + QString::number(line),
                     false);
    }
}

// Prints on the given printer, then remembers it. Pages count as a range only when both from_page
// and to_page are nonzero; otherwise the whole document is printed. With copies at zero or below
// the loop does not run, yet the device is still set and remembered.
bool frm_print::PrintTheReport(const QString& printer, int copies, int from_page, int to_page) {
    int line = 0;
    try {
        if (!check_exist_printer(printer))
            return true;
        line = 1;
        vp->setDevice(printer);
        line = 2;
        // One job a copy, each of one copy, whatever copies an earlier print
        // dialog left on the preview: the copies are counted here only.
        const int kept = vp->Copies;
        // Without this, a preview left at 3 copies and a request for 2 would print 6, since the
        // loop already sends one job for a copy.
        vp->Copies = 1;
        const bool range = from_page != 0 && to_page != 0;
        int printed = 0;
        for (int i = 1; i <= copies; ++i) {
            // Only jobs that PrintDoc reports as done are counted. Two copies of pages 3 to 5 add
            // 5 - 3 + 1 = 3 twice, so hodaa_print_ended gets 6; it is not called when nothing was
            // printed.
            if (range ? vp->PrintDoc(false, from_page, to_page) : vp->PrintDoc(false))
                printed += range ? to_page - from_page + 1 : vp->PageCount();
        }
        vp->Copies = kept;
        if (printed > 0)
            hodaa_print_ended(printed);
        line = 3;
        StationSettings& station = stationSettings();
        // The name is read back from the preview, so the setting holds the device it really has. A
        // list with a single report printer follows the new choice; a longer list keeps its own
        // assignments.
        station.g_printer_name = vp->Device();
        ReportsState& r = reportsState();
        if (r.arr_doch_printers.size() == 1)
            r.arr_doch_printers[0].printer_name = station.g_printer_name;
    } catch (const vb::VbError& e) {
        tipul_vb_err(e.number(), e.description(), QStringLiteral("PrintTheReport At Line: ") + QString::number(line),
                     false);
    }
    return true;
}

void frm_print::print_doc() {
    guarded(QStringLiteral("print_doc"), [] {
        // The printer is checked only when a preview window is loaded, because printerKnown is a
        // member of it. Without a window the print call goes ahead unchecked.
        if (frm_print* window = frm_print::loaded(); window && !window->printerKnown())
            return;
        print_doch_mult_printers(vb::True);
    }, false);
}

void frm_print::print_page_setup() {
    guarded(QStringLiteral("print_page_setup---frm_print"), [this] { vp->PageSetupDialog(); }, false);
}

// --- The spreadsheet file -------------------------------------------------------

void frm_print::write_doch_to_excel_file_reg() {
    QString path;
    try {
        // Nothing is written when the spreadsheet program cannot be had.
        if (!sw_create_object(QStringLiteral("EXCEL")))
            return;
        path = general().get_windows_temporary_path(QStringLiteral("veltra_z2u_doch_excel.csv"));
        set_excel_file_follow_name(path);
        const ReportsState& r = reportsState();
        const grid::FlexGrid& table = *flex_vp_to_excel;
        QString text;
        for (int row = 0; row < table.Rows(); ++row) {
            // Columns are written from last to first, so a table of three columns gives 2, 1, 0 on
            // a line. Column 0 therefore ends the line, which is why the line break below depends
            // on col == 0 and not on the last column.
            for (int col = table.Cols() - 1; col >= 0; --col) {
                QString cell = table.TextMatrix(row, col);
                // Other text passes through FixTeur_kelet and is then turned round character by
                // character. Numbers and dates must stay out of this: 123 would become 321.
                if (!vb::IsNumeric(cell) && !readsAsReportDate(cell)) {
                    cell = FixTeur_kelet(cell, true);
                    std::reverse(cell.begin(), cell.end());
                }
                // Rows 0 and 1 and rows beyond 8000 skip the leading zero treatment and are
                // written as they stand.
                if (!cell.isEmpty() && row >= 2 && row <= 8000) {
                    // The type array can be smaller than the table, so both indexes are checked
                    // before at() is called; a cell outside it gets an empty type.
                    const QString type = row <= r.arr_doch_cell_types.upperRow() && col <= DochCellTypes::kLastColumn
                                             ? r.arr_doch_cell_types.at(col, row)
                                             : QString();
                    if (!keepsLeadingZero(type) && vb::IsNumeric(cell) && cell.trimmed().startsWith(QLatin1Char('0'))) {
                        // A spreadsheet would read 0123 as the number 123, so it is written as the
                        // formula ="0123", which stays text. The test on the value leaves 0 and
                        // fractions such as 0.5 as numbers.
                        const double value = vb::Val(cell);
                        if (value < -1 || value > 1)
                            cell = QStringLiteral("=\"") + cell + QLatin1Char('"');
                    }
                }
                text += office::quotedCommaValue(cell) + (col == 0 ? QStringLiteral("\r\n") : QStringLiteral(","));
            }
        }
        QFile file(folders::toNativePath(path));
        // A file that exists but cannot be opened for writing gives error 70, which the catch
        // block turns into a request to close it in the spreadsheet program. Error 75, for a file
        // that could not be created, goes to the general error report.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw vb::VbError(file.exists() ? 70 : 75, QStringLiteral("Permission denied"));
        // QFile buffers its output, so a failure such as a full disk may show only at flush; both
        // results are tested.
        if (file.write(codepage::encode(text)) < 0 || !file.flush())
            throw vb::VbError(57, QStringLiteral("Device I/O error"));
        // The file is closed before it is opened for the user, so the other program finds it
        // complete and not held by this one.
        file.close();
        general().open_doc(path);
    } catch (const vb::VbError& e) {
        if (e.number() == 70) {
            MsgBox(GetMessage(QStringLiteral("1"),
                              QStringLiteral("קובץ בשם $1 פתוח באקסל. $2 יש לסגור את הקובץ. $3 אם ברצונך לשמור את "
                                             "המידע שבו, יש לשמור את הקובץ בשם אחר."),
                              path, QStringLiteral("\r\n"), QStringLiteral("\r\n")),
                   msgbox::Critical | rightToLeft());
            return;
        }
        tipul_vb_err(e.number(), e.description(), QStringLiteral("write_doch_to_excel_file_reg"), false);
    }
}

// --- The word processor ----------------------------------------------------------

void frm_print::set_word_pic(bool restore) {
    // With restore false the window counts as busy and buttons 2, 10 and 11 get their crossed
    // pictures. While sw_word_busy is set, tipul_picBtn_click answers only button 2, with the
    // question whether to cancel. Flag and pictures have to change together, or the tool bar would
    // show a state it does not act on.
    guarded(QStringLiteral("set_word_pic"), [&] {
        sw_word_busy = !restore;
        picBtn[2]->setPicture(restore ? img[2] : img_word_cancel);
        picBtn[10]->setPicture(restore ? img[10] : Image_mailto_canceld);
        picBtn[11]->setPicture(restore ? img[11] : Image_fax_canceled);
    }, false);
}

void frm_print::doch_to_word_and(const QString& mode) {
    guarded(QStringLiteral("doch_to_word_and"), [&] {
        ReportsState& r = reportsState();
        set_word_pic(false);
        // The buttons come back also when the hand-off fails.
        const auto restore = qScopeGuard([this] { set_word_pic(true); });
        // qobject_cast gives nullptr for an empty holder or an object of another type, so app and
        // doc are tested separately from here on.
        auto* app = qobject_cast<word::Application*>(r.g_word_app.get());
        auto* doc = qobject_cast<word::Document*>(r.g_word_doc.get());
        // Without a document the word processor is started, or hidden when it is already there,
        // and the mode selects the message shown. With a document the mode acts on that document.
        if (!doc) {
            tipul_hodaa(QStringLiteral("ל"), GetMessage(QStringLiteral("72"), QStringLiteral("אנא המתן ....")),
                        QStringLiteral("ל"));
            bool available = true;
            if (!app)
                available = sw_create_object(QStringLiteral("WORD"));
            else
                app->Visible = false;
            // Read again, because the application may have been created just above; the earlier
            // pointer would still be nullptr.
            app = qobject_cast<word::Application*>(r.g_word_app.get());
            if (available) {
                // Puts out the message and then an empty one, which takes its place.
                const auto flash = [](const char* key, const QString& text) {
                    tipul_hodaa(QStringLiteral("ל"), GetMessage(QString::fromLatin1(key), text), QStringLiteral("ל"));
                    tipul_hodaa(QStringLiteral("ל"), QString(), QStringLiteral("ל"));
                };
                if (mode == QLatin1String("MAIL")) {
                    flash("73", QStringLiteral("אנא המתן, מתבצעת יצירת מסמך מצורף לדואר אלקטרוני...."));
                } else if (mode == QLatin1String("SHOW")) {
                    flash("74", QStringLiteral("אנא המתן, מתבצעת העברת הדוח ל Word ...."));
                    if (app) {
                        app->Visible = true;
                        r.sw_frm_print_loaded = false;
                    }
                } else if (mode == QLatin1String("FAX")) {
                    flash("75", QStringLiteral("אנא המתן, מתבצעת יצירת מסמך מצורף לפקס...."));
                }
            }
        } else if (mode == QLatin1String("MAIL") || mode == QLatin1String("FAX") || mode == QLatin1String("SHOW")) {
            // What is shown, mailed or faxed ends with the report's last line.
            word_complete_doc();
            if (mode == QLatin1String("SHOW")) {
                doc->Activate();
                if (app)
                    app->Activate();
                r.sw_frm_print_loaded = false;
            } else {
                // Mail goes through the document and fax through the application, so a fax request
                // does nothing when there is no application object.
                if (app)
                    app->SendMailAttach = true;
                if (mode == QLatin1String("MAIL"))
                    doc->SendMail();
                else if (app)
                    app->SendFax();
            }
        }
    }, false);
}

// --- PDF, e-mail and fax -----------------------------------------------------------

void frm_print::pdfButton() {
    guarded(QStringLiteral("pdfButton---frm_print"), [this] {
        commondialog::Request request;
        request.kind = commondialog::Kind::Save;
        request.initialPath =
            folders::toNativePath(general().get_windows_temporary_path(QStringLiteral("veltra_doch_pdf.pdf")));
        const commondialog::Answer answer = commondialog::ask(this, request);
        // Leaving the save dialog ends here, with no file and no message.
        if (!answer.accepted)
            return;
        QString file = answer.fileName;
        const int style = msgbox::OkOnly | rightToLeft();
        if (!ConvertToPdf(*vp, file, true, reportsState().sw_sign_this_pdf, false, 0, 0)) {
            MsgBox(GetMessage(QStringLiteral("40"), QStringLiteral("נכשלה פעולת יצירת קובץ PDF !!!")), style);
            return;
        }
        // The success message is shown only for creator versions below 90; from 90 on a finished
        // file brings no message from here.
        if (GetPdfCreatorVersion() < 90)
            MsgBox(GetMessage(QStringLiteral("41"), QStringLiteral("יצירת קובץ PDF הסתיים בהצלחה")), style);
    }, false);
}

void frm_print::emailButton() {
    // The notice stands while the mail call runs, and the empty text after it clears it once the
    // call has returned.
    tipul_hodaa(QStringLiteral("ל"), GetMessage(QStringLiteral("68"), QStringLiteral("מתבצעת שליחה בדואר אלקטרוני...")),
                QStringLiteral("ל"));
    SendReportPdfByMailClient(*vp);
    tipul_hodaa(QStringLiteral("ל"), QString(), QStringLiteral("ל"));
}

void frm_print::faxButton() { SendReportPdfByFax(*vp); }


void frm_print::prepare_to_send_email_or_fax() {}

} // namespace veltra
