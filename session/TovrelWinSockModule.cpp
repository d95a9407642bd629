#include "TovrelWinSockModule.h"

#include "StackModule.h"
#include "VORIREV.h"
#include "foundation_state.h"
#include "frm_buffer.h"
#include "frm_tikshoret.h"
#include "host_window.h"
#include "loaded_forms.h"
#include "main_commands.h"
#include "mdl_Maintenance.h"
#include "mdl_system.h"
#include "session_state.h"
#include "status_panel.h"

#include "wire/blanks.h"

#include <QAction>
#include <QPointer>
#include <charconv>

namespace veltra {
namespace {

constexpr int kLoopTickMs = 500;

// Window records that hidden mode acknowledges and drops.
bool droppedWhileHidden(QStringView op) {
    const QStringView trimmed = wire::trimBlanks(op);
    return trimmed == u"DEC_TAB" || trimmed == u"OPEN_WIN" || trimmed == u"DISP_FLD" || trimmed == u"CLOSE_WIN" ||
           trimmed == u"PRESS_KEY";
}

// A fault has been shown during this run: the menu item that offers the
// fault window carries its caption.
bool faultShown(const VORIREV* main) {
    return main && main->f_buffer->isVisible() &&
           main->f_buffer->text() == foundationState().g_takalat_menu_caption;
}

// "M: n B: n": the records handled and the bytes received, the numbers
// written straight into the text.
QString countersText() {
    const SessionState& s = sessionState();
    char text[64];
    char* at = text;
    const auto put = [&at, &text](const char* words, long long number) {
        while (*words)
            *at++ = *words++;
        at = std::to_chars(at, text + sizeof text, number).ptr;
    };
    put("M: ", static_cast<long long>(s.arrival_records));
    put(" B: ", static_cast<long long>(s.arrival_bytes));
    return QString::fromLatin1(text, at - text);
}

void showCounters(VORIREV* main) {
    // The panel makes its text when it is shown (once the records of the
    // arrival are handled) or read, not at every record.
    if (StatusPanel* first = main ? main->StatusBar1_Panels(1) : nullptr)
        if (!first->textSoonPending())
            first->setTextSoon(&countersText);
}

// The active child window's host side: the cast is made again only when
// another window became active (every record asks for it, twice).
HostWindow* activeHostWindow() {
    static QPointer<QWidget> seen;
    static HostWindow* window = nullptr;
    QWidget* active = activeChildForm();
    if (!active || active != seen.data()) {
        seen = active;
        window = dynamic_cast<HostWindow*>(active);
    }
    return window;
}

// The active child window's own dispatcher; a window without one, or no
// active window at all, takes nothing.
bool activeWindowHandled(host_record& r) {
    HostWindow* window = activeHostWindow();
    return window && window->nihul_masach(r.OP, r.OBJ, r.OBJ_NUM, r.DATA);
}

// After a shown fault every record goes to the error document, up to a
// bound: a host that goes on streaming cannot fill the disk.
void log_record_after_fault(SessionState& s, const QString& text) {
    if (s.g_fault_records_logged > kFaultRecordsLogged)
        return;
    if (s.g_fault_records_logged == kFaultRecordsLogged)
        write_err_doc_line(0, QStringLiteral("more than ") + QString::number(kFaultRecordsLogged) +
                                  QStringLiteral(" records arrived after the fault; the rest are not written"));
    else
        write_err_doc_line(0, text);
    ++s.g_fault_records_logged;
}

} // namespace

void DataTreatement(qint64 bytesTotal, host_record& r) {
    const StackScope trace(QStringLiteral("TovrelWinSockModule.DataTreatement"));
    frm_tikshoret* form = frm_tikshoret::loaded();
    if (!form)
        return;
    SessionState& s = sessionState();
    // The window the record goes to says what of its data a log may show;
    // the record itself goes on as it came.
    const HostWindow* window = activeHostWindow();
    const QString shownData = window ? window->loggedData(r.OP, r.OBJ, r.OBJ_NUM, r.DATA) : r.DATA;
    // The record as the logs and the fault window show it, made only for
    // them: most records go to no log.
    auto text = [&r, &shownData] {
        return QStringLiteral("4GL=====OP=>") + r.OP + QStringLiteral(" OBJ=>") + r.OBJ +
               QStringLiteral(" OBJ_NUM=>") + r.OBJ_NUM + QStringLiteral(" DATA=>") + shownData;
    };
    if (s.sw_msg_log)
        write_to_msg_log(text(), true);

    form->tmr_no_connect.stop();
    // The stop window's timer, when it runs, stops at a record.
    if (form->tmr_stop_process.isActive())
        form->UpdateStatusToTimerStopProccess(false, -1, QStringLiteral("tcpclient_DataArrival"));
    // The host message window keeps its place in the loaded forms; asking
    // them spares every record a walk over all the program's widgets.
    if (loadedForms().byName(QStringLiteral("frm_msg")))
        frm_msg_unload();

    VORIREV* main = VORIREV::loaded();
    s.arrival_records += 1;
    s.arrival_bytes += bytesTotal;
    showCounters(main);
    // The record's own texts are kept, not copied: they are joined only
    // when the fault report asks for them.
    ArrivedRecord& last = s.last_data_arrival;
    last.op = r.OP;
    last.obj = r.OBJ;
    last.obj_num = r.OBJ_NUM;
    last.data = shownData;
    if (frm_buffer* faults = frm_buffer::loaded())
        faults->last_data_arrival = last.joined();

    // A loop is announced, not handled: the watchdog ticks every half
    // second until the loop is closed.
    if (r.OP == QLatin1String("LOOP")) {
        form->UpdateStatusToTimerStopProccess(true, kLoopTickMs, QStringLiteral("tcpclient_DataArrival"));
        s.sw_in_loop = true;
        return;
    }
    if (r.OP == QLatin1String("LOOP_EOF"))
        closeFrmStopProccess();
    if (faultShown(main))
        log_record_after_fault(s, text());
    if (s.sw_hide && droppedWhileHidden(r.OP))
        return;

    if (form->nihul_windows(r.OP, r.OBJ, r.OBJ_NUM, r.DATA))
        return;
    if (activeWindowHandled(r))
        return;
    QString kind;
    design_frm_buffer_for_takala(text(), kind);
}

} // namespace veltra
