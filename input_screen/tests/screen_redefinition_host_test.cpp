// A screen that is open and working, defined anew by the host over loopback:
// DRAW_FRM drops the old fields; the new definition and its records show
// and open their first row as they do in a new window.

#include "host_screen_test_support.h"

namespace veltra {
namespace {

using testing::FieldDef;

class ScreenRedefinitionHost : public testing::HostScreenTest {
protected:
    // A number and a name the host checks.
    static QList<FieldDef> orderFields() {
        FieldDef number;
        number.type = QStringLiteral("5");
        return {number, FieldDef{}};
    }
    // The row dialogue of record 1 of W1: its entry and the fields the host
    // checks, then the host's CONTINUE.
    static QString rowOne(const QString& number, const QString& name) {
        return QStringLiteral("expect BEFORE_ROW|fld_1|1||W1|P1|1|zar\n"
                              "expect ACCEPT|fld_1|1|%1|W1|P1|1|zar\n"
                              "expect ACCEPT|fld_2|2|%2|W1|P1|1|zar\n"
                              "expect END_ACCEPT|fld_1|1||W1|P1|1|zar\n"
                              "record CONTINUE\nsend\n")
            .arg(number, name);
    }
    // The host opens W1 with one record and answers its row dialogue.
    static QString openedScreen() {
        return QStringLiteral("timeout 5000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") +
               testing::hostOpensScreen(QStringLiteral("W1"), QStringLiteral("P1"), orderFields(), {{"7", "dan"}}) +
               rowOne(QStringLiteral("7"), QStringLiteral("dan"));
    }
    std::string boxTexts() const {
        QStringList texts;
        for (const msgbox::Request& box : boxes)
            texts << box.title + QStringLiteral(": ") + box.text;
        return texts.join(QStringLiteral("; ")).toStdString();
    }
};

TEST_F(ScreenRedefinitionHost, TheNewDefinitionShowsItsRecordsAndOpensTheFirst) {
    QString redefinition = QStringLiteral("record DRAW_FRM\nrecord MAKE_FLD|BOF||2\n");
    const QList<FieldDef> fields = orderFields();
    for (int n = 0; n < fields.size(); ++n)
        redefinition += QStringLiteral("record MAKE_FLD|fld_%1||%2\n").arg(n + 1).arg(fields[n].line());
    redefinition += QStringLiteral("record MAKE_FLD|EOF\nrecord MAKE_SHOW\nsend\nack\nexpect *\n");
    const QString blanks = QStringLiteral("\\s").repeated(18);
    const QStringList records[] = {{"31", "ruth"}, {"41", "eli"}};
    for (const QStringList& record : records)
        redefinition += QStringLiteral("record SHOW||1|%1%2\nrecord SHOW||2|%1%3\nrecord SHOW|EOL\n")
                            .arg(blanks, record[0], record[1]);
    redefinition += QStringLiteral("record SHOW|EOB||%1\nrecord CONTINUE\nsend\n").arg(QStringLiteral("\\s").repeated(30));
    ASSERT_TRUE(connect(openedScreen() + redefinition + rowOne(QStringLiteral("31"), QStringLiteral("ruth"))));

    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    kelet* screen = screenNamed(QStringLiteral("W1"));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts();
    grid::FlexGrid& grid = *screen->flex;
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("31"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("ruth"));
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("41"));
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("eli"));
    EXPECT_EQ(grid.Row(), 1);
}

TEST_F(ScreenRedefinitionHost, ARowEndedBeforeTheNewDefinitionWalksNoDroppedField) {
    // The host answers the command's record, and its message after that
    // comes once the command is done.
    ASSERT_TRUE(connect(openedScreen() +
                        QStringLiteral("record DRAW_FRM\nrecord CONTINUE\nsend\nack\n"
                                       "expect UPDATE|*|*|*|*|*|*|*|*\nrecord CONTINUE\nsend\n") +
                        testing::nothingMoreThenAnAcknowledgedMessage(QStringLiteral("after the update"))));
    ASSERT_TRUE(hostDone([&] { return sim.received().size() >= 8; })) << sim.report().toStdString();
    kelet* screen = screenNamed(QStringLiteral("W1"));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->flex->Cols(), 1);

    // The user's update command on the screen that has no fields yet.
    QAction* update = item("f_update");
    ASSERT_TRUE(update->isEnabled());
    update->trigger();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts();
}

} // namespace
} // namespace veltra
