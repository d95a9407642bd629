// Query by example on an input screen: criteria entry and the way back, the
// checks of each criterion, the WHERE text the host runs, the reply to a
// criteria entry the host started, the last criteria and update mode.

#include "host_dialogue_test_support.h"

#include "VlpTextBox.h"
#include "foundation_state.h"
#include "input_screen_state.h"
#include "session_state.h"
#include "shell_state.h"
#include "station_settings.h"
#include "vb/vb_color.h"
#include "window_registry_state.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace veltra {
namespace {

using testing::columns;
using testing::columnsOf;
using testing::FieldDef;

// A screen that records where the focus was sent, row included.
class CriteriaScreen : public testing::WatchedScreen {
public:
    // Only the object, number, kind and row are kept; the two unnamed arguments are dropped and
    // the base method isn't called. A recorded "tipul_focus 1|||1" therefore reads as object 1 on
    // row 1, with an empty number and kind.
    void tipul_focus(const QString& obj, const QString& num, const QString&, const QString& kind, const QString&,
                     const QString& row) override {
        calls << QStringLiteral("tipul_focus %1|%2|%3|%4").arg(obj, num, kind, row);
    }
    // Recorded instead of run, so a test can count the calls without any link values being filled
    // in.
    void SetFiledDataFromLink() override { calls << QStringLiteral("SetFiledDataFromLink"); }
};

// Answers the statement viewer of update mode once it is up: confirmed or
// declined, and what it showed.
void answerStatementViewer(bool confirm, QString* shown) {
    // Must be called before the command that opens the viewer: the command stays inside the
    // dialog's own event loop, and the zero timer fires there. The lambda writes through the
    // caller's pointer, so that string has to live until the command returns.
    QTimer::singleShot(0, [confirm, shown] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The name is checked too, so that another modal window isn't answered in the viewer's
        // place. A failed assertion leaves only this lambda, not the test that armed it.
        ASSERT_TRUE(window && window->objectName() == QLatin1String("frm_show_sql"));
        *shown = window->findChild<QPlainTextEdit*>()->toPlainText();
        auto* buttons = window->findChild<QDialogButtonBox*>();
        buttons->button(confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
}

// The tests share one course: defineFields() builds the screen, enterCriteria() or a menu command
// opens the criteria rows, cell() fills them, and the outcome is read from `sent`, the message
// line and the screen's state. The first two helpers empty `sent` when they finish, so the counts
// in a test cover its own steps alone.
class CriteriaTest : public testing::KeletTestOf<CriteriaScreen> {
protected:
    // Fields a (text), b (text), n (number), d (date, day first), y (yes/no),
    // all of table t and checked by the host.
    void defineFields(QList<FieldDef> extra = {}) {
        // The order of this list gives the column numbers: a to y take 1 to 5, matching kA to kY,
        // and the first extra field becomes column 6. A field inserted earlier would shift those
        // after it.
        QList<std::pair<QString, FieldDef>> fields;
        // The table name t is what puts "t." before the columns in the expected WHERE texts. Extra
        // fields don't pass through this helper and have to set their own table.
        auto field = [](const char* type, const char* format = "") {
            FieldDef f;
            f.type = QString::fromLatin1(type);
            f.format = QString::fromLatin1(format);
            f.tavla = QStringLiteral("t");
            return f;
        };
        fields << std::pair{QStringLiteral("a"), field("0")} << std::pair{QStringLiteral("b"), field("0")}
               << std::pair{QStringLiteral("n"), field("5")} << std::pair{QStringLiteral("d"), field("7", "DD/MM/YYYY")}
               << std::pair{QStringLiteral("y"), field("501")};
        int i = 0;
        for (const FieldDef& f : extra)
            fields << std::pair{QStringLiteral("x%1").arg(++i), f};
        make(QStringLiteral("BOF"), QStringLiteral("2"));
        for (const auto& [name, f] : fields)
            make(name, f.line());
        make(QStringLiteral("EOF"), QString());
        sent.clear();
    }
    // Grid columns, and also indexes into `sadot`, counted from 1. `arr_sade` counts from 0, so
    // field a is arr_sade[0] while its cell is in column 1.
    static constexpr int kA = 1, kB = 2, kN = 3, kD = 4, kY = 5;

    // False asks for empty criteria; true would bring the last ones back. The CRITERIA record sent
    // on entry is dropped here.
    void enterCriteria() {
        screen->criterion(false);
        sent.clear();
    }
    // Stores the text directly, with no editor opened. Tests of text still being typed use
    // EditCell() and setEditText() instead.
    void cell(int row, int col, const QString& text) { flex().setTextMatrix(row, col, text); }
    // The records' columns as the host reads them.
    QByteArray header(const ClientRecord& r) const { return columns(columnsOf(r), 834, 891); }
    QString data(const ClientRecord& r) const { return r.data; }
    static QByteArray cp(const QString& text) { return codepage::encode(text); }
    // The four fixed widths, 20 + 20 + 8 + 10, make the 58 columns from 834 to 891 that header()
    // cuts out.
    QByteArray fullHeader(const char* key, const char* mode) const {
        return cp(vb::Fixed(screen->state.win_name, 20) + vb::Fixed(screen->state.prog_name, 20) +
                  vb::Fixed(QString::fromLatin1(key), 8) + vb::Fixed(QString::fromLatin1(mode), 10));
    }
    // What the main window's message line shows.
    QString messageLine() const { return main->Status_Msg_text->text(); }
    void clearMessageLine() { main->Status_Msg_text->clear(); }
};

TEST_F(CriteriaTest, EnteringCriteriaTellsTheHostAndMakesTheWindowModalUntilEscape) {
    defineFields();
    records(3);
    // Text in an old row below the first: the later check of Rows() shows that this row is gone,
    // not merely emptied.
    cell(2, kA, QStringLiteral("kept from the rows"));
    shellState().g_kod_peula_win = QStringLiteral("W_ORDERS");
    screen->calls.clear();

    item("f_criteria")->trigger();

    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].op, QStringLiteral("CRITERIA"));
    EXPECT_EQ(columns(columnsOf(sent[0]), 11, 833), testing::blanks(823));
    // Eight letters and 12 blanks fill the 20 columns of the window name, here taken from
    // g_kod_peula_win. The other 38 columns, for program, key and mode, stay blank in this
    // request.
    EXPECT_EQ(header(sent[0]), "W_ORDERS" + testing::blanks(12) + testing::blanks(38));
    EXPECT_EQ(screen->state.sw_show, QStringLiteral("criteria"));
    // One empty criteria row, in the criteria colour.
    EXPECT_EQ(flex().Rows(), 2);
    EXPECT_TRUE(flex().TextMatrix(1, kA).isEmpty());
    const QColor criteriaColour =
        vb::colorFromNumber(foundationState().g_general->convert_constants(QStringLiteral("criteria_color")));
    EXPECT_EQ(flex().CellBackColor(1, kB), criteriaColour);
    // Modal here means the registry switch together with the disabled tab widget. Both have to be
    // undone on the way out, as checked after Escape.
    EXPECT_TRUE(windowRegistryState().sw_modaly_win);
    EXPECT_FALSE(main->tab_win->isEnabled());
    EXPECT_TRUE(screen->calls.contains(QStringLiteral("tipul_focus 1|||1")));

    // Escape runs the original-screen command.
    screen->calls.clear();
    sent.clear();
    item("f_original_screen")->trigger();
    // The user began this entry, so the host isn't waiting for an answer. An entry begun by the
    // host answers ESC to the same command.
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(screen->state.sw_show, QStringLiteral("zar"));
    EXPECT_FALSE(windowRegistryState().sw_modaly_win);
    EXPECT_TRUE(main->tab_win->isEnabled());
    EXPECT_TRUE(screen->flag_force_before_row);
    // Comparing the whole filtered list, not just looking for one entry, proves that the focus is
    // set exactly once on the way back.
    EXPECT_EQ(screen->calls.filter(QStringLiteral("tipul_focus")), QStringList{QStringLiteral("tipul_focus 1|||1")});
}

TEST_F(CriteriaTest, RowsBecomeOneWhereTextForTheQueryAndTheHostsMakeSql) {
    defineFields();
    // Conditions within a row are joined by AND, rows by OR. Row 1, with x in a and 5* in b, gives
    // the first two brackets and row 2 the third. Only the last condition of the text has a blank
    // before its closing bracket.
    const QString joined = QStringLiteral("(t.a= 'x') AND (t.b MATCHES '5*') OR (t.a= 'z' )");
    // Run again before each build, since entering criteria starts over with one empty row. The
    // second row has to be added before its cell is written.
    auto fill = [&] {
        enterCriteria();
        screen->flex_define_num_rows(2);
        cell(1, kA, QStringLiteral("x"));
        cell(1, kB, QStringLiteral("5*"));
        cell(2, kA, QStringLiteral("z"));
    };
    fill();
    item("f_sql_st")->trigger();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].op, QStringLiteral("SHOW"));
    EXPECT_EQ(sent[0].obj, QStringLiteral("OPEN"));
    // The query wraps the joined text in one more pair of brackets, with one blank before and two
    // after. The reply to MAKE_SQL below has none of these.
    EXPECT_EQ(data(sent[0]), QStringLiteral(" (") + joined + QStringLiteral(")  "));
    EXPECT_EQ(header(sent[0]), fullHeader("1", "SHOW"));
    EXPECT_EQ(screen->t_LastCriteria, data(sent[0]));
    EXPECT_EQ(screen->state.sw_show, QStringLiteral("zar"));
    EXPECT_EQ(screen->paging.last_request_kind, QStringLiteral("SHOW"));
    EXPECT_EQ(screen->paging.last_request_fld, QStringLiteral("1"));

    // Update mode's readable text: a line a condition, the joining words
    // between.
    fill();
    screen->make_sql_st(QStringLiteral("idkun_orech"));
    const QString a = screen->arr_sade[0].teur, b = screen->arr_sade[1].teur, crlf = QStringLiteral("\r\n");
    // Fields appear by their `teur` instead of as t.a. Each joining word has a line of its own,
    // padded to eight characters: three letters and five blanks, or two letters and six.
    EXPECT_EQ(inputScreenState().g_last_sql_st, a + "= 'x'" + crlf + "וגם" + QString(5, ' ') + crlf + b +
                                                   " MATCHES '5*'" + crlf + "או" + QString(6, ' ') + crlf + a +
                                                   "= 'z'" + crlf);

    // The host asks for the text itself: it comes unwrapped, without header.
    fill();
    host(QStringLiteral("MAKE_SQL"), QString());
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].op.isEmpty());
    EXPECT_EQ(data(sent[0]), joined);
    EXPECT_TRUE(sent[0].header.isEmpty());
}

TEST_F(CriteriaTest, LinkValuesFillTheCriteriaOnceAndTheQueryCommandElsewhereAsksForMoreRows) {
    defineFields();
    // At 2, criterion() fills in the link values and lowers the state to 1, so the second entry
    // must not fill them again.
    sessionState().g_criteria_state = 2;
    screen->criterion(false);
    EXPECT_EQ(screen->calls.filter(QStringLiteral("SetFiledDataFromLink")).size(), 1);
    EXPECT_EQ(sessionState().g_criteria_state, 1);
    screen->calls.clear();
    screen->criterion(false);
    EXPECT_TRUE(screen->calls.filter(QStringLiteral("SetFiledDataFromLink")).isEmpty());
    // Criteria entry has to be left first: inside it, the query command builds a WHERE text
    // instead of asking for more rows.
    item("f_original_screen")->trigger();

    // Outside criteria entry the same command asks the host for the next
    // block, the focus to follow on the last row before it.
    records(3);
    screen->t_flag_next_show = true;
    sent.clear();
    // Rows() counts row 0 too, so the last row's number is one less: with 4 rows counted, the
    // focus is to go to row 3.
    const int rowsBefore = flex().Rows();
    screen->make_where_st();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].op, QStringLiteral("SHOW"));
    EXPECT_EQ(sent[0].obj, QStringLiteral("NEXT"));
    EXPECT_EQ(screen->paging.last_request_kind, QStringLiteral("FOCUS_FLD"));
    EXPECT_EQ(screen->paging.last_request_fld, QStringLiteral("1"));
    EXPECT_EQ(screen->paging.last_request_row, QString::number(rowsBefore - 1));
}

TEST_F(CriteriaTest, EmptyRowsIgnoredFieldsAndNoCriterionAtAll) {
    FieldDef unchecked;
    // This value keeps the field out of the conditions, whatever is typed in it.
    unchecked.bdika = QStringLiteral("ל");
    unchecked.tavla = QStringLiteral("t");
    defineFields({unchecked});
    enterCriteria();
    item("f_sql_st")->trigger();
    ASSERT_EQ(sent.size(), 1);
    // Without any condition the text is one that holds for every record, and it comes without the
    // extra brackets of a real one.
    EXPECT_EQ(data(sent[0]), QStringLiteral(" 1=1 "));

    enterCriteria();
    screen->flex_define_num_rows(3);
    cell(1, kA, QStringLiteral("p"));
    // Row 2 has text only in the ignored field, so it counts as empty: rows 1 and 3 are joined by
    // a single OR, with no empty bracket between them.
    cell(2, 6, QStringLiteral("not the host's to check"));
    cell(3, kB, QStringLiteral("q"));
    EXPECT_EQ(screen->make_sql_st(QStringLiteral("MAKE_SQL")), QStringLiteral("(t.a= 'p') OR (t.b= 'q' )"));
    // The kept criteria are indexed by grid row and column: row 3 stays at index 3 although row 2
    // gave no condition.
    EXPECT_EQ(screen->arr_last_criteria[3][kB], QStringLiteral("q"));
    EXPECT_TRUE(screen->arr_last_criteria[2][6].isEmpty());
}

// The criteria syntax, each case typed into the cell of its field, checked as
// before a query and built into the host's WHERE text.
TEST_F(CriteriaTest, CriteriaSyntaxChecksAndConditions) {
    defineFields();
    struct Case {
        const char* what;
        int col;
        // Chooses the dialect: "0" gives MATCHES with the star as typed, "1" gives LIKE with the
        // star turned into a percent sign.
        const char* platform;
        const char* typed;
        bool refused;
        const char* cellAfter;
        // Null for a refused criterion, since the text is built and compared only in the legal
        // branch.
        const char* where; // as MAKE_SQL gets it
    };
    // The dialects quote differently. Under "1" a single quote is doubled, so o'brien becomes
    // 'o''brien' and "x') OR (1=1" stays one literal. Under "0" such a value goes between double
    // quotes instead, which leaves no form for a text holding both kinds, hence the refusal.
    // Numbers stand between blanks, without quotes.
    const Case cases[] = {
        {"leading = removed", kA, "0", "=abc", false, "abc", "(t.a= 'abc' )"},
        {"= alone is empty", kA, "0", "=", false, "=", "(t.a IS NULL )"},
        {"!= alone is not empty", kA, "0", "!=", false, "!=", "(t.a IS NOT NULL )"},
        {"=> opens no criterion", kN, "0", "=>5", true, "=>5", nullptr},
        {"== opens no criterion", kA, "0", "==a", true, "==a", nullptr},
        {"first bar splits", kA, "0", "a|b|c", false, "a|b|c", "(t.a = 'a' OR t.a= 'b|c' )"},
        {"range", kA, "0", "a:b", false, "a:b", "(t.a BETWEEN 'a' AND 'b' )"},
        {"text range: the first colon splits", kA, "0", "a:b:c", false, "a:b:c", "(t.a BETWEEN 'a' AND 'b:c' )"},
        {"number range between blanks", kN, "0", "1:9", false, "1:9", "(t.n BETWEEN  1  AND  9  )"},
        {"number range of three refused", kN, "0", "1:5:9", true, "1:5:9", nullptr},
        {"not a number refused", kN, "0", "abc", true, "abc", nullptr},
        {"comparison", kN, "0", "<>5", false, "<>5", "(t.n !=  5  )"},
        {"pattern", kA, "0", "ab*", false, "ab*", "(t.a MATCHES 'ab*' )"},
        {"LIKE dialect trims the column", kA, "1", "ab*", false, "ab*", "( trim(t.a)  LIKE 'ab%' )"},
        {"escaped star is the star", kA, "1", "a\\*", false, "a\\*", "(t.a= 'a*' )"},
        {"yes in a yes/no field", kY, "0", "y", false, "y", "(t.y= 'כ' )"},
        {"no in a yes/no field", kY, "0", "n", false, "n", "(t.y= 'ל' )"},
        {"! then a value is a value", kA, "0", "!x", false, "!x", "(t.a= '!x' )"},
        {"LIKE dialect doubles the quote", kA, "1", "o'brien", false, "o'brien", "(t.a= 'o''brien' )"},
        {"MATCHES dialect uses double quotes", kA, "0", "o'brien", false, "o'brien", "(t.a= \"o'brien\" )"},
        {"both quotes in MATCHES refused", kA, "0", "a\"b'c", true, "a\"b'c", nullptr},
        {"both quotes in LIKE", kA, "1", "a\"b'c", false, "a\"b'c", "(t.a= 'a\"b''c' )"},
        {"typed SQL stays a value", kA, "1", "x') OR (1=1", false, "x') OR (1=1", "(t.a= 'x'') OR (1=1' )"},
        {"= date keeps its value", kD, "0", "=01/02/2026", false, "01/02/2026", "(t.d= '01/02/2026' )"},
    };
    const QColor red(240, 0, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stationSettings().g_platform = QString::fromLatin1(c.platform);
        enterCriteria();
        clearMessageLine();
        // For a case in column 1 the selection goes to column 2, otherwise to column 1. The check
        // of Row() and Col() below then proves that a refusal brings it back to the offending
        // cell.
        flex().Select(1, c.col == kA ? kB : kA); // the user has moved on
        cell(1, c.col, QString::fromUtf8(c.typed));
        // True means refused. The check also rewrites the cell, so "=abc" is already "abc" before
        // make_sql_st() reads it.
        EXPECT_EQ(screen->check_all_val_before_make_where_st(), c.refused);
        EXPECT_EQ(flex().TextMatrix(1, c.col), QString::fromUtf8(c.cellAfter));
        QColor border;
        const bool bordered = flex().cellBorder(1, c.col, &border);
        if (c.refused) {
            EXPECT_TRUE(messageLine().startsWith(QStringLiteral("ערך לא חוקי בשדה"))) << messageLine().toStdString();
            EXPECT_TRUE(bordered);
            EXPECT_EQ(border, red);
            EXPECT_EQ(flex().Row(), 1);
            EXPECT_EQ(flex().Col(), c.col);
        } else {
            EXPECT_TRUE(messageLine().isEmpty()) << messageLine().toStdString();
            EXPECT_EQ(screen->make_sql_st(QStringLiteral("MAKE_SQL")), QString::fromUtf8(c.where));
        }
        // Even a refusal leaves the error key empty: this check reports through the message line
        // and the red border. The cell-exit check is the one that sets the key.
        EXPECT_TRUE(screen->state.curr_err_key.isEmpty());
    }
}

// Leaving a cell: a legal criterion moves on to the next field, with the
// editor's text put right; an illegal one keeps the focus.
TEST_F(CriteriaTest, TheCellExitCheckMovesOnOnlyWhenTheCriterionIsLegal) {
    defineFields();
    enterCriteria();
    flex().Select(1, kA);
    flex().EditCell();
    flex().setEditText(QStringLiteral("=abc"));
    screen->calls.clear();
    // The result is true when the focus must stay, so a legal criterion gives false.
    EXPECT_FALSE(screen->flex_enter_in_criteria(kA, 1, QStringLiteral("=abc"), QStringLiteral("KeyUpEdit")));
    EXPECT_EQ(flex().TextMatrix(1, kA), QStringLiteral("abc"));
    EXPECT_TRUE(screen->state.curr_err_key.isEmpty());
    // Row 1, column 2: on from field a to field b.
    EXPECT_TRUE(screen->calls.contains(QStringLiteral("flex_curr_screen_event set_focus 1 2")))
        << screen->calls.join(QLatin1Char(',')).toStdString();

    screen->calls.clear();
    EXPECT_TRUE(screen->flex_enter_in_criteria(kN, 1, QStringLiteral("five"), QStringLiteral("KeyUp")));
    EXPECT_EQ(screen->state.curr_err_key, QStringLiteral("illegal_value"));
    EXPECT_TRUE(screen->calls.filter(QStringLiteral("flex_curr_screen_event")).isEmpty());
}

// A construct screen's form field takes the same criteria.
TEST_F(CriteriaTest, FormFieldsOfAConstructScreenTakeTheSameCriteria) {
    defineFields();
    // The construct state is set by hand; tipul_rahav() then has to run before the form fields in
    // `sadot` can be used.
    screen->state.sw_constr = QStringLiteral("CONSTR_R");
    screen->state.sw_show = QStringLiteral("rahav");
    screen->tipul_rahav();
    struct Case {
        int field;
        const char* typed;
        bool legal;
        const char* shown;
    } cases[] = {
        {kA, "=abc", true, "abc"},         {kA, "=<5", false, "=<5"},
        {kN, "five", false, "five"},       {kN, ">=5", true, ">=5"},
        {kA, "a\"b'c", false, "a\"b'c"}, {kD, "=01/02/2026", true, "01/02/2026"},
    };
    // The order of the cases matters: ">=5" follows two refused entries, so its empty error key
    // shows that a legal value clears what they left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_LT(c.field, screen->sadot.size());
        ASSERT_NE(screen->sadot[c.field], nullptr);
        screen->sadot[c.field]->setText(QString::fromUtf8(c.typed));
        // True means legal here, the reverse of flex_enter_in_criteria() and
        // check_all_val_before_make_where_st().
        EXPECT_EQ(screen->sadot_enter_in_construct_rahav(QString::fromUtf8(c.typed), int16_t(c.field)), c.legal);
        EXPECT_EQ(screen->sadot[c.field]->Text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(screen->state.curr_err_key.isEmpty(), c.legal);
    }
}

TEST_F(CriteriaTest, TheCellBeingTypedCountsWithItsEditorsText) {
    defineFields();
    enterCriteria();
    flex().Select(1, kN);
    flex().EditCell();
    // The test stores nothing in the cell itself, so the refusal has to come from the editor's
    // text.
    flex().setEditText(QStringLiteral("x5"));
    EXPECT_TRUE(screen->check_all_val_before_make_where_st());
    flex().setEditText(QStringLiteral("15"));
    EXPECT_FALSE(screen->check_all_val_before_make_where_st());
    EXPECT_EQ(screen->make_sql_st(QStringLiteral("MAKE_SQL")), QStringLiteral("(t.n=  15  )"));

    // The query run with the editor still open takes what was typed.
    flex().Select(1, kA);
    flex().EditCell();
    flex().setEditText(QStringLiteral("=abc"));
    item("f_sql_st")->trigger();
    ASSERT_EQ(sent.size(), 1);
    // The 15 typed in field n is still there after the selection moved on, and "=abc" has lost its
    // sign although the test never called the cell-exit check.
    EXPECT_EQ(data(sent[0]), QStringLiteral(" ((t.a= 'abc') AND (t.n=  15  ))  "));
}

TEST_F(CriteriaTest, ARefusedCriterionKeepsTheQueryFromRunning) {
    defineFields();
    enterCriteria();
    cell(1, kA, QStringLiteral("a\"b'c"));
    item("f_sql_st")->trigger();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(screen->state.sw_show, QStringLiteral("criteria"));

    // Asked by the host, the refused text answers as a cancelled entry.
    host(QStringLiteral("MAKE_SQL"), QString());
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(data(sent[0]), QStringLiteral("ESC"));
    // A refusal and a cancelled entry send the same ESC; this switch records that it was a
    // refusal.
    EXPECT_TRUE(screen->where_refused);
}

TEST_F(CriteriaTest, AWhereTextLongerThanTheRecordIsRefusedWhole) {
    defineFields();
    enterCriteria();
    // Forty conditions of about 24 characters, joined by " OR ", make some 1,100 characters, more
    // than the record takes. The text isn't cut to fit, because a shortened condition could be
    // broken or select other records.
    screen->flex_define_num_rows(40);
    for (int r = 1; r <= 40; ++r)
        cell(r, kA, QStringLiteral("value number %1").arg(r));
    item("f_sql_st")->trigger();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(messageLine().startsWith(QStringLiteral("הערך ארוך מדי לשליחה ולא נשלח"))) << messageLine().toStdString();
    // Nothing typed is lost: the criteria stay to be narrowed.
    EXPECT_EQ(screen->state.sw_show, QStringLiteral("criteria"));
    EXPECT_EQ(flex().TextMatrix(40, kA), QStringLiteral("value number 40"));

    host(QStringLiteral("MAKE_SQL"), QString());
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(data(sent[0]), QStringLiteral("ESC"));
}

TEST_F(CriteriaTest, ACriteriaEntryTheHostStartedEndsWithAPlainReply) {
    defineFields();
    struct Case {
        const char* what;
        const char* command;
        const char* reply;
    };
    // The reply of a finished entry is wrapped like a query's text, unlike the bare text that
    // answers MAKE_SQL.
    const Case cases[] = {{"cancelled", "f_original_screen", "ESC"},
                          {"run", "f_sql_st", " ((t.a= 'x' ))  "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        // The first record only announces the criteria entry. The answer follows as the second
        // one, when the user ends the entry with either command.
        host(QStringLiteral("MAKE_SQL_1"), QString());
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].op, QStringLiteral("CRITERIA"));
        cell(1, kA, QStringLiteral("x"));
        item(c.command)->trigger();
        ASSERT_EQ(sent.size(), 2);
        const ClientRecord& reply = sent[1];
        // No operation or object is filled in, whereas the same f_sql_st command sends a SHOW
        // record when the user began the entry.
        EXPECT_EQ(columns(columnsOf(reply), 1, 33), testing::blanks(33));
        EXPECT_EQ(data(reply), QString::fromLatin1(c.reply));
        EXPECT_EQ(header(reply), testing::blanks(58));
        EXPECT_FALSE(shellState().sw_back_to_original_screen);
        EXPECT_EQ(screen->state.sw_show, QStringLiteral("zar"));
    }
}

TEST_F(CriteriaTest, TheLastCriteriaShownAgainOrRunAgain) {
    defineFields();
    // Never built: nothing to show, and nothing breaks.
    screen->criterion(true);
    EXPECT_TRUE(flex().TextMatrix(1, kA).isEmpty());

    enterCriteria();
    screen->flex_define_num_rows(2);
    // The blanks around the x are there to show that the criterion is kept trimmed: it comes back
    // as "x".
    cell(1, kA, QStringLiteral("  x "));
    cell(2, kB, QStringLiteral("y"));
    item("f_sql_st")->trigger();
    ASSERT_EQ(sent.size(), 1);
    // Holds the conditions of both rows. Showing the criteria again in a single row and then
    // leaving them must not change the text that showLastCriteria() runs.
    const QString where = data(sent[0]);

    // Criteria entry starts with one row: the kept second row has no place.
    sent.clear();
    screen->criterion(true);
    EXPECT_EQ(flex().Rows(), 2);
    EXPECT_EQ(flex().TextMatrix(1, kA), QStringLiteral("x"));
    EXPECT_TRUE(flex().TextMatrix(1, kB).isEmpty());
    item("f_original_screen")->trigger();

    sent.clear();
    screen->showLastCriteria();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].op, QStringLiteral("SHOW"));
    EXPECT_EQ(sent[0].obj, QStringLiteral("OPEN"));
    EXPECT_EQ(data(sent[0]), where);
    EXPECT_EQ(header(sent[0]), fullHeader("1", "SHOW"));
    EXPECT_TRUE(screen->t_flag_next_show);
}

TEST_F(CriteriaTest, UpdateModeSendsTheCriteriaOnlyWhenConfirmed) {
    defineFields();
    // Declined comes first, so the confirmed pass also proves that a declined update leaves the
    // screen ready for a new criteria entry.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "declined");
        enterCriteria();
        cell(1, kA, QStringLiteral("x"));
        // Enabled by hand, so that the trigger takes effect whatever state the menu left the
        // command in.
        item("f_idkun_orech")->setEnabled(true);
        item("f_idkun_orech")->trigger();
        EXPECT_EQ(screen->state.sw_show, QStringLiteral("IDKUN"));
        // The WHERE text is built and stored on entering update mode, but goes to the host only
        // after the statement viewer is confirmed.
        EXPECT_EQ(screen->state.where_idkun, QStringLiteral(" ((t.a= 'x' ))  "));
        // The first field that may take a new value has the focus.
        EXPECT_EQ(screen->paging.curr_col_sade, kA);
        EXPECT_TRUE(inputScreenState().g_last_sql_st.contains(QStringLiteral("= 'x'\r\n")));
        EXPECT_TRUE(sent.isEmpty());

        // The viewer's plain text ends its lines with a bare newline and the kept text with CR LF,
        // so the two are split and compared as lists of lines.
        QString shown;
        answerStatementViewer(confirm, &shown);
        item("f_after_idkun_orech")->setEnabled(true);
        item("f_after_idkun_orech")->trigger();
        // The viewer shows the readable conditions, one a line.
        EXPECT_EQ(shown.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                  inputScreenState().g_last_sql_st.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
        EXPECT_EQ(screen->state.sw_show, QStringLiteral("zar"));
        if (!confirm) {
            EXPECT_TRUE(sent.isEmpty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].op, QStringLiteral("IDKUN"));
        EXPECT_EQ(data(sent[0]), QStringLiteral(" ((t.a= 'x' ))  "));
        // The key is 1, as for a query, but the mode columns stay blank.
        EXPECT_EQ(header(sent[0]), fullHeader("1", ""));
        EXPECT_EQ(sessionState().g_continue_op, QStringLiteral("IDKUN"));
    }
}

TEST_F(CriteriaTest, UpdateModeWithNoChangeableFieldIsCancelled) {
    // Every field a key or closed to update mode.
    FieldDef key, closed;
    // One field is barred by being a key, the other by its `idkun` value, so both reasons are
    // covered. defineFields() isn't used because it would add fields that can be changed.
    key.key = QStringLiteral("כ");
    closed.idkun = QStringLiteral("ל");
    make(QStringLiteral("BOF"), QStringLiteral("2"));
    make(QStringLiteral("k"), key.line());
    make(QStringLiteral("c"), closed.line());
    make(QStringLiteral("EOF"), QString());
    enterCriteria();
    screen->calls.clear();
    item("f_idkun_orech")->setEnabled(true);
    item("f_idkun_orech")->trigger();
    // The refusal comes in a message box, and the criteria entry is undone with it: nothing is
    // sent, the window is no longer modal and the focus is set once, on row 1.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("אין שדות שניתן לבצע עליהם עדכון אורך \r\n עדכון האורך מבוטל...."));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(screen->state.sw_show, QStringLiteral("zar"));
    EXPECT_FALSE(windowRegistryState().sw_modaly_win);
    EXPECT_EQ(screen->calls.filter(QStringLiteral("tipul_focus")), QStringList{QStringLiteral("tipul_focus 1|||1")});
}

} // namespace
} // namespace veltra
