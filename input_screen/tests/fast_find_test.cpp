// Fast find against the stand-in web service on loopback: the two searches
// a field's template makes (by key or by description, with their row
// limits), the list's size and place, the choice with Enter, the delay,
// the switching off when the service fails; and the filling of the
// templates' tagged blocks.

#include "form_field_test_support.h"

#include "FastFindModule.h"
#include "VORIREV.h"
#include "control_place.h"
#include "frm_tikshoret.h"
#include "keyboard/keyboard_layout.h"
#include "loaded_forms.h"
#include "mdl_arr_window.h"
#include "window_registry_state.h"
#include "main_commands.h"
#include "ws_sim_process.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>

namespace veltra {
namespace {

using testing::FieldDef;

// The demo database's city codes of concern 1, company 1.
const QString kCities = QStringLiteral("select kod, FixTeur(teur) as teur, eteur From kod_ir "
                                       "Where conc = '<U>CONC</U>' AND hevra = '<U>HEVRA</U>'");
// The same statement with both U tags filled from the session values that SetUp puts in, conc 1
// and hevra 1. The expected statements are this text with the search condition added at its end.
const QString kCitiesFilled = QStringLiteral("select kod, FixTeur(teur) as teur, eteur From kod_ir "
                                             "Where conc = '1' AND hevra = '1'");

// Sets up a four-field form whose first field has the cities template, and a list connected to a
// service process of its own. A test calls DisplayFastFind or types into the field, then compares
// two sides: the statements the service received and the rows the list shows. Failures are read
// from the message line, the message boxes and the fast find log. Table entries such as
// arr_sade[0] count from 0, while field(1), focus(1) and DisplayFastFind(1, ...) count from 1, and
// both mean the first field.
class FastFind : public testing::FormFieldTest {
protected:
    // googletest makes a new fixture object for each test, so a test that stops the service does
    // not disturb the next one.
    ws_sim::WsSimProcess service;

    void SetUp() override {
        // The base class comes first: the session, screen and main window used below are its
        // members.
        FormFieldTest::SetUp();
        // A fatal failure here leaves SetUp, and googletest then skips the test body, so no test
        // runs against a service that did not start.
        ASSERT_TRUE(service.start({ws_sim::WsSimProcess::demoSql(),
                                   veltra::testing::sourceDir() + "/input_screen/tests/fast_find_fixture.sql"}))
            << service.error().toStdString();
        // These three fill the CONC, HEVRA and SHANA tags of the templates. Changing one changes
        // the expected statements too.
        session->conc = QStringLiteral("1");
        session->hevra = QStringLiteral("1");
        session->shana = QStringLiteral("2026");
        StationSettings& station = stationSettings();
        station.sw_find_with_ws = true;
        station.g_find_by = QStringLiteral("key");
        station.g_num_records_to_get_from_iturit = QStringLiteral("30");
        // With no delay a typed key searches at once, so the tests can look at the list straight
        // after typing. The delay test sets its own value.
        station.g_mili_seconds_to_wait_before_display_fast_find = QStringLiteral("0");
        foundationState().sw_status_bar_visible = true;
        // The four fields get the names fld_1 to fld_4. The form has to exist before arr_sade[0]
        // can take its template.
        form({FieldDef(), FieldDef(), FieldDef(), FieldDef()});
        screen->real_fast_find = true;
        screen->arr_sade[0].fast_find_sql = kCities;
        QString url = service.url();
        screen->ListWs->SetWsUrl(url);
        QString dbase = QStringLiteral("veltra"), user = QStringLiteral("demo"), pwd = QStringLiteral("demo123");
        ASSERT_TRUE(screen->ListWs->SetConnect(dbase, user, pwd));
        // Taking the statements also empties the service's record. Whatever connecting sent is
        // dropped here, so a test's first take holds its own searches only.
        service.takeStatements();
    }

    // The main window's message line as it reads.
    QString messageLine() const { return main->Status_Msg_text->text(); }
    // The rows as the user reads them: code, two blanks, description. A marker row such as "No
    // Data Found ..." counts as a line too.
    QStringList lines() const {
        QStringList out;
        for (int i = 0; i < screen->ListWs->listData()->count(); ++i)
            out << screen->ListWs->listData()->item(i)->text();
        return out;
    }
    // The log's lines end in CR LF, and skipping empty parts keeps the last line end from counting
    // as a line. The first line is the column header, so one logged failure gives two lines.
    QStringList logLines() const {
        return fileText(foundationState().g_fast_find_log_path).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

// Each search sends two statements: codes or descriptions that begin with the typed text, then
// those that hold it elsewhere. The NOT LIKE in the second keeps a row from appearing twice, and
// rows of the first come first: typing 1 lists 10 before 01.
TEST_F(FastFind, TheKeyOrTheDescriptionIsSearchedWithTheirRowLimits) {
    const QString sql = kCitiesFilled;
    const struct {
        const char* label;
        // The station's setting, which the keyboard can override: with "key" set and a Hebrew
        // layout active, the description is searched.
        const char* findBy;
        uint32_t layout;
        // In the key searches this picks the description shown beside the code, Hebrew when true
        // and English when false.
        bool rtl;
        // The limit N holds for each of the two statements. Key and English description use ROWNUM
        // <= N, the Hebrew description ROWNUM < N, so a limit of 3 lists three codes but only two
        // descriptions.
        const char* limit;
        // Blanks around the text are dropped before the search (" 1 " looks for 1), and a quote is
        // doubled inside the literal.
        QString typed;
        // Compared whole and in order, down to the two blanks before kod, so a change in the built
        // text shows up here even when the rows stay the same.
        QStringList statements;
        // The rows of both statements, one after the other. With "%" the second statement excludes
        // all that the first one matches, so the rows come from the first alone.
        QStringList lines;
    } cases[] = {
        {"key, English keyboard", "key", keyboard::kEnglishLayout, true, "30", QStringLiteral("0"),
         {sql + " AND  kod LIKE '0%' AND ROWNUM <= 30 ORDER BY  kod",
          sql + " AND  kod LIKE '%0%' AND  kod NOT LIKE '0%' AND ROWNUM <= 30 ORDER BY  kod"},
         {"01  ירושלים", "02  תל אביב", "03  חיפה", "04  באר שבע", "05  אילת", "06  נצרת", "07  טבריה", "08  עכו",
          "09  רחובות", "10  מודיעין"}},
        {"key, left to right: the English description", "key", keyboard::kEnglishLayout, false, "30",
         QStringLiteral(" 1 "),
         {sql + " AND  kod LIKE '1%' AND ROWNUM <= 30 ORDER BY  kod",
          sql + " AND  kod LIKE '%1%' AND  kod NOT LIKE '1%' AND ROWNUM <= 30 ORDER BY  kod"},
         {"10  Modiin", "01  Jerusalem"}},
        {"key with a Hebrew keyboard searches the description", "key", keyboard::kHebrewLayout, true, "30",
         QStringLiteral("ח"),
         {sql + " AND Teur LIKE 'ח%' AND ROWNUM < 30 ORDER BY teur",
          sql + " AND Teur LIKE '%ח%' AND Teur NOT LIKE 'ח%' AND ROWNUM < 30 ORDER BY teur"},
         {"03  חיפה", "09  רחובות"}},
        {"English description", "eteur", keyboard::kEnglishLayout, true, "30", QStringLiteral("ei"),
         {sql + " AND ETeur LIKE 'ei%' AND ROWNUM <= 30 ORDER BY eteur",
          sql + " AND ETeur LIKE '%ei%' AND ETeur NOT LIKE 'ei%' AND ROWNUM <= 30 ORDER BY eteur"},
         {"05  Eilat"}},
        {"a quote is searched as a quote", "teur", keyboard::kEnglishLayout, true, "30", QStringLiteral("a'b"),
         {sql + " AND Teur LIKE 'a''b%' AND ROWNUM < 30 ORDER BY teur",
          sql + " AND Teur LIKE '%a''b%' AND Teur NOT LIKE 'a''b%' AND ROWNUM < 30 ORDER BY teur"},
         {"No Data Found ..."}},
        {"key: at most N rows a search", "key", keyboard::kEnglishLayout, true, "3", QStringLiteral("%"),
         {sql + " AND  kod LIKE '%%' AND ROWNUM <= 3 ORDER BY  kod",
          sql + " AND  kod LIKE '%%%' AND  kod NOT LIKE '%%' AND ROWNUM <= 3 ORDER BY  kod"},
         {"01  ירושלים", "02  תל אביב", "03  חיפה"}},
        {"description: at most N - 1 rows a search", "teur", keyboard::kEnglishLayout, true, "3", QStringLiteral("%"),
         {sql + " AND Teur LIKE '%%' AND ROWNUM < 3 ORDER BY teur",
          sql + " AND Teur LIKE '%%%' AND Teur NOT LIKE '%%' AND ROWNUM < 3 ORDER BY teur"},
         {"05  אילת", "04  באר שבע"}},
    };
    for (const auto& c : cases) {
        stationSettings().g_find_by = QString::fromLatin1(c.findBy);
        stationSettings().g_num_records_to_get_from_iturit = QString::fromLatin1(c.limit);
        foundationState().sw_rtl = c.rtl;
        keyboard::activateLayout(c.layout);
        // After the field number and the typed text come the field's left, top, height and width
        // in twips.
        screen->DisplayFastFind(1, c.typed, 1000, 100, 300, 1500);
        EXPECT_EQ(service.takeStatements(), c.statements) << c.label;
        EXPECT_EQ(lines(), c.lines) << c.label;
        // The list is shown even when nothing was found, since the marker row then stands in it.
        EXPECT_TRUE(screen->ListWs->isVisible()) << c.label;
        EXPECT_EQ(screen->fast_find_sade, 1);
    }
    // A search that finds nothing is no error: the "a'b" case must leave neither a log line nor an
    // error record.
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(errorRecords().isEmpty()) << errorRecords().join("\n").toStdString();
}

// A date field sends one statement with >= in place of the two LIKE searches.
TEST_F(FastFind, ADateFieldSearchesFromATypedYearAndNothingForAWord) {
    screen->arr_sade[0].type = QStringLiteral("7");
    screen->DisplayFastFind(1, QStringLiteral("1"), 1000, 100, 300, 1500);
    EXPECT_EQ(service.takeStatements(), QStringList{kCitiesFilled + " AND  kod >= 1 AND ROWNUM <= 30 ORDER BY  kod"});
    // The comparison goes by text here: '01' to '09' sort before '1', so of the ten codes only
    // '10' is left.
    EXPECT_EQ(lines(), QStringList{QStringLiteral("10  מודיעין")});
    screen->DisplayFastFind(1, QStringLiteral("abc"), 1000, 100, 300, 1500);
    EXPECT_TRUE(service.takeStatements().isEmpty()) << "nothing is sent";
    // The list from the search before must go, or it would offer rows that do not belong to the
    // text now typed.
    EXPECT_FALSE(screen->ListWs->isVisible());
}

// The typed text is read day first and padded: 1/2/2020 becomes 01/02/2020, the first of February.
// Since the condition is >=, the row of that very day is listed along with the later one.
TEST_F(FastFind, ATypedDateIsSearchedAsADateFromThatDayOn) {
    screen->arr_sade[0].type = QStringLiteral("7");
    screen->arr_sade[0].fast_find_sql = QStringLiteral("select kod, teur, eteur From kod_taarich Where conc = '1'");
    screen->DisplayFastFind(1, QStringLiteral("1/2/2020"), 1000, 100, 300, 1500);
    EXPECT_EQ(service.takeStatements(),
              QStringList{"select kod, teur, eteur From kod_taarich Where conc = '1' AND  kod >= "
                          "TO_DATE('01/02/2020','DD/MM/YYYY') AND ROWNUM <= 30 ORDER BY  kod"});
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("2020-02-01  פברואר"), QStringLiteral("2020-03-10  מרץ")}));
    EXPECT_TRUE(logLines().isEmpty()) << logLines().join("\n").toStdString();
}

TEST_F(FastFind, TheListSitsUnderTheFieldSizedByItsRows) {
    // The 25-row case needs a table with at least that many rows; the city codes are only ten.
    screen->arr_sade[0].fast_find_sql = QStringLiteral("select kod, teur, eteur From kod_parit Where conc = '1'");
    screen->parentWidget()->resize(900, 600);
    settle();
    // Measured after the resize has settled, as the expected height of the long list is worked out
    // from it.
    const int windowHeight = place::windowHeight(screen);
    // The field is 1500 twips wide; the list 3500 wider, against the field's
    // left edge when it reads left to right, its right edge (left + 1500)
    // when right to left, never out of the window.
    const struct {
        const char* label;
        const char* limit;
        bool hebrewInterface;
        int16_t alignment;
        uint32_t layout;
        int left;
        // Right to left, this is left + 1500 - 5000: a field at 5000 gives 1500, one at 6000 gives
        // 2500, and one at 500 would give -3000 and is held at 0. Left to right, it is the field's
        // own left, held back to the inner width less 5000.
        int listLeft;
        bool rightToLeft;
        // One less than the limit in the Hebrew keyboard case, because that searches the
        // description with ROWNUM < 6.
        int rows;
    } cases[] = {
        {"5 rows have their own height", "5", false, 0, keyboard::kEnglishLayout, 1500, 1500, false, 5},
        {"25 rows fill the room below", "25", false, 0, keyboard::kEnglishLayout, 5000, 5000, false, 25},
        {"right-aligned field: right to left", "5", false, 1, keyboard::kEnglishLayout, 5000, 1500, true, 5},
        {"Hebrew keyboard: right to left (the description, N - 1 rows)", "6", false, 0, keyboard::kHebrewLayout, 5000,
         1500, true, 5},
        {"Hebrew interface: right to left whatever the keyboard", "5", true, 0, keyboard::kEnglishLayout, 6000, 2500,
         true, 5},
        {"right to left near the window's left edge: inside it", "5", true, 0, keyboard::kEnglishLayout, 500, 0, true,
         5},
        {"left to right near the right edge: inside it", "5", false, 0, keyboard::kEnglishLayout, 12000,
         place::innerWidth(screen) - 5000, false, 5},
    };
    for (const auto& c : cases) {
        foundationState().sw_rtl = c.hebrewInterface;
        stationSettings().g_num_records_to_get_from_iturit = QString::fromLatin1(c.limit);
        field(1)->setAlignment(c.alignment);
        keyboard::activateLayout(c.layout);
        screen->DisplayFastFind(1, QStringLiteral("%"), c.left, 200, 300, 1500);
        RowPickerWs* list = screen->ListWs;
        // Checked first and fatally, because the expected height below is worked out from this
        // number of rows.
        ASSERT_EQ(list->Count(), c.rows) << c.label;
        // 500 is the field's bottom edge, its top of 200 plus its height of 300; 400 twips stay
        // free under the list.
        const int room = windowHeight - 500 - 400;
        // In a lower window five rows would not fit at their own height, and the short cases would
        // test something else.
        ASSERT_GT(room, 5 * 230) << "the window leaves room for five rows";
        // A row takes 230 twips, so five rows make 1150. The 25 rows would need 5750 and get the
        // room below the field instead.
        EXPECT_EQ(place::height(list), c.rows < 20 ? c.rows * 230 : room) << c.label;
        EXPECT_EQ(place::left(list), c.listLeft) << c.label;
        EXPECT_EQ(place::top(list), 500) << c.label;
        // The field's 1500 and the 3500 the list adds to it.
        EXPECT_EQ(place::width(list), 5000) << c.label;
        EXPECT_EQ(list->RightToLeft(), c.rightToLeft) << c.label;
        EXPECT_TRUE(list->isVisible()) << c.label;
    }
}

TEST_F(FastFind, TypingOpensTheListAndEnterInItEntersTheChosenCode) {
    focus(1);
    keyboard::activateLayout(keyboard::kEnglishLayout);
    type(1, QStringLiteral("0"));
    ASSERT_TRUE(screen->ListWs->isVisible());
    EXPECT_EQ(lines().size(), 10);
    // This also empties the record, so the check after the choice sees only what the choice itself
    // sends.
    EXPECT_EQ(service.takeStatements().size(), 2);

    // Down takes the user into the list, on its first row; Enter there
    // chooses the highlighted row.
    press(1, Qt::Key_Down);
    QListWidget* list = screen->ListWs->listData();
    ASSERT_TRUE(list->hasFocus());
    // The first Down put the highlight on row 01, so this one moves it to 02, the code expected in
    // the field.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Right);
    EXPECT_TRUE(screen->ListWs->isVisible()) << "other keys choose nothing";
    QTest::keyClick(list, Qt::Key_Return);
    settle();

    EXPECT_FALSE(screen->ListWs->isVisible());
    EXPECT_EQ(field(1)->Text(), QStringLiteral("02"));
    EXPECT_TRUE(box(1)->hasFocus());
    // The choice goes on as if the user had typed the code and pressed Enter: the host is told
    // that fld_1 was left with 02.
    EXPECT_TRUE(sentOps().contains(QStringLiteral("AFTER|fld_1|1|02"))) << sentOps().join("\n").toStdString();
    // The code is put into the field by the program, and that change must not start a search as a
    // typed key does.
    EXPECT_TRUE(service.takeStatements().isEmpty()) << "the chosen value searches nothing";
    hostContinues();
}

// The marker row holds no code, so choosing it must clear the field and not enter a piece of the
// marker's text.
TEST_F(FastFind, AMarkerRowChosenEntersAnEmptyValue) {
    screen->DisplayFastFind(1, QStringLiteral("zz"), 1000, 100, 300, 1500);
    ASSERT_EQ(lines(), QStringList{QStringLiteral("No Data Found ...")});
    screen->ListWs->listData()->setCurrentRow(0);
    // The field starts with a text of its own; otherwise finding it empty afterwards would prove
    // nothing.
    field(1)->setText(QStringLiteral("zz"));
    screen->ListWs_DblClick();
    settle();
    EXPECT_EQ(field(1)->Text(), QString());
    EXPECT_FALSE(screen->ListWs->isVisible());
    // The host's answer is given only if the emptied field made the screen wait for one.
    if (sessionState().sw_wait_continue)
        hostContinues();
}

// In grid mode ("zar") the chosen code goes into the current cell and not into a form field. Cell
// (1, 1) is the first data row under the first field's column.
TEST_F(FastFind, InTheGridTheChoiceGoesIntoTheCurrentCellAndEnterIsPressedThere) {
    screen->state.sw_show = QStringLiteral("zar");
    screen->flex->show();
    flex().setRow(1);
    flex().setCol(1);
    screen->DisplayFastFind(1, QStringLiteral("0"), 1000, 100, 300, 1500);
    ASSERT_EQ(lines().size(), 10);
    // No form field leads into the list here, so it gets the focus directly; its first row is then
    // highlighted and one Down reaches 02.
    screen->ListWs->setFocus();
    settle();
    QListWidget* list = screen->ListWs->listData();
    ASSERT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Down);
    // Cleared just before Enter, so the key event looked for below can only come from the choice.
    screen->calls.clear();
    QTest::keyClick(list, Qt::Key_Return);
    settle();
    EXPECT_EQ(flex().TextMatrix(1, 1), QStringLiteral("02"));
    EXPECT_FALSE(screen->ListWs->isVisible());
    // The focus may rest on the grid itself or on a widget inside it.
    EXPECT_TRUE(screen->flex->hasFocus() || screen->flex->isAncestorOf(QApplication::focusWidget()));
    // 13 is the key code of Enter and 0 means no shift key: the grid gets the key as if it had
    // been pressed in the cell.
    EXPECT_TRUE(screen->calls.contains(QStringLiteral("flex_KeyUp 13 0")))
        << screen->calls.join("\n").toStdString();
}

TEST_F(FastFind, WithADelayOnlyTheLastOfQuickKeysIsSearched) {
    // Half a minute, so the timer does not run out by itself during the test; its handler is
    // called by hand below.
    stationSettings().g_mili_seconds_to_wait_before_display_fast_find = QStringLiteral("30000");
    focus(1);
    type(1, QStringLiteral("abc"));
    EXPECT_TRUE(screen->tmFastFind->isActive());
    EXPECT_EQ(screen->tmFastFind->interval, 30000);
    EXPECT_TRUE(service.takeStatements().isEmpty()) << "nothing searched before the delay";
    // The waiting request is a single record that each key overwrites, so only the last text, abc,
    // is left to search.
    EXPECT_EQ(screen->fast_find_request.text, QStringLiteral("abc"));
    EXPECT_EQ(screen->fast_find_request.sade, 1);

    screen->tmFastFind_Timer();
    // The handler stops the timer, so one pause in typing gives one search and not a repeating
    // one.
    EXPECT_FALSE(screen->tmFastFind->isActive());
    const QStringList statements = service.takeStatements();
    ASSERT_EQ(statements.size(), 2) << "one search";
    EXPECT_TRUE(statements[0].contains(QStringLiteral("LIKE 'abc%'")));
}

// When the service cannot be reached, fast find is switched off for the station, the user is told
// in one box, and the menu item that can turn it on again becomes available.
TEST_F(FastFind, AFailingServiceSwitchesFastFindOffAndSaysSoOnce) {
    QAction* check = mainMenuItem(QStringLiteral("F_chkFastFind"));
    ASSERT_NE(check, nullptr);
    // Disabled and hidden beforehand, so that finding the item enabled and visible later is the
    // work of the failure.
    check->setEnabled(false);
    check->setVisible(false);
    service.stop();
    focus(1);
    type(1, QStringLiteral("1"));

    EXPECT_FALSE(stationSettings().sw_find_with_ws);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Web Service Error, Can not Active 'Fast FIND'...."));
    EXPECT_TRUE(check->isEnabled());
    EXPECT_TRUE(check->isVisible());
    const QStringList log = logLines();
    // The header and one line: the failed search is logged once, although a search consists of two
    // statements.
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0], QStringLiteral("\"User\",\"Date\",\"Hour\",\"Knisa\",\"Format\",\"sade\",\"Sql1\",\"Sql2\",\"Error\""));
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("\"dana\",")));
    // The field's name and the first statement stand next to each other, as the sade and Sql1
    // columns of the header.
    EXPECT_TRUE(log[1].contains(QStringLiteral(",\"fld_1\",\"") + kCitiesFilled + " AND  kod LIKE '1%'"));
    EXPECT_TRUE(log[1].contains(QStringLiteral("does not answer")));

    // Further typing raises no search.
    type(1, QStringLiteral("2"));
    // The switch is off now, so another key neither reaches for the service nor opens a second
    // box.
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(logLines().size(), 2);
    EXPECT_FALSE(screen->ListWs->isVisible());
}

// An error that the database reports differs from a service that does not answer: fast find stays
// on and no box opens. The user sees only the message about the missing value.
TEST_F(FastFind, ADatabaseErrorIsOnlyLogged) {
    // The second field has no value: the statement names a column the
    // database does not know.
    screen->arr_sade[0].fast_find_sql = QStringLiteral("select kod, teur, eteur From kod_ir Where conc = '<G>fld_2</G>'");
    foundationState().sw_rtl = false;
    screen->DisplayFastFind(1, QStringLiteral("0"), 1000, 100, 300, 1500);
    EXPECT_TRUE(stationSettings().sw_find_with_ws);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(messageLine(), QStringLiteral("The Field fld_2 Has No Value On Screen"));
    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[1].contains(QStringLiteral("ORA-00904")));
    // The condition that the filling adds for an empty field names a column no table has, so the
    // database refuses the statement with ORA-00904 and no wrong rows are listed.
    EXPECT_TRUE(log[1].contains(QStringLiteral("fld_2_No_Val_ON_Scr = 'xx'")));
}

// --- The templates -----------------------------------------------------------------

TEST_F(FastFind, TaggedBlocksTakeTheirValuesQuotesDoubled) {
    // Padded to 20 characters; the USER tag puts the name in with its trailing blanks, as the "u
    // =" case expects.
    sessionState().login_user = QStringLiteral("demo").leftJustified(20);
    foundationState().sw_rtl = false;
    // The screen is the window table's active window ("AV." reads it).
    windowRegistryState().arr_window[0].sys_num = int16_t(loadedForms().indexOf(screen));
    simun_active_win_arr_win(screen->win_num);
    // Field 2 is left empty on purpose: the cases use it to reach the next name in a list, the
    // fallback value, or the "no value" message.
    field(1)->setText(QStringLiteral("v1"));
    field(3)->setText(QStringLiteral("o'k"));
    field(4)->setText(QStringLiteral("a`b"));
    const QString none = QStringLiteral("The Field %1 Has No Value On Screen");
    const struct {
        // An S tag takes the first named field that has a value, and G with two quoted parts falls
        // back to the second. Blanks inside a tag count: "fld_2, fld_1" and " conc" find nothing.
        QString sql;
        // Without a value the message stands in the tag's place and a condition that cannot hold
        // is added at the end. In a DF block backticks of the template turn into quotes, while one
        // inside a value stays: a`b remains a`b. Tags that are not known, or carry an attribute,
        // stay as written.
        QString filled;
        QString message;
    } cases[] = {
        {"select kod from t", "select kod from t", ""},
        {"a = '<S>fld_2,fld_1</S>'", "a = 'v1'", ""},
        {"a = '<S>fld_2,fld_3</S>'", "a = 'o''k'", ""},
        {"a = '<S>fld_2, fld_1</S>'",
         "a = '" + none.arg("fld_2, fld_1") + "' And fld_2, fld_1_No_Val_ON_Scr = 'xx' ", none.arg("fld_2, fld_1")},
        {"u = '<s>USER</s>'", "u = 'demo                '", ""},
        {"k LIKE <G>'fld_1';'%'</G>", "k LIKE 'v1'", ""},
        {"k LIKE <G>'fld_2';'%'</G>", "k LIKE '%'", ""},
        {"k LIKE <G>'AV.fld_1';'%'</G>", "k LIKE 'v1'", ""},
        {"k = <G>fld_2</G>", "k = " + none.arg("fld_2") + " And fld_2_No_Val_ON_Scr = 'xx' ", none.arg("fld_2")},
        {"<DF>a = '{fld_3}' and b = `{fld_4}` and c = `k`</DF>", "a = 'o''k' and b = 'a`b' and c = 'k'", ""},
        {"c = '<U>conc</U>' y = <U>SHANA</U>", "c = '1' y = 2026", ""},
        {"<U> conc</U>", "The Field  conc Has No Value On Screen And  conc_No_Val_ON_Scr = 'xx' ",
         none.arg(" conc")},
        {"<U>CONC</U>=<U>CONC</U>", "1=1", ""},
        {"<X>keep</X> <S a>fld_1</S>", "<X>keep</X> <S a>fld_1</S>", ""},
        {"where <GS>get_open_cities</GS>", "where sagur = 0", ""},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so a message from an earlier one cannot pass for this one's.
        main->Status_Msg_text->clear();
        EXPECT_EQ(CheckSqlAndReplace(*screen, c.sql), c.filled) << c.sql.toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_EQ(messageLine(), c.message) << c.sql.toStdString();
        }
    }
    EXPECT_TRUE(errorRecords().isEmpty()) << errorRecords().join("\n").toStdString();
}

// Inside quotes a value may be any text, as its quotes are doubled. Outside them it would become
// part of the statement itself, so 42 and -4.5 go in, while "1 OR 1=1" is treated as if the field
// had no value.
TEST_F(FastFind, AValueOutsideAQuotedLiteralIsTakenOnlyAsAPlainNumber) {
    const QString none = QStringLiteral("The Field %1 Has No Value On Screen");
    const struct {
        const char* value;
        QString sql;
        // Each place is judged on its own: in one DF block 7 goes in bare and also as '7'. Quotes
        // that stand outside the tag count as well, as in the last case.
        QString filled;
    } cases[] = {
        {"42", "k = <G>fld_2</G>", "k = 42"},
        {"-4.5", "k = <S>fld_2</S>", "k = -4.5"},
        {"1 OR 1=1", "k = <G>fld_2</G>", "k = " + none.arg("fld_2") + " And fld_2_No_Val_ON_Scr = 'xx' "},
        {"1 OR 1=1", "k = <S>fld_2</S>", "k = " + none.arg("fld_2") + " And fld_2_No_Val_ON_Scr = 'xx' "},
        {"1 OR 1=1", "<DF>k = {fld_2}</DF>", "k = " + none.arg("fld_2") + " And fld_2_No_Val_ON_Scr = 'xx' "},
        {"7", "<DF>k = {fld_2} and n = '{fld_2}'</DF>", "k = 7 and n = '7'"},
        {"O'B", "a = '<S>fld_2</S>'", "a = 'O''B'"},
        {"O'B", "k LIKE <G>'fld_2';'%'</G>", "k LIKE 'O''B'"},
        {"O'B", "a = '<DF>x{fld_2}</DF>'", "a = 'xO''B'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        field(2)->setText(QString::fromUtf8(c.value));
        EXPECT_EQ(CheckSqlAndReplace(*screen, c.sql), c.filled);
    }
}

// Session names are found in any letter case and with blanks around them, unlike field names.
// Where a field's value comes from depends on sw_show: the form, or in grid mode the cell in the
// current row.
TEST_F(FastFind, AFieldIsReadByItsExactNameOrAsASessionValue) {
    field(1)->setText(QStringLiteral("v1"));
    EXPECT_EQ(screen->GetFieldData(QStringLiteral("fld_1")), QStringLiteral("v1"));
    EXPECT_EQ(screen->GetFieldData(QStringLiteral("FLD_1")), QString()) << "letter case counts";
    EXPECT_EQ(screen->GetFieldData(QStringLiteral("hevra")), QStringLiteral("1"));
    EXPECT_EQ(screen->GetFieldData(QStringLiteral(" Shana ")), QStringLiteral("2026")) << "blanks around a session name";
    EXPECT_EQ(screen->GetFieldData(QString()), QString()) << "the spare record is no field";
    screen->state.sw_show = QStringLiteral("IDKUN");
    EXPECT_EQ(screen->GetFieldData(QStringLiteral("fld_1")), QStringLiteral("v1")) << "update mode shows the form";
    screen->state.sw_show = QStringLiteral("zar");
    // Column 1 belongs to the first field. The cell's text differs from the form's v1, so the
    // result tells which of the two was read.
    flex().setTextMatrix(screen->paging.currentRow(), 1, QStringLiteral("cell"));
    EXPECT_EQ(screen->GetFieldData(QStringLiteral("fld_1")), QStringLiteral("cell"));
    screen->state.sw_show = QStringLiteral("rahav");
}

} // namespace
} // namespace veltra
