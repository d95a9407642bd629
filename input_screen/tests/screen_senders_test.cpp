// What the screen tells the host: the header that names the screen and
// the row, the row-entry sequence with its values in the host's form, the
// field exit, the data and update-mode requests, the function keys, the
// action-code window, the End key's confirmation, the more-rows request,
// and the refusal of a value longer than a record holds.

#include "host_dialogue_test_support.h"

#include "input_screen_state.h"
#include "shell_state.h"
#include "station_settings.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace veltra {
namespace {

using testing::blanks;
using testing::columns;
using testing::columnsOf;
using testing::FieldDef;

// Reads the records in `sent` by column. Columns count from 1 and both ends are included:
// operation and field in 1 to 33, data from 34, window name 834 to 853, program 854 to 873, then
// row key and mode. The data area is therefore 834 - 34 = 800 columns wide.
class ScreenSenders : public testing::HostDialogueTest {
protected:
    // Eight columns, blank padded on the right.
    QByteArray rowKeyOf(int record) const { return columns(columnsOf(sent[record]), 874, 881); }
    // Ten columns, blank padded; the view's name unless the request puts its own word or blanks
    // there.
    QByteArray modeOf(int record) const { return columns(columnsOf(sent[record]), 882, 891); }
};

TEST_F(ScreenSenders, TheHeaderNamesTheWindowTheProgramTheRowAndTheMode) {
    threeFields();
    // Padded to the 20 columns the program name fills in the header.
    screen->state.prog_name = QStringLiteral("prg_orders").leftJustified(20);
    screen->send_op(QStringLiteral("COPY"));
    ASSERT_EQ(sent.size(), 1);
    const QByteArray record = columnsOf(sent[0]);
    EXPECT_EQ(columns(record, 1, 33), "COPY" + blanks(29));
    EXPECT_EQ(columns(record, 834, 853), "W_ORDERS" + blanks(12));
    EXPECT_EQ(columns(record, 854, 873), "prg_orders" + blanks(10));
    EXPECT_EQ(columns(record, 882, 891), "zar" + blanks(7));
}

TEST_F(ScreenSenders, TheRowKeyComesFromTheRowsKeyCellOrTheNextNumber) {
    threeFields(3);
    // The key cell stands in the column after the three fields, 3 + 1 = 4.
    const int keyColumn = 4;
    // Makes the next number 1, which the first case expects for a blank key cell.
    screen->paging.num_row_key = 0;
    // `given` is the key handed in and `key` the one expected back. `rows` counts the caption row,
    // so 4 is three records and 2 a single one. In the form a key already given wins over the
    // cell: given 1 with 17 in the cell stays 1, while a blank one becomes 17.
    const struct {
        const char* show;
        const char* keyCell; // of the current row
        const char* given;
        int rows;
        const char* key;
    } cases[] = {
        {"zar", "", "        ", 4, "1       "},          // blank key cell: num_row_key + 1
        {"zar", "17", "        ", 4, "17      "},
        {"criteria", "", "1", 4, "1       "},
        {"rahav", "", "1", 4, "1       "},              // send_op's start value stays in the form
        {"rahav", "17", "1", 4, "1       "},
        {"rahav", "17", "        ", 4, "17      "},
        {"rahav", "", "        ", 4, "        "},        // more than one record: as given
        {"rahav", "", "        ", 2, "1       "},        // the form's only record
        {"IDKUN", "123456789", "        ", 4, "12345678"}, // cut to 8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.show) + " key cell " + c.keyCell + " given '" + c.given + "'");
        // Set anew for each case, since the case with a single record shrinks the grid; row 1
        // exists in all of them.
        flex().setRows(c.rows);
        flex().setRow(1);
        screen->paging.first_row = 1;
        screen->paging.curr_rec = 0;
        screen->state.sw_show = QString::fromLatin1(c.show);
        cell(1, keyColumn, QString::fromLatin1(c.keyCell));
        // Both are passed in and changed in place: the key may keep its given value, the mode
        // starts empty and is filled.
        QString key = QString::fromLatin1(c.given), mode;
        screen->get_details_to_send(key, mode);
        // The key comes back padded or cut to exactly 8 characters.
        EXPECT_EQ(key, QString::fromLatin1(c.key));
        EXPECT_EQ(mode, QString::fromLatin1(c.show).leftJustified(10));
    }
}

TEST_F(ScreenSenders, ConfirmingTheWindowInTheFormSendsRowKeyOne) {
    threeFields(3);
    screen->state.sw_show = QStringLiteral("rahav");
    // A key that must not be sent: in the form the start value 1 stands, as in the table of cases
    // above.
    cell(1, 4, QStringLiteral("42"));
    screen->send_op(QStringLiteral("ISHUR_WIN"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].op, "ISHUR_WIN");
    EXPECT_EQ(rowKeyOf(0), "1" + blanks(7));
    EXPECT_EQ(modeOf(0), "rahav" + blanks(5));
}

TEST_F(ScreenSenders, ABlankRowIsEnteredWithOneBeforeRowOfModeEmpty) {
    threeFields();
    int16_t field = 2;
    screen->send_before_row(field, true);
    // The whole list is compared, so a blank row sends no ACCEPT and no END_ACCEPT.
    EXPECT_EQ(sentOps(), QStringList{"BEFORE_ROW|fld_2|2"});
    EXPECT_EQ(modeOf(0), "EMPTY" + blanks(5));
    EXPECT_TRUE(sent[0].data.isEmpty());
    EXPECT_TRUE(screen->state.sw_new_row);
    EXPECT_TRUE(sessionState().sw_before_row_sent);
}

TEST_F(ScreenSenders, AnExistingRowIsAcceptedFieldByFieldInTheHostsForm) {
    // A date the host wants month first, a field the host does not check, a
    // reversed text field and a number with its percent sign.
    QList<FieldDef> fields(4);
    // Format and type decide how each value is rewritten on its way out; the cells keep what the
    // user sees.
    fields[0].type = QStringLiteral("7");
    fields[0].format = QStringLiteral("MM/DD/YYYY");
    fields[1].bdika = QStringLiteral("ל");
    fields[2].type = QStringLiteral("555");
    fields[3].type = QStringLiteral("5");
    define(fields);
    records(2);
    // Drops whatever the set-up sent, so that the indexes below count from the row's entry.
    sent.clear();
    flex().setRow(1);
    // Day first on the screen. 25 cannot be a month, so the expected 12/25/2024 shows that the
    // parts were really swapped.
    cell(1, 1, QStringLiteral("25/12/2024"));
    cell(1, 2, QStringLiteral("not sent"));
    cell(1, 3, QStringLiteral("abc"));
    cell(1, 4, QStringLiteral("12.5%"));

    // The row is entered on field 3. BEFORE_ROW and END_ACCEPT name that field, while the ACCEPTs
    // run over the fields from the first, leaving out field 2.
    int16_t field = 3;
    screen->send_before_row(field, false);
    EXPECT_EQ(sentOps(), (QStringList{"BEFORE_ROW|fld_3|3", "ACCEPT|fld_1|1", "ACCEPT|fld_3|3", "ACCEPT|fld_4|4",
                                      "END_ACCEPT|fld_3|3"}));
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(sent.size(), 5);
    EXPECT_EQ(sent[1].data, "12/25/2024") << "month first";
    EXPECT_EQ(sent[2].data, "cba");
    EXPECT_EQ(sent[3].data, "12.5");
    for (int i = 0; i < sent.size(); ++i)
        EXPECT_EQ(modeOf(i), "zar" + blanks(7)) << i;
    EXPECT_FALSE(screen->state.sw_new_row);
}

TEST_F(ScreenSenders, TheValuesPassThroughTheConversionToTheHostsForm) {
    // A screen whose conversion marks what it was given: ACCEPT carries the
    // converted value, and a reversed field is reversed after it.
    struct Converting : testing::DialogueScreen {
        // Puts the field's type before the value, so the result shows both that the conversion ran
        // and at which point.
        void convert_to_4gl_data(QString& value, const sade_details& field) override {
            value = field.type + QLatin1Char(':') + value;
        }
    };
    auto* converting = openScreen<Converting>(record);
    QList<FieldDef> fields(2);
    fields[0].type = QStringLiteral("266");
    fields[1].type = QStringLiteral("555");
    // The helpers and the fixture go on with the newly opened screen.
    screen = converting;
    define(fields);
    records(2);
    sent.clear();
    flex().setRow(1);
    cell(1, 1, QStringLiteral("08:30"));
    cell(1, 2, QStringLiteral("ab"));
    int16_t field = 1;
    converting->send_before_row(field, false);
    ASSERT_EQ(sent.size(), 4);
    EXPECT_EQ(sent[1].data, "266:08:30");
    // The order is visible here: "ab" becomes "555:ab" and is then reversed to "ba:555". Reversing
    // first would have given "555:ba".
    EXPECT_EQ(sent[2].data, "ba:555");
}

TEST_F(ScreenSenders, UpdateModeCopiedLinesAndANewRecordShapeTheRowEntry) {
    threeFields();
    flex().setRow(1);
    int16_t field = 2;

    // In update mode even an existing row is only announced; its values are not sent for checking.
    screen->state.sw_show = QStringLiteral("IDKUN");
    screen->send_before_row(field, false);
    EXPECT_EQ(sentOps(), QStringList{"BEFORE_ROW|fld_2|2"});

    sent.clear();
    screen->state.sw_show = QStringLiteral("zar");
    // The number of the copied row travels as the data of BEFORE_ROW, and that record alone has
    // the mode COPY.
    inputScreenState().sw_copy_line = true;
    inputScreenState().g_copy_line_row = 7;
    screen->state.sw_new_rec_first_fld = true;
    screen->send_before_row(field, false);
    // BEFORE_ROW, three ACCEPTs and END_ACCEPT.
    ASSERT_EQ(sent.size(), 5);
    EXPECT_EQ(sent[0].data, "7");
    EXPECT_EQ(modeOf(0), "COPY" + blanks(6));
    EXPECT_EQ(modeOf(1), "zar" + blanks(7)) << "the mode returns after the copy";
    EXPECT_EQ(sentOps().last(), "END_ACCEPT|fld_1|1") << "a new record ends on field 1";
    // Both switches serve one row entry. Left on, they would make the next row a copy or end it on
    // field 1.
    EXPECT_FALSE(inputScreenState().sw_copy_line);
    EXPECT_FALSE(screen->state.sw_new_rec_first_fld);
}

TEST_F(ScreenSenders, LeavingAFieldSendsAfterUnlessTheHostDoesNotCheckIt) {
    QList<FieldDef> fields(3);
    fields[1].bdika = QStringLiteral("ל");
    fields[2].type = QStringLiteral("555");
    define(fields);
    records(2);
    sent.clear();
    flex().setRow(1);

    // Field 3 is a reversed text, so "xyz" leaves as "zyx".
    screen->send_after_field(3, QStringLiteral("xyz"));
    ASSERT_EQ(sentOps(), QStringList{"AFTER|fld_3|3"});
    EXPECT_EQ(sent[0].data, "zyx");
    EXPECT_EQ(modeOf(0), "zar" + blanks(7));

    sent.clear();
    screen->calls.clear();
    screen->send_after_field(2, QStringLiteral("v"));
    EXPECT_TRUE(sent.isEmpty());
    // With no record sent there is no answer to wait for, so in the form the screen itself moves
    // the focus on to the next field.
    screen->state.sw_show = QStringLiteral("rahav");
    screen->handed.clear();
    screen->send_after_field(2, QStringLiteral("v"));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(screen->handed.filter(QStringLiteral("tipul_focus")), QStringList{"tipul_focus NEXT_FLD|2|||"});
}

TEST_F(ScreenSenders, AValueLongerThanARecordHoldsIsRefusedWholeAndTold) {
    threeFields();
    flex().setRow(1);
    // Counted from what is already there, so the check is for exactly one new error.
    const QStringList before = errorRecords();
    // One character more than the 800 columns of the data area.
    screen->send_after_field(1, QString(801, QLatin1Char('x')));
    // Nothing goes out, not even the first 800 characters: the host must not take a cut value for
    // the whole one.
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(errorRecords().size(), before.size() + 1) << errorRecords().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errorRecords().last().contains(QStringLiteral("801"))) << errorRecords().last().toStdString();
    EXPECT_FALSE(main->Status_Msg_text->text().isEmpty()) << "the user is told";

    // 800 characters still go.
    screen->send_after_field(1, QString(800, QLatin1Char('x')));
    // The refused value was not kept back to be sent later with this one.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].data.size(), 800);
}

TEST_F(ScreenSenders, CriteriaAndUpdateModeRequests) {
    threeFields();
    flex().setRow(1);
    // The station's setting reaches the screen as sw_auto_size_after_show, checked below.
    stationSettings().g_optimal_column_width_when_back_from_display = QStringLiteral("1");
    screen->send_show_or_idkun(QStringLiteral("criteria"), QStringLiteral("(a = 1)"));
    ASSERT_EQ(sentOps(), QStringList{"SHOW|OPEN|"});
    EXPECT_EQ(sent[0].data, "(a = 1)");
    // The word SHOW stands in the mode columns in place of the view's name.
    EXPECT_EQ(modeOf(0), "SHOW" + blanks(6));
    EXPECT_EQ(screen->t_LastCriteria, "(a = 1)");
    EXPECT_TRUE(screen->t_flag_next_show);
    EXPECT_EQ(screen->state.sw_auto_size_after_show, 1);
    EXPECT_EQ(screen->paging.last_request_kind, "SHOW");

    sent.clear();
    // The condition for update mode comes from the screen's state, and the one passed in is not
    // used.
    screen->state.where_idkun = QStringLiteral("(b > 2)");
    screen->send_show_or_idkun(QStringLiteral("IDKUN"), QStringLiteral("ignored"));
    ASSERT_EQ(sentOps(), QStringList{"IDKUN||"});
    EXPECT_EQ(sent[0].data, "(b > 2)");
    EXPECT_EQ(modeOf(0), blanks(10)) << "the keyed header has no mode";
    // Remembered in the session together with the window, for the continuation.
    EXPECT_EQ(sessionState().g_continue_op, "IDKUN");
    EXPECT_EQ(sessionState().g_continue_win, "W_ORDERS");

    sent.clear();
    // The SHOW request above left it true, so without this the last check would pass by itself.
    screen->t_flag_next_show = false;
    screen->send_show_or_idkun(QStringLiteral("MAKE_SHOW"), QString());
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(screen->t_flag_next_show);
}

TEST_F(ScreenSenders, FunctionKeysAndTheActionCodeWindow) {
    threeFields();
    flex().setRow(1);
    // The current column gives the field the records name: column 2 is fld_2.
    flex().setCol(2);
    screen->send_action(83);
    screen->send_action(81);
    screen->send_action(70);
    // Three calls but two records: one of the codes sends nothing.
    EXPECT_EQ(sentOps(), (QStringList{"ACTION|fld_2|2", "QUERY|fld_2|2"}));

    sent.clear();
    shellState().g_kod_peula_win = QStringLiteral("KOD_WIN").leftJustified(20);
    // With the focus on the grid and not on a form field, the record names no field and has index
    // 0.
    flex().setFocus();
    screen->open_win_kod_peula();
    ASSERT_EQ(sentOps(), QStringList{"KOD_PEULA||0"});
    const QByteArray record = columnsOf(sent[0]);
    // 58 columns read at once: the window's name, then program, row key and mode, all blank.
    EXPECT_EQ(columns(record, 834, 891), "KOD_WIN" + blanks(51));
}

TEST_F(ScreenSenders, TheActionCodeWindowNamesTheFormFieldThatHasTheFocus) {
    threeFields();
    auto* field = new QLineEdit(screen);
    // The field is found by its object name and its Index property, so 3 here becomes fld_3. The
    // screen owns the widget as its parent.
    field->setObjectName(QStringLiteral("sadot"));
    field->setProperty("Index", 3);
    field->show();
    field->setFocus();
    // Fatal if the focus has not arrived, since the grid's case would then be tested instead.
    ASSERT_EQ(screen->GetActiveControlName(), "sadot");
    screen->open_win_kod_peula();
    EXPECT_EQ(sentOps(), QStringList{"KOD_PEULA|fld_3|3"});
}

TEST_F(ScreenSenders, TheEndKeyConfirmsABlankRowAtOnceAndOtherRowsAfterTheirEnd) {
    threeFields(3);
    flex().setRow(1);
    screen->paging.max_rows = 100;
    // The confirm switch of the window is yes.
    screen->tipul_end();
    // A blank row has nothing to end, so the confirmation goes out directly and sof_shura is not
    // called.
    EXPECT_EQ(sentOps(), QStringList{"ISHUR_WIN||"});
    EXPECT_TRUE(screen->handed.filter(QStringLiteral("sof_shura")).isEmpty());

    sent.clear();
    // One filled cell makes the row count as data. The confirmation is then only stored as the
    // continuation, and the row is ended first.
    cell(1, 1, QStringLiteral("data"));
    screen->tipul_end();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(sessionState().g_continue_op, "ISHUR_WIN");
    EXPECT_EQ(screen->handed.filter(QStringLiteral("sof_shura")), QStringList{"sof_shura "});

    // Without the switch the row only ends.
    update_globals_for_continue(QString(), QString(), QString(), QString(), QString(), QString());
    screen->handed.clear();
    // Turns the confirm switch off. The cell is emptied again, so the row is as blank as in the
    // first part and the switch alone makes the difference.
    windowRegistryState().arr_window[0].sw_ishur_win = QStringLiteral("ל");
    cell(1, 1, QString());
    screen->tipul_end();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(sessionState().g_continue_op.isEmpty());
    // The whole list is compared: ending the row is the only thing handed on.
    EXPECT_EQ(screen->handed, (QStringList{"sof_shura "}));
}

TEST_F(ScreenSenders, TheMoreRowsRequestNamesThePageAndTheField) {
    threeFields(6);
    // Four different values, so that a swap of any two of them in the record would show.
    screen->paging.curr_rec = 4;
    screen->paging.first_row = 1;
    screen->paging.curr_col_sade = 2;
    screen->send_more_rows_request(true, QStringLiteral("30"));
    screen->send_more_rows_request(false, QStringLiteral("30"));
    ASSERT_EQ(sentOps(), (QStringList{"SHOW|NEXT|", "SHOW|NEXT|"}));
    const QByteArray data = columns(columnsOf(sent[0]), 34, 73);
    // Four numbers of 10 columns each: the one passed in, the current record, the first row and
    // the current field.
    EXPECT_EQ(data, "30" + blanks(8) + "4" + blanks(9) + "1" + blanks(9) + "2" + blanks(9));
    // Without the switch the same "30" is left out, and its place holds ten zero bytes, not
    // blanks.
    EXPECT_EQ(columns(columnsOf(sent[1]), 34, 43), QByteArray(10, '\0'));
    EXPECT_EQ(columns(columnsOf(sent[1]), 44, 73), "4" + blanks(9) + "1" + blanks(9) + "2" + blanks(9));
    // For this request the row key columns carry a count, 6, and not the key of the current row.
    EXPECT_EQ(rowKeyOf(0), "6" + blanks(7)) << "the records held";
    EXPECT_EQ(modeOf(0), blanks(10));
}

} // namespace
} // namespace veltra
