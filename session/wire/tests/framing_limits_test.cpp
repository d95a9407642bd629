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
        RecordingFraming f;
        Faults faults(f);
        f.arrive(c.record + "\xC6" + "MSG\xC3");
        ASSERT_EQ(faults.seen.size(), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(faults.seen[0].kind, RecordFraming::Fault::RecordTooLong);
            EXPECT_GT(faults.seen[0].length, RecordFraming::kMaxRecordLength);
            EXPECT_EQ(faults.seen[0].op, u"HODAA");
            EXPECT_EQ(f.events, QStringList{"MSG|||"}) << "the refused record is neither acknowledged nor handed on";
        } else {
            ASSERT_EQ(f.records.size(), 2);
            EXPECT_EQ(f.records[0].DATA.size(), RecordFraming::kMaxRecordLength - 33);
        }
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
