#include "wire/acknowledgement.h"

#include "wire/blanks.h"

#include <QSet>

namespace veltra::wire {
namespace {

const QSet<QString>& answeredAtOnce() {
    static const QSet<QString> ops = {
        "PRESS_KEY", "FOCUS_FLD",  "FOCUS_NB",   "OPEN_WIN",   "CLOSE_WIN", "FOCUS_WIN",  "ENABLE_WIN",
        "REDRAW",    "DEC_TAB",    "DEC_ICON",   "REPSITE",    "TEUR_TAB",  "TAKALA",     "INIT",
        "HIDE",      "NON2PR",     "ACTION",     "TEUR_KNISA", "OPEN_MENU", "CLOSE_MENU", "SP_PRINT",
        "TIMER",     "CALL_PRINT", "PRINT_MODE", "HODAA",      "LOCKED",    "DELETE",     "INSERT",
        "UPDATE",    "NEXT_ROW",   "DRAW_FRM",   "CLEAR_WIN",  "DISP_FLD",  "DISP_COLOR", "NOT_BDIKA",
    };
    return ops;
}

} // namespace

bool IfToSendOk(const host_record& record, QString& loop_kind, bool sw_loop, AckTable table) {
    // Handlers get OP trimmed already; a copy shares its text.
    QString op = record.OP;
    if (op.startsWith(u' ') || op.endsWith(u' '))
        op = trimBlanks(op).toString();
    if (answeredAtOnce().contains(op))
        return true;
    if (op == u"E_PRINT")
        return table == AckTable::SocketControl;
    if (op == u"LOOP_EOF") {
        const bool answer = loop_kind != u"MENU";
        loop_kind.clear();
        return answer;
    }
    if (op == u"PRINT" || op == u"MENU" || op == u"SHOW" || op == u"DISP_LOOP") {
        loop_kind = op;
        return false;
    }
    if (op == u"SHEILTA") {
        loop_kind = op;
        return !sw_loop;
    }
    return false;
}

} // namespace veltra::wire
