// The main window's report commands. A window with a report program of its
// own gets its report with RETRIEVE, after the output of the coming report
// stream is set; a window without one asks the host with CALL_PRINT, after
// setting where that print goes.

#include "VORIREV.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "command_toolbar.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "frmSelectPrinter.h"
#include "frm_print.h"
#include "frm_tikshoret.h"
#include "kelet.h"
#include "loaded_forms.h"
#include "main_command_table.h"
#include "main_commands.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_session.h"
#include "mdl_arr_window.h"
#include "mdl_printers.h"
#include "mdl_stop_key_board.h"
#include "mdl_system.h"
#include "report_delivery.h"
#include "reports_state.h"
#include "session_state.h"
#include "station_settings.h"

#include "message_box/message_box.h"
#include "print/print_preview.h"
#include "vb/vb_values.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>

namespace veltra {
namespace {

kelet* activeScreen() { return qobject_cast<kelet*>(activeChildForm()); }

// The unsaved-row check of the active input screen: true when a changed row
// was left unsaved and the user was taken back to it.
bool rowHoldsBack() {
    kelet* screen = activeScreen();
    return screen && screen->unsaved_lefted_row();
}

// The window's program name: blank for a window without a report program,
// "stm" when the active window is no input screen.
QString programOf(kelet* screen) {
    QString win_name, program = QStringLiteral("stm");
    if (screen)
        screen->get_curr_prog_and_win_name(win_name, program);
    return program;
}

bool hasNoReportProgram(kelet* screen) { return screen && vb::Trim(programOf(screen)).isEmpty(); }

// Message 9, when the current record is empty: whether to print every
// record. False for No.
bool printAllWhenNoRecord(kelet& screen) {
    if (!screen.check_if_curr_rec_is_empty())
        return true;
    FoundationState& f = foundationState();
    f.g_hodaa_text = GetMessage(QStringLiteral("9"), QStringLiteral("לא נבחרה רשומה, האם להדפיס את כל הרשומות"));
    const int style = msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2 | (f.sw_rtl ? msgbox::RightToLeft : 0);
    return MsgBox(f.g_hodaa_text, style) != msgbox::No;
}

// The input window the registry names active gets the focus back.
void focusActiveInputWindow() {
    const int16_t sys_num = get_sys_num_arr_window();
    if (sys_num < 0)
        return;
    if (QWidget* form = formAtSystemNumber(sys_num))
        form->setFocus();
}

// The preview window, loaded out of sight for its print dialog.
frm_print& hiddenPreview() {
    auto* preview = qobject_cast<frm_print*>(loadedForm(QStringLiteral("frm_print")));
    if (!preview) {
        preview = new frm_print;
        preview->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (QScreen* screen = QGuiApplication::primaryScreen())
        preview->move(preview->x(), screen->geometry().height());
    preview->hide();
    return *preview;
}

void unloadPreview() {
    if (QWidget* preview = loadedForm(QStringLiteral("frm_print")))
        unloadForm(preview);
}

// A command of the preview, reached on the preview window by name.
void onPreview(const char* handler, const char* member) {
    guarded(QString::fromLatin1(handler), [member] {
        QWidget* preview = loadedForm(QStringLiteral("frm_print"));
        if (!preview)
            throw vb::VbError(vb::ObjectNotSet);
        if (!QMetaObject::invokeMethod(preview, member))
            throw vb::VbError(vb::ObjectDoesNotSupport);
    });
}

} // namespace

void VORIREV::f_bizua_Click() {
    guarded(QStringLiteral("f_bizua_Click"), [this] {
        // The run needs no printer: its report reaches the preview, where it
        // can still be saved, mailed or faxed.
        kelet* screen = activeScreen();
        if (!screen || screen->unsaved_lefted_row())
            return;
        if (hasNoReportProgram(screen)) {
            // Whatever an earlier print left as its target, this window's
            // report can only come from the host's own print.
            if (!printAllWhenNoRecord(*screen))
                return;
            reportsState().g_print_target = QStringLiteral("screen");
            screen->send_op(QStringLiteral("CALL_PRINT"));
            return;
        }
        prepare_for_preview(QStringLiteral("bizua"), QString());
    });
}

void VORIREV::f_print_doch_Click() {
    guarded(QStringLiteral("f_print_doch_Click"), [this] {
        StationSettings& station = stationSettings();
        if (rowHoldsBack() || !check_print(station.g_printer_name))
            return;
        bool print = true;
        // From the menu or its shortcut the user chooses the printer; a
        // command in progress prints where the settings say.
        if (sessionState().g_curr_menu_cmd.isEmpty()) {
            frm_print::Preview* vp = hiddenPreview().vp;
            const bool wasLocked = foundationState().sw_locked;
            unlocked_mouse_and_key_board();
            if (!vb::Trim(station.g_printer_name).isEmpty())
                vp->setDevice(station.g_printer_name);
            ReportsState& r = reportsState();
            r.g_doch_copies = -1;
            if (vp->PrintDialog()) {
                station.g_printer_name = vp->Device();
                r.arr_doch_printers[0].printer_name = vp->Device();
                r.g_doch_copies = int16_t(vp->Copies);
                // The report asked for next is laid out on the paper turned
                // as the user turned it.
                r.g_dialog_orientation = int16_t(vp->DialogOrientation);
            } else {
                print = false;
            }
            focusActiveInputWindow();
            if (wasLocked)
                locked_mouse_and_key_board(true);
        }
        if (!print) {
            unloadPreview();
            if (!loadedForms().named(QStringLiteral("kelet")).isEmpty())
                focusActiveInputWindow();
            return;
        }
        before_print_doch(QStringLiteral("printer"));
    });
}

void VORIREV::f_email_doch_Click() {
    guarded(QStringLiteral("f_email_doch_Click"), [this] {
        if (rowHoldsBack())
            return;
        ReportsState& r = reportsState();
        r.sw_email_doch = true;
        r.g_email_doch_count = 0;
        before_print_doch(QStringLiteral("email_or_fax"));
    });
}

void VORIREV::before_print_doch(const QString& target) {
    kelet* screen = activeScreen();
    if (hasNoReportProgram(screen)) {
        // The print button offers the window's own print only for print
        // switch "כ"; then the host is told where the print goes.
        if (mainToolbarButton(QStringLiteral("t_print_doch"))->Style() == ToolbarButton::tbrDropdown) {
            if (!printAllWhenNoRecord(*screen)) {
                unloadPreview();
                return;
            }
            reportsState().g_print_target = target == QLatin1String("printer")        ? QStringLiteral("printer")
                                            : target == QLatin1String("email_or_fax") ? QStringLiteral("email")
                                                                                      : QStringLiteral("text");
        }
        screen->send_op(QStringLiteral("CALL_PRINT"));
        return;
    }
    if (reportsState().sw_bizua)
        return;
    prepare_for_preview(target == QLatin1String("printer")        ? QStringLiteral("direct_print")
                        : target == QLatin1String("email_or_fax") ? QStringLiteral("direct_email")
                                                                  : QStringLiteral("direct_text"),
                        QString());
}

void VORIREV::prepare_for_preview(const QString& output_mode, const QString& data) {
    ipus_arr_dataarrivel();
    QString win_name = QString(20, QLatin1Char(' '));
    QString prog_name = QString(20, QLatin1Char(' '));
    if (kelet* screen = activeScreen())
        screen->get_curr_prog_and_win_name(win_name, prog_name);
    ReportsState& r = reportsState();
    r.g_next_doch_output = output_mode;
    r.g_doch_max_pages = 0;
    if (frm_tikshoret* session = frm_tikshoret::loaded())
        session->send_data(QStringLiteral("RETRIEVE"), QString(), QString(), data, win_name + prog_name, false);
}

QList<MainCommand> reportCommands() {
    return {
        {"f_bizua", [](VORIREV& m) { m.f_bizua_Click(); }},
        {"f_print_doch", [](VORIREV& m) { m.f_print_doch_Click(); }},
        {"f_email_doch", [](VORIREV& m) { m.f_email_doch_Click(); }},
        {"f_text_doch",
         [](VORIREV& m) {
             guarded(QStringLiteral("f_text_doch_Click"), [&] {
                 if (!rowHoldsBack())
                     m.before_print_doch(QStringLiteral("text"));
             });
         }},
        {"f_print_doch_tikshoret",
         [](VORIREV&) {
             guarded(QStringLiteral("f_print_doch_tikshoret_Click"), [] {
                 if (!rowHoldsBack())
                     kelet::active().send_op(QStringLiteral("PRINT_T"));
             });
         }},
        {"f_print_prog",
         [](VORIREV&) {
             guarded(QStringLiteral("f_print_prog_Click"), [] {
                 if (rowHoldsBack())
                     return;
                 reportsState().g_print_target.clear();
                 if (kelet* screen = activeScreen(); hasNoReportProgram(screen))
                     screen->send_op(QStringLiteral("CALL_PRINT"));
             });
         }},
        {"f_doch",
         [](VORIREV&) {
             guarded(QStringLiteral("f_doch_Click"), [] {
                 if (!reportsState().sw_bizua && rowHoldsBack())
                     return;
                 del_hodaa();
             });
         }},
        {"f_printer_to_doch",
         [](VORIREV& m) {
             guarded(QStringLiteral("f_printer_to_doch_Click"), [&] {
                 frmSelectPrinter window(&m);
                 window.exec();
             });
         }},
        {"f_email_doch_from_bizua",
         [](VORIREV&) {
             guarded(QStringLiteral("f_email_doch_from_bizua_Click"), [] {
                 if (auto* preview = qobject_cast<frm_print*>(loadedForm(QStringLiteral("frm_print"))))
                     SendPdfEmails(*preview);
             });
         }},
        {"f_go_to_page", [](VORIREV&) { onPreview("f_go_to_page_Click", "go_to_page"); }},
        {"f_printer_setup", [](VORIREV&) { onPreview("f_printer_setup_Click", "printer_setup"); }},
        {"f_print", [](VORIREV&) { onPreview("f_print_Click", "print_doc"); }},
        {"f_print_define_page", [](VORIREV&) { onPreview("f_print_define_page_Click", "print_page_setup"); }},
        {"f_change_zoom", [](VORIREV&) { onPreview("f_change_zoom_Click", "change_step_zoom"); }},
        {"f_word_file",
         [](VORIREV&) {
             guarded(QStringLiteral("f_word_file_Click"), [] {
                 QWidget* preview = loadedForm(QStringLiteral("frm_print"));
                 if (!preview)
                     throw vb::VbError(vb::ObjectNotSet);
                 if (!QMetaObject::invokeMethod(preview, "tipul_picBtn_click", Q_ARG(int, 2)))
                     throw vb::VbError(vb::ObjectDoesNotSupport);
             });
         }},
    };
}

} // namespace veltra
