// Copying on the screen without the host: a field from the row above (or
// from the row current before, on the first row), a field from the one
// before it, a key copied into a new row that another row holds, and a
// line copied into the current or the last row.

#include "grid_dialogue_test_support.h"

#include "VORIREV.h"
#include "foundation_state.h"
#include "input_screen_state.h"
#include "answered_boxes.h"

#include <gtest/gtest.h>

namespace veltra {
namespace {

using testing::FieldDef;

class CopyTest : public testing::GridDialogueTest {
protected:
    testing::AnsweredBoxes answered;
    QStringList& questions = answered.boxes;
    int& answer = answered.answer;

    void SetUp() override {
        GridDialogueTest::SetUp();
        answered.install();
        answer = msgbox::No;
    }
    // A key field and two plain fields over these records; the last row is
    // the empty row of a new record. Each record's row key is its row.
    void keyedRecords(const QList<QStringList>& data) {
        // A new definition follows the host's clearing of the old one.
        if (screen->state.num_sadot > 0)
            host(QStringLiteral("DRAW_FRM"), QString());
        QList<FieldDef> defs(3);
        defs[0].key = QStringLiteral("כ");
        fields(defs, int(data.size()) + 1);
        for (int r = 1; r <= data.size(); ++r) {
            for (int f = 0; f < 3; ++f)
                flex().setTextMatrix(r, f + 1, data[r - 1][f]);
            flex().setTextMatrix(r, 4, QString::number(r));
        }
        flex().setTextMatrix(int(data.size()) + 1, 4, QString());
    }
    // The current record at row r, field f, as the row's entry left it.
    void at(int r, int f, bool enteredEmpty = false) {
        screen->paging.first_row = 1;
        screen->paging.curr_rec = int16_t(r - 1);
        screen->paging.curr_col_sade = int16_t(f);
        screen->state.sw_new_row = enteredEmpty;
        // The row has been entered: its dialogue with the host is over, and
        // the cell's entry kept its text.
        screen->state.last_row = int16_t(r);
        placeOn(r, f);
        screen->rows.cell_text_at_entry = flex().TextMatrix(r, f);
    }
    QString messageLine() const { return main->Status_Msg_text->text(); }
    QString row(int r) {
        return QStringList{flex().TextMatrix(r, 1), flex().TextMatrix(r, 2), flex().TextMatrix(r, 3)}.join('|');
    }
};

TEST_F(CopyTest, AFieldComesFromTheRowAboveOrOnTheFirstRowFromTheRowCurrentBefore) {
    struct Case {
        const char* what;
        int row;
        bool typedInto;
        bool enteredEmpty;
        const char* expected;
    };
    const Case cases[] = {
        {"a typed first row that was not empty at entry", 1, true, false, "typed"},
        {"an empty new first row", 1, false, true, "before"},
        {"an untouched first row", 1, false, false, "before"},
        {"a later row", 3, false, false, "b2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keyedRecords({{"1", "b1", "c1"}, {"2", "b2", "c2"}});
        if (c.row == 1) {
            for (int f = 1; f <= 3; ++f)
                flex().setTextMatrix(1, f, QString());
            flex().setTextMatrix(1, 2, c.typedInto ? QStringLiteral("typed") : QString());
        }
        screen->rows.arr_last_row_data = QStringList{"", "9", "before", "x"};
        at(c.row, 2, c.enteredEmpty);
        screen->copy_field(false);
        EXPECT_EQ(flex().TextMatrix(c.row, 2), QString::fromUtf8(c.expected));
        EXPECT_TRUE(sent.isEmpty()) << "nothing goes to the host without Enter";
        if (QString::fromUtf8(c.expected) != QLatin1String("typed")) {
            EXPECT_TRUE(flex().isEditing()) << "the copied value is left to be changed";
            EXPECT_EQ(flex().EditText(), QString::fromUtf8(c.expected));
            EXPECT_EQ(screen->rows.cell_text_at_entry, QString::fromUtf8(c.expected));
        }
        flex().FinishEditing(true);
    }
}

TEST_F(CopyTest, ARefusedFieldCopiesNothing) {
    keyedRecords({{"1", "b1", "c1"}, {"2", "b2", "c2"}});
    // The key of an existing record.
    at(2, 1);
    screen->copy_field(false);
    EXPECT_EQ(row(2), "2|b2|c2");
    // A row the host locked.
    at(2, 2);
    screen->state.sw_locked_row = true;
    screen->copy_field(false);
    EXPECT_EQ(row(2), "2|b2|c2");
    EXPECT_FALSE(flex().isEditing());
}

TEST_F(CopyTest, AKeyThatAnotherRowHoldsRemovesTheNewRowAndFocusesTheHoldingRow) {
    // From the row above into the new last row: the holding row is that row.
    keyedRecords({{"1", "b1", "c1"}, {"2", "b2", "c2"}});
    at(3, 1, true);
    screen->copy_field(false);
    EXPECT_EQ(messageLine(), QStringLiteral("קיים כבר מפתח כזה"));
    EXPECT_EQ(flex().Rows(), 4) << "the window keeps its empty row for a new record";
    EXPECT_EQ(row(3), "||");
    EXPECT_EQ(flex().Row(), 2);
    EXPECT_EQ(flex().Col(), 1);

    // A new first row given the key of the row below it: that row moves up.
    keyedRecords({{"", "", ""}, {"7", "b2", "c2"}, {"8", "b3", "c3"}});
    flex().setTextMatrix(1, 4, QString());
    main->Status_Msg_text->clear();
    screen->rows.arr_last_row_data = QStringList{"", "8", "x", "y"};
    at(1, 1, true);
    screen->copy_field(false);
    EXPECT_EQ(messageLine(), QStringLiteral("קיים כבר מפתח כזה"));
    EXPECT_EQ(row(1), "7|b2|c2") << "the new row is gone";
    EXPECT_EQ(row(2), "8|b3|c3");
    EXPECT_EQ(flex().Row(), 2) << "the row that holds the key, one higher now";
}

TEST_F(CopyTest, TheFieldBeforeInTheSameRecordAndForTheFirstFieldTheRecordNumber) {
    keyedRecords({{"1", "b1", "c1"}, {"2", "b2", "c2"}});
    flex().setTextMatrix(2, 0, QStringLiteral("2"));
    at(2, 3);
    screen->copy_field_at_curr_record(false);
    EXPECT_EQ(row(2), "2|b2|b2");
    EXPECT_TRUE(flex().isEditing());
    flex().FinishEditing(true);

    screen->state.sw_new_row = true;
    flex().setTextMatrix(3, 0, QStringLiteral("3"));
    at(3, 1, true);
    screen->copy_field_at_curr_record(false);
    EXPECT_EQ(flex().TextMatrix(3, 1), "3") << "the record-number text of column 0";
    flex().FinishEditing(true);
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(CopyTest, ALineComesFromTheRowAboveTheCurrentOneKeysLeft) {
    InputScreenState& screens = inputScreenState();
    struct Case {
        const char* what;
        const char* kind;
        int current;
        QStringList expected; // rows 1 to 4
        bool announced;
    };
    const Case cases[] = {
        {"PREV on the first row", "PREV", 1, {"1|b1|c1", "2|b2|c2", "3|b3|c3", "||"}, false},
        {"PREV into an empty row", "PREV", 4, {"1|b1|c1", "2|b2|c2", "3|b3|c3", "|b3|c3"}, true},
        {"LAST from a middle row", "LAST", 3, {"1|b1|c1", "2|b2|c2", "3|b3|c3", "|b2|c2"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keyedRecords({{"1", "b1", "c1"}, {"2", "b2", "c2"}, {"3", "b3", "c3"}});
        screens.sw_copy_line = false;
        screen->state.sw_line_copied = false;
        questions.clear();
        sent.clear();
        at(c.current, 2);
        screen->pre_copy_line(QString::fromLatin1(c.kind));
        for (int r = 1; r <= 4; ++r)
            EXPECT_EQ(row(r), c.expected[r - 1]) << r;
        // Announced: the switch waits for the next BEFORE_ROW, or the focus
        // set on the copied row already sent it.
        QStringList copies;
        for (const ClientRecord& r : sentAs(QStringLiteral("BEFORE_ROW")))
            if (mode(r) == QLatin1String("COPY"))
                copies << r.data;
        if (screens.sw_copy_line)
            copies << QString::number(screens.g_copy_line_row);
        EXPECT_EQ(copies, c.announced ? QStringList{"3"} : QStringList{}) << "the row key of the row above";
        EXPECT_EQ(questions.isEmpty(), c.current != 1) << "only a row with data asks: " << questions.join("; ").toStdString();
    }
}

TEST_F(CopyTest, ALineCopyOverDataAsksAndADeclinedOneAnnouncesNothing) {
    InputScreenState& screens = inputScreenState();
    foundationState().sw_rtl = true;
    keyedRecords({{"1", "b1", "c1"}, {"2", "b2", "c2"}});
    at(2, 2);
    answer = msgbox::No;
    screen->pre_copy_line(QStringLiteral("PREV"));
    EXPECT_EQ(questions, QStringList{"1572900|קיימים נתונים בשורה זו האם לדרוס אותם ?"});
    EXPECT_EQ(row(2), "2|b2|c2");
    EXPECT_FALSE(screens.sw_copy_line) << "the next BEFORE_ROW must not carry COPY";
    EXPECT_FALSE(screen->state.sw_line_copied);

    answer = msgbox::Yes;
    screen->state.sw_new_row = true;
    screen->pre_copy_line(QStringLiteral("PREV"));
    EXPECT_EQ(row(2), "2|b1|c1");
    EXPECT_TRUE(screens.sw_copy_line);
    EXPECT_EQ(screens.g_copy_line_row, 1);
    EXPECT_TRUE(screen->state.sw_line_copied);
    EXPECT_TRUE(screen->state.sw_new_row) << "the entered-empty switch is put back";
}

} // namespace
} // namespace veltra
