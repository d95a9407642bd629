/*
 * Pins which records make the framing send its "OK" and where that OK falls among the records
 * handed on. One test runs a list of operations outside and inside a loop under both
 * acknowledgement tables. The others follow what is remembered of a loop: its kind, set by an
 * opener such as PRINT or MENU, decides whether LOOP_EOF is answered and is then emptied.
 */
#include "wire_test_support.h"

#include <gtest/gtest.h>

using namespace veltra;
using namespace veltra::wire;
using namespace veltra::wire::testing;

namespace {

// Whether a record of the operation gets its "OK", outside a loop and inside one.
struct Answer {
    bool outside;
    bool inside;
};

Answer answer(const QString& op, AckTable table) {
    Answer a{};
    {
        // Each case gets its own framing, so the loop opened below can't affect the case outside
        // one.
        RecordingFraming f(table);
        f.arrive(columns(op, "obj", "", "data") + E);
        // The OK is sent before its record is handed on, so it comes first; value() gives an empty
        // string if nothing arrived.
        a.outside = f.events.value(0) == "OK";
    }
    {
        RecordingFraming f(table);
        f.arrive("LOOP" + S + columns(op, "obj", "", "data") + S);
        // LOOP gets no OK and is event 0, so the operation's own OK can only be event 1.
        a.inside = f.events.value(1) == "OK";
    }
    return a;
}

} // namespace

TEST(Acknowledgement, EveryOperationInAndOutOfLoops) {
    const QStringList atOnce = {
        "PRESS_KEY", "FOCUS_FLD", "FOCUS_NB", "OPEN_WIN", "CLOSE_WIN", "FOCUS_WIN", "ENABLE_WIN", "REDRAW",
        "DEC_TAB", "DEC_ICON", "REPSITE", "TEUR_TAB", "TAKALA", "INIT", "HIDE", "NON2PR", "ACTION",
        "TEUR_KNISA", "OPEN_MENU", "CLOSE_MENU", "SP_PRINT", "TIMER", "CALL_PRINT", "PRINT_MODE", "HODAA",
        "LOCKED", "DELETE", "INSERT", "UPDATE", "NEXT_ROW", "DRAW_FRM", "CLEAR_WIN", "DISP_FLD", "DISP_COLOR",
        "NOT_BDIKA",
    };
    ASSERT_EQ(atOnce.size(), 35);
    for (const QString& op : atOnce)
        for (AckTable t : {AckTable::Client, AckTable::SocketControl}) {
            const Answer a = answer(op, t);
            EXPECT_TRUE(a.outside && a.inside) << op.toStdString();
        }

    // Only E_PRINT differs between the tables, and only SHEILTA between outside and inside a loop.
    const struct {
        QString op;
        Answer client, control;
    } others[] = {
        {"E_PRINT", {false, false}, {true, true}},
        {"SHEILTA", {true, false}, {true, false}},
        {"PRINT", {false, false}, {false, false}},
        {"MENU", {false, false}, {false, false}},
        {"SHOW", {false, false}, {false, false}},
        {"DISP_LOOP", {false, false}, {false, false}},
        {"CONTINUE", {false, false}, {false, false}},
        {"OPEN", {false, false}, {false, false}},
        {"USER", {false, false}, {false, false}},
        {"LOOP", {false, false}, {false, false}},
        {"MSG", {false, false}, {false, false}},
        {"REPORT_LN", {false, false}, {false, false}},
        {"open_win", {false, false}, {false, false}}, // compared exactly
    };
    for (const auto& o : others) {
        const Answer c = answer(o.op, AckTable::Client);
        const Answer s = answer(o.op, AckTable::SocketControl);
        EXPECT_EQ(c.outside, o.client.outside) << o.op.toStdString() << " outside a loop";
        EXPECT_EQ(c.inside, o.client.inside) << o.op.toStdString() << " inside a loop";
        EXPECT_EQ(s.outside, o.control.outside) << o.op.toStdString() << " outside a loop (control)";
        EXPECT_EQ(s.inside, o.control.inside) << o.op.toStdString() << " inside a loop (control)";
    }
}

TEST(Acknowledgement, LoopEndIsAnsweredUnlessTheLoopWasTheMenu) {
    const struct {
        QString opener;
        bool answered;
    } cases[] = {
        {"PRINT", true}, {"MENU", false}, {"SHOW", true}, {"DISP_LOOP", true}, {"SHEILTA", true}, {"", true},
    };
    for (const auto& c : cases) {
        RecordingFraming f;
        QString stream = "LOOP" + S;
        if (!c.opener.isEmpty())
            stream += columns(c.opener, "x") + S;
        f.arrive(stream + "LOOP_EOF" + S);
        // An OK just before LOOP_EOF is the loop end's own. After PRINT the events are LOOP,
        // PRINT, OK, LOOP_EOF; after MENU the OK is absent.
        EXPECT_EQ(f.events.endsWith("LOOP_EOF|||") && f.events.value(f.events.size() - 2) == "OK", c.answered)
            << c.opener.toStdString() << ": " << f.events.join(",").toStdString();
        EXPECT_TRUE(f.framing.loop_kind().isEmpty());
    }
}

TEST(Acknowledgement, TheLoopKindIsTheLastOpenerAndLoopEndEmptiesIt) {
    // One kind is carried through all the calls, so their order matters: HODAA leaves PRINT in
    // place, and LOOP_EOF is answered because the kind is still PRINT when it is read.
    QString kind;
    EXPECT_FALSE(IfToSendOk({"MENU", "", "", ""}, kind, true));
    EXPECT_EQ(kind, "MENU");
    EXPECT_FALSE(IfToSendOk({"PRINT", "", "", ""}, kind, true));
    EXPECT_EQ(kind, "PRINT");
    EXPECT_TRUE(IfToSendOk({"HODAA", "", "", ""}, kind, true));
    EXPECT_EQ(kind, "PRINT");
    EXPECT_TRUE(IfToSendOk({"LOOP_EOF", "", "", ""}, kind, true));
    EXPECT_EQ(kind, "");
    EXPECT_FALSE(IfToSendOk({"SHEILTA", "", "", ""}, kind, true));
    EXPECT_EQ(kind, "SHEILTA");
}

TEST(Acknowledgement, AQueryAfterALoopEndThatClosedItsPacketCountsAsInsideTheLoop) {
    RecordingFraming f;
    f.arrive("LOOP" + S + columns("PRINT", "x") + S + "LOOP_EOF" + E);
    f.arrive(columns("SHEILTA", "q") + E);
    // The one OK belongs to LOOP_EOF. SHEILTA is answered outside a loop, so its missing OK shows
    // that the loop still counts for the next arrival.
    EXPECT_EQ(f.events, (QStringList{"LOOP|||", "PRINT|x||", "OK", "LOOP_EOF|||", "SHEILTA|q||"}));
}
