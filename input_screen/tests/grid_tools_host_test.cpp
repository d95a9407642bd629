// The grid tools against the stand-in host over loopback: a line copy is
// announced by the next row's BEFORE_ROW in mode COPY only when it happened,
// a field copied with Enter in the form view goes out as its AFTER, and the
// row's dialogue after a sort is the dialogue of the record now there; a
// column the user locked is passed over on the host's moves and takes no
// typing, in the grid and in the form view.

#include "host_screen_test_support.h"

#include "VORIREV.h"
#include "VlpTextBox.h"
#include "inner_parts.h"
#include "answered_boxes.h"

#include "input_screen_state.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>

namespace veltra {
namespace {

using testing::FieldDef;

class GridToolsHost : public testing::HostScreenTest {
protected:
    testing::AnsweredBoxes answered;
    int& answer = answered.answer;
    void SetUp() override {
        HostScreenTest::SetUp();
        answered.install();
        answer = msgbox::No;
    }
    // A number and a name.
    static QList<FieldDef> fields() {
        FieldDef number;
        number.type = QStringLiteral("5");
        return {number, FieldDef{}};
    }
    // The host checks the row the client enters: its key, values and mode.
    // The field the row is entered by: the first, or the one clicked.
    static QString rowDialogue(const QString& key, const QString& number, const QString& name,
                               const QString& beforeRowData = QString(), const QString& mode = "zar",
                               const QString& field = "1") {
        return QStringLiteral("expect BEFORE_ROW|fld_%6|%6|%4|W_TOOLS|P_TOOLS|%1|%5\n"
                              "expect ACCEPT|fld_1|1|%2|W_TOOLS|P_TOOLS|%1|zar\n"
                              "expect ACCEPT|fld_2|2|%3|W_TOOLS|P_TOOLS|%1|zar\n"
                              "expect END_ACCEPT|fld_%6|%6||W_TOOLS|P_TOOLS|%1|zar\n"
                              "record CONTINUE\nsend\n")
            .arg(key, number, name, beforeRowData, mode, field);
    }
    static QString opens(const QString& then, const QString& style = "zar  ") {
        QString s = testing::hostOpensScreen(QStringLiteral("W_TOOLS"), QStringLiteral("P_TOOLS"), fields(),
                                             {{"1", "dan"}, {"2", "dana"}, {"3", "avi"}});
        s.replace(QStringLiteral("     zar  0"), QStringLiteral("     ") + style + QStringLiteral("0"));
        return QStringLiteral("timeout 8000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") + s + then;
    }
    kelet* screen = nullptr;
    bool opened(qsizetype records) {
        return hostDone([&] {
            screen = screenNamed(QStringLiteral("W_TOOLS"));
            return screen && sim.received().size() >= records;
        });
    }
    // The number, the locked name and the city; Enter in the number, the
    // host's moves over the name to the city, then a click on the name and
    // a key typed there.
    void passOverTheLockedName(const QString& name) {
        FieldDef number;
        number.type = QStringLiteral("5");
        const QString shown = testing::hostOpensScreen(QStringLiteral("W_TOOLS"), QStringLiteral("P_TOOLS"),
                                                        {number, FieldDef{}, FieldDef{}}, {{"1", name, "tel aviv"}});
        const QString row = QStringLiteral("expect BEFORE_ROW|fld_1|1||W_TOOLS|P_TOOLS|1|zar\n"
                                           "expect ACCEPT|fld_1|1|1|W_TOOLS|P_TOOLS|1|zar\n"
                                           "expect ACCEPT|fld_2|2|%1|W_TOOLS|P_TOOLS|1|zar\n"
                                           "expect ACCEPT|fld_3|3|tel aviv|W_TOOLS|P_TOOLS|1|zar\n"
                                           "expect END_ACCEPT|fld_1|1||W_TOOLS|P_TOOLS|1|zar\n"
                                           "record CONTINUE\nsend\n")
                                .arg(name);
        // Enter in the number: the host moves on to the locked name, which the
        // client gives back as it stands, with no key of the user's (a value as
        // accepted at once, an empty field as Enter there gives it); the host's
        // next move goes on to the city.
        const QString moves = QStringLiteral("expect AFTER|fld_1|1|1|W_TOOLS|P_TOOLS|1|zar\n"
                                             "record FOCUS_FLD|NEXT_FLD|1\nrecord CONTINUE\nsend\nack\n"
                                             "expect AFTER|fld_2|2|%1|W_TOOLS|P_TOOLS|1|zar\n"
                                             "record FOCUS_FLD|NEXT_FLD|2\nrecord CONTINUE\nsend\nack\n"
                                             // The click back on the name gives it again.
                                             "expect AFTER|fld_2|2|%1|W_TOOLS|P_TOOLS|1|zar\n"
                                             "record CONTINUE\nsend\n")
                                  .arg(name);
        ASSERT_TRUE(connect(QStringLiteral("timeout 8000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") + shown +
                            row + moves))
            << sim.report().toStdString();
        ASSERT_TRUE(opened(8)) << sim.report().toStdString();
        grid::FlexGrid& grid = *screen->flex;
        inputScreenState().g_mouse_col = 2;
        screen->locked_col();
        ASSERT_EQ(grid.Col(), 1);

        key(grid, Qt::Key_Return);
        ASSERT_TRUE(hostDone([&] { return sim.received().size() >= 12 && grid.Col() == 3; }))
            << sim.report().toStdString() << " column " << grid.Col();

        clickCell(grid, 1, 2);
        ASSERT_TRUE(received(13)) << sim.report().toStdString();
        ASSERT_EQ(grid.Col(), 2);
        type(grid, QStringLiteral("7"));
        EXPECT_FALSE(grid.isEditing());
        EXPECT_EQ(grid.TextMatrix(1, 2), name);
        EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    }
};

TEST_F(GridToolsHost, ALineCopyIsAnnouncedOnlyWhenItHappened) {
    ASSERT_TRUE(connect(opens(rowDialogue("1", "1", "dan") +
                              // Row 2 entered; its line copy declined.
                              rowDialogue("2", "2", "dana", "", "zar", "2") +
                              // Row 3 entered: a plain BEFORE_ROW.
                              rowDialogue("3", "3", "avi", "", "zar", "2") +
                              // Row 3 takes row 2's line; row 1 entered next
                              // carries COPY and row 2's key.
                              rowDialogue("1", "1", "dan", "2", "COPY", "2"))))
        << sim.report().toStdString();
    ASSERT_TRUE(opened(7)) << sim.report().toStdString();
    grid::FlexGrid& grid = *screen->flex;

    clickCell(grid, 2, 2);
    ASSERT_TRUE(received(11)) << sim.report().toStdString();
    answer = msgbox::No;
    screen->pre_copy_line(QStringLiteral("PREV"));
    EXPECT_EQ(answered.boxes, QStringList{"36|קיימים נתונים בשורה זו האם לדרוס אותם ?"});
    EXPECT_EQ(grid.TextMatrix(2, 2), "dana");

    clickCell(grid, 3, 2);
    ASSERT_TRUE(received(15)) << sim.report().toStdString();
    answer = msgbox::Yes;
    screen->pre_copy_line(QStringLiteral("PREV"));
    EXPECT_EQ(grid.TextMatrix(3, 1), "2");
    EXPECT_EQ(grid.TextMatrix(3, 2), "dana");

    clickCell(grid, 1, 2);
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
}

TEST_F(GridToolsHost, AFieldCopiedWithEnterInTheFormViewGoesOutAsItsAfter) {
    // The form view's records carry its mode.
    auto inForm = [](QString dialogue) { return dialogue.replace(QStringLiteral("|zar\n"), QStringLiteral("|rahav\n")); };
    // The second record's row key is not checked here: the form view's
    // header is the row dialogue's own matter.
    ASSERT_TRUE(connect(opens(inForm(rowDialogue("*", "2", "dana")) +
                                  QStringLiteral("expect AFTER|fld_2|2|dan|W_TOOLS|P_TOOLS|*|rahav\n"
                                                 "record CONTINUE\nsend\n"),
                              QStringLiteral("rahav"))))
        << sim.report().toStdString();
    ASSERT_TRUE(opened(3)) << sim.report().toStdString();
    ASSERT_EQ(screen->state.sw_show, QStringLiteral("rahav"));
    // The second record shown, its name field current.
    screen->navigation_NextRec();
    ASSERT_TRUE(received(7)) << sim.report().toStdString();
    screen->paging.curr_col_sade = 2;
    VORIREV::loaded()->f_copy_field_Click();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_EQ(screen->sadot[2]->Text(), "dan");
}

TEST_F(GridToolsHost, AfterASortTheCurrentRowsDialogueIsThatOfTheRecordNowThere) {
    ASSERT_TRUE(connect(opens(rowDialogue("1", "1", "dan") +
                              // Sorted by the number, descending: row 1 now holds record 3.
                              rowDialogue("3", "3", "avi"))))
        << sim.report().toStdString();
    ASSERT_TRUE(opened(7)) << sim.report().toStdString();
    // What the main window's Descending command calls.
    screen->sort_asc_desc(QStringLiteral("descend"));
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    grid::FlexGrid& grid = *screen->flex;
    EXPECT_EQ((QStringList{grid.TextMatrix(1, 2), grid.TextMatrix(2, 2), grid.TextMatrix(3, 2)}),
              (QStringList{"avi", "dana", "dan"}));
}

TEST_F(GridToolsHost, InTheFormViewALockedFieldTakesNoTypingUntilItIsUnlocked) {
    auto inForm = [](QString dialogue) { return dialogue.replace(QStringLiteral("|zar\n"), QStringLiteral("|rahav\n")); };
    // Clicked, the locked name enters the record; the keys typed into it
    // afterwards send nothing and change nothing.
    ASSERT_TRUE(connect(opens(inForm(rowDialogue("*", "1", "dan", "", "zar", "2")) + QStringLiteral("hold\n") +
                                  testing::nothingMoreThenAnAcknowledgedMessage(),
                              QStringLiteral("rahav"))))
        << sim.report().toStdString();
    ASSERT_TRUE(opened(3)) << sim.report().toStdString();
    ASSERT_EQ(screen->state.sw_show, QStringLiteral("rahav"));
    inputScreenState().g_mouse_col = 2;
    screen->locked_col();
    QLineEdit* name = screen->sadot[2]->txt;
    QTest::mouseClick(name, Qt::LeftButton);
    ASSERT_TRUE(received(7)) << sim.report().toStdString();
    ASSERT_EQ(QApplication::focusWidget(), name);
    const QString shown = name->text();
    ASSERT_EQ(shown.size(), 3);
    // (Home and End move between records in the form view.)
    name->setCursorPosition(3);
    QTest::keyClicks(name, QStringLiteral("7"));
    testing::pressKey(name, Qt::Key_Backspace);
    name->setCursorPosition(0);
    testing::pressKey(name, Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->sadot[2]->Text(), shown);

    // Unlocked, the same field takes the key (and sends nothing until Enter).
    screen->cancel_locked_col();
    name->setCursorPosition(3);
    QTest::keyClicks(name, QStringLiteral("7"));
    EXPECT_EQ(screen->sadot[2]->Text(), shown + QStringLiteral("7"));
    // Anything the keys sent would come before the acknowledgement of the
    // host's next message.
    sim.proceed();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
}

TEST_F(GridToolsHost, ALockedColumnIsPassedOverAndTakesNoTyping) { passOverTheLockedName(QStringLiteral("dan")); }

TEST_F(GridToolsHost, AnEmptyLockedColumnIsPassedOverAsEnterThere) { passOverTheLockedName(QString()); }

} // namespace
} // namespace veltra
