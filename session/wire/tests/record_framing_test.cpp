/*
 * Checks how arriving host text is cut into records, in which order they are handed on and what
 * the observer hears. The tests feed arrivals to a RecordingFraming and compare what it wrote
 * down, except the nested case, which wires a RecordFraming directly because its handler must call
 * back into arrival(). Text without its separator or packet end is held for the next arrival; that
 * held piece and the loop flag are the state a case must not inherit from another.
 */
#include "wire_test_support.h"

#include <gtest/gtest.h>

using namespace veltra;
using namespace veltra::wire;
using namespace veltra::wire::testing;

namespace {

QStringList frame(const QStringList& arrivals) {
    RecordingFraming f;
    for (const QString& a : arrivals)
        f.arrive(a);
    return f.events;
}

} // namespace

TEST(RecordFraming, CutsArrivalsIntoRecords) {
    const QString show1 = columns("SHOW", "flex", "001", "row one");
    // Its text is 33 columns before DATA plus the 7 characters of row two, 40 in all. Cut at 40,
    // the first arrival holds the whole text and the second begins with its separator, so the
    // record is complete only then.
    const QString show2 = columns("SHOW", "flex", "002", "row two");
    const struct {
        const char* what;
        QStringList arrivals;
        QStringList events;
    } cases[] = {
        {"a keep-alive alone yields nothing", {"R_U_S_T"}, {}},
        {"keep-alives alone yield nothing", {"R_U_S_TR_U_S_T"}, {}},
        {"a keep-alive inside a record is removed", {"HODAA~28~R_U_S_Thello" + E}, {"OK", "HODAA||   |hello"}},
        {"two records in one arrival, in order",
         {columns("OPEN_WIN", "w1") + S + columns("CONTINUE") + E}, {"OK", "OPEN_WIN|w1||", "CONTINUE|||"}},
        {"two packets in one arrival", {"CONTINUE" + E + "CONTINUE" + E}, {"CONTINUE|||", "CONTINUE|||"}},
        {"a packet end ends a record even before a blank",
         {"HIDE" + E + " CONTINUE" + E}, {"OK", "HIDE|||", "CONTINUE|||"}},
        {"a record split outside a loop arrives once and whole",
         {"HODAA~28~hel", "lo world" + E}, {"OK", "HODAA||   |hello world"}},
        {"a record split inside a loop arrives once and whole",
         {"LOOP" + S + show1 + S + show2.left(40), show2.mid(40) + S + "LOOP_EOF" + E},
         {"LOOP|||", "SHOW|flex|001|row one", "SHOW|flex|002|row two", "OK", "LOOP_EOF|||"}},
        {"a message split inside a loop is held too",
         {"LOOP" + S + "HODAA~28~par", "tial" + S + "LOOP_EOF" + S},
         {"LOOP|||", "OK", "HODAA||   |partial", "OK", "LOOP_EOF|||"}},
        {"a record split in its blank-run code", {"HODAA~25~001~1", "0~x" + E},
         {"OK", "HODAA||001|" + QString(10, u' ') + "x"}},
        {"a record split in its keep-alive", {"HODAA~25~001R_U_", "S_Tx" + E}, {"OK", "HODAA||001|x"}},
        {"CR LF and LF read as one blank each", {"HODAA~25~001a\r\nb\nc\r\r\nd" + E}, {"OK", "HODAA||001|a b c\r d"}},
        {"CR LF split across arrivals is still one blank", {"HODAA~25~001a\r", "\nb" + E}, {"OK", "HODAA||001|a b"}},
        {"x~10~y expands, x~~y and x~y stay",
         {"MSG~27~001x~10~y" + S + "MSG~27~001x~~y" + S + "MSG~27~001x~y" + E},
         {"MSG||001|x" + QString(10, u' ') + "y", "MSG||001|x~~y", "MSG||001|x~y"}},
        {"a blank piece and an empty record are skipped", {"CONTINUE" + S + "   " + S + S + E}, {"CONTINUE|||"}},
        {"a line break after a packet end belongs to no record", {"CONTINUE" + E + "\r\n", "CONTINUE" + E},
         {"CONTINUE|||", "CONTINUE|||"}},
        {"short records give empty fields", {"MSG~7~ab" + E}, {"MSG|ab||"}},
        {"OBJ keeps leading blanks, OBJ_NUM and DATA stay as they are",
         {columns("DISP_FLD", "  fld  ", " 7 ", " data  ") + E}, {"OK", "DISP_FLD|  fld| 7 | data  "}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frame(c.arrivals), c.events) << c.what;
}

TEST(RecordFraming, OnlyTheFirstRecordOfAnArrivalCarriesItsByteCount) {
    RecordingFraming f;
    // The literal is split after \xC6 because the C of the next word would be read as one more hex
    // digit. The arrival is 9 + 9 + 4 = 22 bytes; its first record reports them all and its second
    // 0.
    f.arrive(QByteArray("CONTINUE\xC6" "CONTINUE\xC6" "CONT"));
    f.arrive(QByteArray("INUE\xC3"));
    // The held CONT is finished by the second arrival, so that record carries the 5 bytes of INUE
    // and its packet end.
    EXPECT_EQ(f.byteCounts, (QList<qint64>{22, 0, 5}));
}

TEST(RecordFraming, TheHeldPieceAndTheLoopFlagBelongToOneConnection) {
    RecordingFraming f;
    // No separator closes the SHOW text, so it is held with its blank-run codes still unexpanded.
    f.arrive("LOOP" + S + "SHOW~6~flex~16~001cut sh");
    EXPECT_TRUE(f.framing.sw_loop());
    EXPECT_EQ(f.framing.heldPiece(), u"SHOW~6~flex~16~001cut sh");
    f.framing.resetConnection();
    EXPECT_FALSE(f.framing.sw_loop());
    EXPECT_TRUE(f.framing.heldPiece().isEmpty());
    // The next connection's first record is not glued to the old piece.
    f.arrive("CONTINUE" + E);
    EXPECT_EQ(f.events, (QStringList{"LOOP|||", "CONTINUE|||"}));

    // Two framings share nothing.
    RecordingFraming a, b;
    a.arrive("LOOP" + S + "SHOW~6~f");
    b.arrive("CONTINUE" + E);
    EXPECT_EQ(b.events, QStringList{"CONTINUE|||"});
    EXPECT_FALSE(b.framing.sw_loop());
}

TEST(RecordFraming, ALoopEndClosingItsPacketLeavesTheLoopFlagSet) {
    // The last case is the literal word LOOPS closed by a packet end, not LOOP and the separator
    // S. The flag outlives an arrival, hence a new framing for each case.
    const struct {
        QString arrival;
        bool inLoop;
    } cases[] = {
        {"LOOP" + S, true},
        {"LOOP" + S + "LOOP_EOF" + S, false},
        {"LOOP" + S + "LOOP_EOF" + E, true},
        {"LOOP_EOF" + S, false},
        {"LOOPS" + E, true},
    };
    for (const auto& c : cases) {
        RecordingFraming f;
        f.arrive(c.arrival);
        EXPECT_EQ(f.framing.sw_loop(), c.inLoop) << c.arrival.toStdString();
    }
}

TEST(RecordFraming, RecordsStayInOrderWhenAHandlerTakesANestedArrival) {
    RecordFraming framing;
    QStringList order;
    // Raised before the nested arrival, so the handler feeds the extra bytes once and does not do
    // so again for the records that follow.
    bool nested = false;
    framing.setAcknowledge([&] { order << "OK"; });
    framing.setRecordHandler([&](host_record& r, qint64) {
        order << r.OP + r.DATA;
        if (!nested) {
            // The next bytes of the stream, taken while a handler waits in
            // an event loop (a message box, say).
            nested = true;
            framing.arrival(QString("tial" + S + columns("MSG", "", "001", "3") + E), 10);
        }
    });
    framing.arrival(columns("MSG", "", "001", "1") + S + columns("HODAA", "", "001", "2") + S +
                        columns("MSG", "", "001", "par"), 10);
    // The nested bytes finish the par held from the outer arrival, and their records wait behind
    // HODAA, which arrived earlier. The OK comes just before HODAA is handled, not when its bytes
    // came in; MSG gets none.
    EXPECT_EQ(order, (QStringList{"MSG1", "OK", "HODAA2", "MSGpartial", "MSG3"}));
}

TEST(RecordFraming, TheObserverSeesArrivalsKeepAlivesAndRecordsAsTheyCame) {
    struct Log : WireObserver {
        QStringList lines;
        void keepAliveArrived() override { lines << "keep-alive"; }
        void arrivalStarted(qint64 bytes) override { lines << "arrival " + QString::number(bytes); }
        void recordReceived(QStringView piece, const host_record*) override { lines << "|" + piece.toString(); }
    } log;
    RecordingFraming f;
    f.framing.setObserver(&log);
    f.arrive(QByteArray("R_U_S_T"));
    // Here 15 characters, the separator and CONT make the 20 bytes told to arrivalStarted. The
    // adjacent codes ~7~~20~ stay unexpanded in the piece the observer gets.
    f.arrive(QByteArray("MSG~7~~20~a~5~b\xC6" "CONT"));
    f.arrive(QByteArray("INUE\xC3"));
    // A keep-alive alone starts no arrival, and the held CONT is not told until the second arrival
    // completes it, then as one piece.
    EXPECT_EQ(log.lines, (QStringList{"keep-alive", "arrival 20", "|" + host("MSG~7~~20~a~5~b\xC6"), "arrival 5",
                                      "|" + host("CONTINUE\xC3")}));
}
