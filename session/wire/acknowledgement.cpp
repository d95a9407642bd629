#include "wire/acknowledgement.h"

#include "wire/blanks.h"

#include <QHash>

namespace veltra::wire {
namespace {

enum class Rule { AtOnce, EndOfSpecialPrint, LoopEnd, LoopOpener, Query };

const QHash<QString, Rule>& rules() {
    static const QHash<QString, Rule> table = [] {
        QHash<QString, Rule> t;
        for (const char* op :
             {"PRESS_KEY", "FOCUS_FLD",  "FOCUS_NB",   "OPEN_WIN",   "CLOSE_WIN", "FOCUS_WIN",  "ENABLE_WIN",
              "REDRAW",    "DEC_TAB",    "DEC_ICON",   "REPSITE",    "TEUR_TAB",  "TAKALA",     "INIT",
              "HIDE",      "NON2PR",     "ACTION",     "TEUR_KNISA", "OPEN_MENU", "CLOSE_MENU", "SP_PRINT",
              "TIMER",     "CALL_PRINT", "PRINT_MODE", "HODAA",      "LOCKED",    "DELETE",     "INSERT",
              "UPDATE",    "NEXT_ROW",   "DRAW_FRM",   "CLEAR_WIN",  "DISP_FLD",  "DISP_COLOR", "NOT_BDIKA"})
            t.insert(QString::fromLatin1(op), Rule::AtOnce);
        t.insert("E_PRINT", Rule::EndOfSpecialPrint);
        t.insert("LOOP_EOF", Rule::LoopEnd);
        for (const char* op : {"PRINT", "MENU", "SHOW", "DISP_LOOP"})
            t.insert(QString::fromLatin1(op), Rule::LoopOpener);
        t.insert("SHEILTA", Rule::Query);
        return t;
    }();
    return table;
}

} // namespace

bool IfToSendOk(const host_record& record, QString& loop_kind, bool sw_loop, AckTable table) {
    // Handlers get OP trimmed already; a copy shares its text.
    QString op = record.OP;
    if (op.startsWith(u' ') || op.endsWith(u' '))
        op = trimBlanks(op).toString();
    const auto rule = rules().constFind(op);
    if (rule == rules().constEnd())
        return false; // CONTINUE, OPEN, USER, LOOP, MSG, report lines and the rest
    switch (*rule) {
    case Rule::AtOnce:
        return true;
    case Rule::EndOfSpecialPrint:
        return table == AckTable::SocketControl;
    case Rule::LoopEnd: {
        const bool answer = loop_kind != u"MENU";
        loop_kind.clear();
        return answer;
    }
    case Rule::LoopOpener:
        loop_kind = op;
        return false;
    case Rule::Query:
        loop_kind = op;
        return !sw_loop;
    }
    return false;
}

} // namespace veltra::wire
