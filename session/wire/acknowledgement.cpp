/*
 * Decides whether a host record is acknowledged at once, from its trimmed operation. IfToSendOk
 * has ruleOf find the operation's rule in a fixed table bucketed by length, then applies it. The
 * only state carried between records is the caller's loop_kind: loop-opening operations store
 * their name there, and LOOP_EOF reads and clears it, so records must be passed in stream order.
 */
#include "wire/acknowledgement.h"

#include "wire/blanks.h"

#include <array>
#include <vector>

namespace veltra::wire {
namespace {

enum class Rule { None, AtOnce, EndOfSpecialPrint, LoopEnd, LoopOpener, Query };

struct OpRule {
    constexpr OpRule(const char* o, Rule r) : op(o), rule(r) {}
    QLatin1StringView op;
    Rule rule;
};

// Every record of a stream is looked up here, among the operations of its
// length.
constexpr OpRule kRules[] = {
    {"PRESS_KEY", Rule::AtOnce}, {"FOCUS_FLD", Rule::AtOnce}, {"FOCUS_NB", Rule::AtOnce},
    {"OPEN_WIN", Rule::AtOnce}, {"CLOSE_WIN", Rule::AtOnce}, {"FOCUS_WIN", Rule::AtOnce},
    {"ENABLE_WIN", Rule::AtOnce}, {"REDRAW", Rule::AtOnce}, {"DEC_TAB", Rule::AtOnce},
    {"DEC_ICON", Rule::AtOnce}, {"REPSITE", Rule::AtOnce}, {"TEUR_TAB", Rule::AtOnce}, {"TAKALA", Rule::AtOnce},
    {"INIT", Rule::AtOnce}, {"HIDE", Rule::AtOnce}, {"NON2PR", Rule::AtOnce}, {"ACTION", Rule::AtOnce},
    {"TEUR_KNISA", Rule::AtOnce}, {"OPEN_MENU", Rule::AtOnce}, {"CLOSE_MENU", Rule::AtOnce},
    {"SP_PRINT", Rule::AtOnce}, {"TIMER", Rule::AtOnce}, {"CALL_PRINT", Rule::AtOnce},
    {"PRINT_MODE", Rule::AtOnce}, {"HODAA", Rule::AtOnce}, {"LOCKED", Rule::AtOnce}, {"DELETE", Rule::AtOnce},
    {"INSERT", Rule::AtOnce}, {"UPDATE", Rule::AtOnce}, {"NEXT_ROW", Rule::AtOnce}, {"DRAW_FRM", Rule::AtOnce},
    {"CLEAR_WIN", Rule::AtOnce}, {"DISP_FLD", Rule::AtOnce}, {"DISP_COLOR", Rule::AtOnce},
    {"NOT_BDIKA", Rule::AtOnce}, {"E_PRINT", Rule::EndOfSpecialPrint}, {"LOOP_EOF", Rule::LoopEnd},
    {"PRINT", Rule::LoopOpener}, {"MENU", Rule::LoopOpener}, {"SHOW", Rule::LoopOpener},
    {"DISP_LOOP", Rule::LoopOpener}, {"SHEILTA", Rule::Query},
};

Rule ruleOf(QStringView op) {
    static const auto byLength = [] {
        // Sixteen buckets take lengths 0 to 15, and the index is unchecked: an operation of 16 or
        // more characters added to the table would need a larger array.
        std::array<std::vector<OpRule>, 16> rules;
        for (const OpRule& r : kRules)
            rules[size_t(r.op.size())].push_back(r);
        return rules;
    }();
    // Nothing this long is in the table, and the test keeps the index below in range.
    if (op.size() >= qsizetype(byLength.size()))
        return Rule::None;
    for (const OpRule& r : byLength[size_t(op.size())])
        if (r.op.front() == op.front() && r.op == op)
            return r.rule;
    return Rule::None;
}

// The loop's kind becomes the operation; a stream of rows repeats it, and
// its text is then already the one kept.
void keepLoopKind(QString& loop_kind, QStringView op, const QString& opText) {
    // Same data pointer and size mean the same text, so a repeated row sharing its buffer skips
    // the assignment.
    if (loop_kind.constData() == op.data() && loop_kind.size() == op.size())
        return;
    // Equal sizes mean trimming removed nothing, so the record's string can be shared. " PRINT" (6
    // against 5) needs its own copy of the trimmed text.
    loop_kind = op.size() == opText.size() ? opText : op.toString();
}

} // namespace

bool IfToSendOk(const host_record& record, QString& loop_kind, bool sw_loop, AckTable table) {
    // Handlers get OP trimmed already.
    const QStringView op = trimBlanks(record.OP);
    if (op.isEmpty())
        return false;
    switch (ruleOf(op)) {
    case Rule::None:
        return false; // CONTINUE, OPEN, USER, LOOP, MSG, report lines and the rest
    case Rule::AtOnce:
        return true;
    case Rule::EndOfSpecialPrint:
        return table == AckTable::SocketControl;
    case Rule::LoopEnd: {
        // Read before the clearing below. The end of a menu gets no answer, while an end with no
        // loop kind stored does.
        const bool answer = loop_kind != u"MENU";
        loop_kind.clear();
        return answer;
    }
    case Rule::LoopOpener:
        keepLoopKind(loop_kind, op, record.OP);
        return false;
    case Rule::Query:
        keepLoopKind(loop_kind, op, record.OP);
        // The kind is stored inside a host loop too, though only a query outside one is answered.
        return !sw_loop;
    }
    return false;
}

} // namespace veltra::wire
