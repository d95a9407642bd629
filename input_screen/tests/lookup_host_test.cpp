// A field's lookup and set-up asked of the host, over loopback: a field
// without them says so and sends nothing; F8 on the grid's city code sends
// FIND with the current column's field and the row's key.

#include "host_screen_test_support.h"

#include "foundation_state.h"

namespace veltra {
namespace {

using testing::FieldDef;

// Plays a scripted host: open() brings the orders grid up over a real connection, and the test
// then adds its own exchange to the end of that script.
class LookupHost : public testing::HostScreenTest {
protected:
    kelet* screen = nullptr;

    void open(const QString& rest) {
        FieldDef number;
        number.type = QStringLiteral("5");
        FieldDef name;
        FieldDef city;
        // Only the third field gets a lookup mark; the second keeps its defaults, so a lookup
        // asked for on column 2 has to be refused.
        city.iturit = QStringLiteral("כ");
        // The script is ordered: the single row's values 7, dan and 02 must come back as one
        // ACCEPT each, before CONTINUE and whatever rest adds.
        const QString script =
            QStringLiteral("timeout 5000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") +
            testing::hostOpensScreen(QStringLiteral("W_ORDERS"), QStringLiteral("orders"), {number, name, city},
                                     {{QStringLiteral("7"), QStringLiteral("dan"), QStringLiteral("02")}},
                                     {QStringLiteral("mispar"), QStringLiteral("shem"), QStringLiteral("kod_ir")}) +
            QStringLiteral("expect BEFORE_ROW|mispar|1||W_ORDERS|orders|1|zar\n"
                           "expect ACCEPT|mispar|1|7|W_ORDERS|orders|1|zar\n"
                           "expect ACCEPT|shem|2|dan|W_ORDERS|orders|1|zar\n"
                           "expect ACCEPT|kod_ir|3|02|W_ORDERS|orders|1|zar\n"
                           "expect END_ACCEPT|mispar|1||W_ORDERS|orders|1|zar\n"
                           "record CONTINUE\nsend\n") +
            rest;
        ASSERT_TRUE(connect(script));
        // Waits for the opening records as well as the window, so a count taken afterwards isn't
        // raised by late ones.
        ASSERT_TRUE(hostDone([&] {
            screen = screenNamed(QStringLiteral("W_ORDERS"));
            return screen && sim.received().size() >= 8;
        })) << sim.report().toStdString();
        // Qt gives keyboard focus only within an active window, which the later F8 depends on.
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
};

TEST_F(LookupHost, AFieldWithoutALookupSaysSoAndF8OnTheCityCodeAsksTheHost) {
    open(QStringLiteral("expect FIND|kod_ir|3||W_ORDERS|orders|1|zar\nrecord CONTINUE\nsend\n"));
    const qsizetype before = sim.received().size();

    // Column 2 is passed explicitly, so the refusals don't depend on the current cell.
    screen->Iturit(QStringLiteral("FIND"), 2);
    EXPECT_EQ(foundationState().g_hodaa_text, QStringLiteral(" אין איתורית לשדה זה"));
    screen->Iturit(QStringLiteral("HAKAMA"), 2);
    EXPECT_EQ(foundationState().g_hodaa_text, QStringLiteral(" אין הקמה לשדה זה "));

    clickCell(*screen->flex, 1, 3);
    ASSERT_EQ(screen->flex->Col(), 3);
    key(*screen->flex, Qt::Key_F8);
    EXPECT_TRUE(sim.waitForFinished(5000)) << sim.report().toStdString();
    // Exactly one more record: the two refusals and the click added none, leaving only FIND for
    // column 3.
    EXPECT_EQ(sim.received().size(), before + 1) << "nothing went to the host before the F8's request";
}

} // namespace
} // namespace veltra
