// A row the host has saved lets the user move on, over loopback: row 1's
// description changed and entered, Down refused while the row is unsaved,
// the host then accepts the row (UPDATE "כ"), and Down enters row 2 with
// its own row dialogue under its own key, whether the host saved the row
// at the user's End or of its own accord.

#include "host_screen_test_support.h"

namespace veltra {
namespace {

using testing::FieldDef;

class SavedRowMovesHost : public testing::HostScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    kelet* screen = nullptr;

    // W_ORDERS of no host program (its rows are guarded): a code, a description the host sees
    // on entry (BEFORE) and an amount; two records.
    static QString opened() {
        FieldDef code, teur, amount;
        code.type = QStringLiteral("5");
        teur.bdika_bef = QStringLiteral("כ");
        amount.type = QStringLiteral("5");
        return QStringLiteral("timeout 8000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") +
               testing::hostOpensScreen(QStringLiteral("W_ORDERS"), QString(), {code, teur, amount},
                                        {{QStringLiteral("1"), QStringLiteral("hello"), QStringLiteral("10")},
                                         {QStringLiteral("2"), QStringLiteral("world"), QStringLiteral("20")}},
                                        {QStringLiteral("code"), QStringLiteral("teur"), QStringLiteral("amount")});
    }
    static QString rowDialogue(int row, const QString& code, const QString& teur, const QString& amount,
                               const QString& field, int number) {
        return QStringLiteral("expect BEFORE_ROW|%5|%6||W_ORDERS||%1|zar\n"
                              "expect ACCEPT|code|1|%2|W_ORDERS||%1|zar\n"
                              "expect ACCEPT|teur|2|%3|W_ORDERS||%1|zar\n"
                              "expect ACCEPT|amount|3|%4|W_ORDERS||%1|zar\n"
                              "expect END_ACCEPT|%5|%6||W_ORDERS||%1|zar\n"
                              "record CONTINUE\nsend\n")
            .arg(row)
            .arg(code, teur, amount, field)
            .arg(number);
    }
    grid::FlexGrid& grid() { return *screen->flex; }
};

// true: the user's End ends the row; false: the host saves it unasked.
TEST_P(SavedRowMovesHost, DownAfterTheHostSavedTheRowEntersTheNextRow) {
    const bool atEnd = GetParam();
    QString script = opened() + rowDialogue(1, "1", "hello", "10", "code", 1) +
                     // The description entered, changed, and accepted.
                     "expect BEFORE|teur|2|hello|W_ORDERS||1|zar\nrecord CONTINUE\nsend\n"
                     "expect AFTER|teur|2|changed|W_ORDERS||1|zar\nrecord CONTINUE\nsend\n"
                     // Down refused: the focus back on the field.
                     "expect BEFORE|teur|2|changed|W_ORDERS||1|zar\nrecord CONTINUE\nsend\n";
    if (atEnd)
        script += "expect AFTER|teur|2|changed|W_ORDERS||1|zar\n"
                  "record FOCUS_FLD|NEXT_FLD|2\nrecord CONTINUE\nsend\nack\n"
                  "expect UPDATE||||W_ORDERS||1\n"
                  "record UPDATE|כ\nrecord CONTINUE\nsend\nack\n";
    else
        // The host saves the row once the refused Down is done.
        script += "hold\nrecord UPDATE|כ\nsend\nack\n";
    script += rowDialogue(2, "2", "world", "20", "teur", 2);
    ASSERT_TRUE(connect(script)) << sim.report().toStdString();
    ASSERT_TRUE(openedScreen(QStringLiteral("W_ORDERS"), 8, screen));

    clickCell(grid(), 1, 2);
    ASSERT_TRUE(received(9)) << sim.report().toStdString();
    type(grid(), QStringLiteral("changed"));
    key(grid(), Qt::Key_Return);
    ASSERT_TRUE(received(10)) << sim.report().toStdString();

    // The row is not saved: Down brings the focus back to its field.
    key(grid(), Qt::Key_Down);
    ASSERT_TRUE(received(11)) << sim.report().toStdString();
    EXPECT_EQ(grid().Row(), 1);

    if (atEnd)
        key(grid(), Qt::Key_End);
    else
        sim.proceed();
    ASSERT_TRUE(received(atEnd ? 15 : 12)) << sim.report().toStdString();
    const qsizetype saved = sim.received().size();
    key(grid(), Qt::Key_Down);
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_EQ(sim.received().size(), saved + 5) << sim.report().toStdString();
    EXPECT_EQ(grid().Row(), 2);
    EXPECT_EQ(grid().TextMatrix(1, 2), "changed") << "row 1 keeps what the host saved";
    EXPECT_EQ(grid().TextMatrix(2, 2), "world");
}

INSTANTIATE_TEST_SUITE_P(SavedAtEndOrUnasked, SavedRowMovesHost, ::testing::Bool());

} // namespace
} // namespace veltra
