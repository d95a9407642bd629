// A hostile or broken host against the framing: a small record whose codes
// would expand past any real record is refused without being built, and a
// record that never ends breaks the connection instead of being held.

#include "wire_test_support.h"

#include <gtest/gtest.h>

using namespace veltra;
using namespace veltra::wire;
using namespace veltra::wire::testing;

namespace {

struct Faults {
    QList<RecordFraming::Fault> seen;
    explicit Faults(RecordingFraming& f) {
        f.framing.setFaultHandler([this](const RecordFraming::Fault& fault) { seen << fault; });
    }
};

} // namespace

TEST(FramingLimits, ARecordExpandingPastTheLimitIsRefusedAndTheNextOneHandled) {
    // Eight bytes "A~65535~" stand for 65,535 characters.
    QByteArray hostile = "HODAA     ";
    for (int i = 0; i < 4; ++i)
        hostile += "A~65535~";
    const struct {
        QByteArray record;
        bool refused;
    } cases[] = {
        {hostile, true},
        {"HODAA     " + QByteArray(RecordFraming::kMaxRecordLength - 10, 'x'), false},    // exactly the limit
        {"HODAA     " + QByteArray(RecordFraming::kMaxRecordLength - 9, 'x'), true},     // one past it
        {"HODAA     " + QByteArray(RecordFraming::kMaxRecordLength - 20, 'x') + "~11~", true}, // by one code
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record.left(40).toStdString());
        RecordingFraming f;
        Faults faults(f);
        f.arrive(c.record + "\xC6" + "MSG\xC3");
        ASSERT_EQ(faults.seen.size(), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(faults.seen[0].kind, RecordFraming::Fault::RecordTooLong);
            EXPECT_GT(faults.seen[0].length, RecordFraming::kMaxRecordLength);
            EXPECT_EQ(faults.seen[0].op, u"HODAA");
            // Refused, yet its operation is one the host waits for the OK of.
            EXPECT_EQ(f.events, (QStringList{"OK", "MSG|||"})) << "acknowledged, and not handed on";
        } else {
            ASSERT_EQ(f.records.size(), 2);
            EXPECT_EQ(f.records[0].DATA.size(), RecordFraming::kMaxRecordLength - 33);
        }
    }
}

TEST(FramingLimits, ARefusedRecordIsAcknowledgedExactlyWhenItsOperationIs) {
    const QByteArray tooLong = QByteArray(RecordFraming::kMaxRecordLength, 'x');
    const struct {
        QByteArray op;
        const char16_t* named;
        bool acknowledged;
    } cases[] = {
        {"HODAA     ", u"HODAA", true},        // blanks written out
        {"DISP_FLD~2~", u"DISP_FLD", true},    // and as a code
        {"HODAA~25~", u"HODAA", true},         // by a code running on into the object's columns
        {"TIMER~6~001", u"TIMER", true},
        {"CONTINUE  ", u"CONTINUE", false},
        {"MSG       ", u"MSG", false},
        {"SHOW      ", u"SHOW", false},        // a loop's rows are acknowledged at its end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op.toStdString());
        RecordingFraming f;
        Faults faults(f);
        f.arrive(c.op + tooLong + "\xC6" + "MSG\xC3");
        ASSERT_EQ(faults.seen.size(), 1);
        EXPECT_EQ(faults.seen[0].op, QString::fromUtf16(c.named));
        EXPECT_EQ(f.events, (c.acknowledged ? QStringList{"OK", "MSG|||"} : QStringList{"MSG|||"}));
    }
}

TEST(FramingLimits, APieceHeldPastTheLimitBreaksTheConnectionUntilItIsReset) {
    RecordingFraming f;
    Faults faults(f);
    f.arrive(QByteArray("MSG\xC6") + "SHOW      " + QByteArray(RecordFraming::kMaxHeldPiece / 2, 'y'));
    EXPECT_TRUE(faults.seen.isEmpty());
    f.arrive(QByteArray(RecordFraming::kMaxHeldPiece / 2 + 1, 'y'));
    ASSERT_EQ(faults.seen.size(), 1);
    EXPECT_EQ(faults.seen[0].kind, RecordFraming::Fault::HeldPieceTooLong);
    EXPECT_TRUE(f.framing.heldPiece().isEmpty());
    EXPECT_EQ(f.events, QStringList{"MSG|||"});
    // Nothing more is read from the broken connection, until a new one.
    f.arrive(QByteArray("\xC3MSG\xC3"));
    EXPECT_EQ(f.events.size(), 1);
    f.framing.resetConnection();
    f.arrive(QByteArray("MSG\xC3"));
    EXPECT_EQ(f.events.size(), 2);
}
