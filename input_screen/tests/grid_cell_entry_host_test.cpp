// Values typed into the grid's cells with the host checking them, over
// loopback: a refused value corrected in its cell and sent, a second value
// typed after an accepted one starting anew, the host's value shown in the
// cell the user is typing in, and Delete emptying the cell (and no control
// character of a key reaching the host).

#include "host_screen_test_support.h"

#include <QApplication>

namespace veltra {
namespace {

using testing::FieldDef;

class GridCellEntryHost : public testing::HostScreenTest {
protected:
    kelet* screen = nullptr;

    // The screen W_ORDERS of the program orders: an amount (a number) and
    // a name, both checked by the host, and one record; the script goes on
    // with these lines once the record was entered.
    void open(const QString& rest) {
        FieldDef amount;
        amount.type = QStringLiteral("5");
        FieldDef name;
        const QString script =
            QStringLiteral("timeout 5000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") +
            testing::hostOpensScreen(QStringLiteral("W_ORDERS"), QStringLiteral("orders"), {amount, name},
                                     {{QStringLiteral("10"), QStringLiteral("dan")}}) +
            QStringLiteral("expect BEFORE_ROW|fld_1|1||W_ORDERS|orders|1|zar\n"
                           "expect ACCEPT|fld_1|1|10|W_ORDERS|orders|1|zar\n"
                           "expect ACCEPT|fld_2|2|dan|W_ORDERS|orders|1|zar\n"
                           "expect END_ACCEPT|fld_1|1||W_ORDERS|orders|1|zar\n"
                           "record CONTINUE\nsend\n") +
            rest;
        ASSERT_TRUE(connect(script));
        ASSERT_TRUE(hostDone([&] {
            screen = screenNamed(QStringLiteral("W_ORDERS"));
            return screen && sim.received().size() >= 7;
        })) << sim.report().toStdString();
        // The user's window is the active one.
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    grid::FlexGrid& grid() { return *screen->flex; }
    // The user clicks the cell and works it with the keys.
    void onCell(int col) {
        clickCell(grid(), 1, col);
        ASSERT_EQ(grid().Col(), col);
    }
};

TEST_F(GridCellEntryHost, ARefusedValueIsCorrectedInItsCellAndANewValueStartsAfterAnAcceptedOne) {
    open(QStringLiteral("expect AFTER|fld_1|1|44|W_ORDERS|orders|1|zar\nrecord CONTINUE\nsend\n"
                        "expect AFTER|fld_1|1|43|W_ORDERS|orders|1|zar\nrecord CONTINUE\nsend\n"
                        // While the user corrects a refused value the host
                        // empties the field.
                        "hold\nrecord DISP_FLD|fld_1|1\nsend\nack\n"
                        "expect AFTER|fld_1|1|5|W_ORDERS|orders|1|zar\nrecord CONTINUE\nsend\n"));
    onCell(1);
    const qsizetype before = sim.received().size();

    // "abc" is no number: refused, nothing sent (the host takes the
    // correction as the next record), the text held to be typed over.
    type(grid(), QStringLiteral("abc"));
    key(grid(), Qt::Key_Return);
    ASSERT_TRUE(grid().isEditing());
    EXPECT_EQ(grid().EditText(), "abc");
    EXPECT_EQ(QApplication::focusWidget(), grid().editorWidget())
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    // The correction replaces it and is sent.
    type(grid(), QStringLiteral("44"));
    key(grid(), Qt::Key_Return);
    ASSERT_TRUE(received(before + 1)) << sim.report().toStdString();
    EXPECT_TRUE(sim.failures().isEmpty()) << sim.report().toStdString();
    EXPECT_EQ(grid().TextMatrix(1, 1), "44");

    // After an accepted value the next typing is a new value.
    type(grid(), QStringLiteral("43"));
    key(grid(), Qt::Key_Return);
    ASSERT_TRUE(received(before + 2)) << sim.report().toStdString();
    EXPECT_EQ(grid().TextMatrix(1, 1), "43");

    // Refused again; the host's empty value shows in the open editor, and
    // what the user types then is the value.
    type(grid(), QStringLiteral("xyz"));
    key(grid(), Qt::Key_Return);
    ASSERT_TRUE(hostDone([&] { return grid().isEditing() && grid().EditText() == "xyz"; }));
    sim.proceed();
    ASSERT_TRUE(received(before + 3)) << sim.report().toStdString(); // the OK of DISP_FLD
    ASSERT_TRUE(grid().isEditing());
    EXPECT_EQ(grid().EditText(), "");
    EXPECT_EQ(grid().TextMatrix(1, 1), "");
    type(grid(), QStringLiteral("5"));
    key(grid(), Qt::Key_Return);
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_EQ(grid().TextMatrix(1, 1), "5");
}

TEST_F(GridCellEntryHost, DeleteEmptiesTheCellAndSendsNoControlCharacter) {
    // An empty DATA: a DEL byte there would be no blank.
    open(QStringLiteral("expect AFTER|fld_2|2||W_ORDERS|orders|1|zar\nrecord CONTINUE\nsend\n"
                        "expect AFTER|fld_2|2|xy|W_ORDERS|orders|1|zar\nrecord CONTINUE\nsend\n"
                        "expect AFTER|fld_2|2||W_ORDERS|orders|1|zar\nrecord CONTINUE\nsend\n"));
    onCell(2);
    // On the cell as it came: Delete empties it, Enter sends the empty value.
    key(grid(), Qt::Key_Delete);
    EXPECT_FALSE(grid().isEditing());
    EXPECT_EQ(grid().TextMatrix(1, 2), "");
    key(grid(), Qt::Key_Return);
    ASSERT_TRUE(received(8)) << sim.report().toStdString();

    type(grid(), QStringLiteral("xy"));
    key(grid(), Qt::Key_Return);
    ASSERT_TRUE(received(9)) << sim.report().toStdString();
    key(grid(), Qt::Key_Delete);
    EXPECT_EQ(grid().TextMatrix(1, 2), "");
    key(grid(), Qt::Key_Return);
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    for (const QByteArray& record : sim.received())
        EXPECT_FALSE(record.contains('\x7f')) << record.constData();
}

} // namespace
} // namespace veltra
