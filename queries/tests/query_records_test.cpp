// The query records' widths and columns, the query helpers, the designer's
// number ranges and the RETRIEVE request's screen groups.

#include "kelet_test_support.h"
#include "shell_test_support.h"

#include "frm_formula_editor.h"
#include "frm_total_sh.h"
#include "input_screen_state.h"
#include "kelet.h"
#include "mdl_sheilta.h"
#include "queries_state.h"
#include "sheilta_records.h"

#include "object_factory/object_factory.h"
#include "shell_state.h"

#include <gtest/gtest.h>

namespace veltra {
namespace {

using testing::ShellTest;

// The first four records are four columns wider at the host than at the client, sade for instance
// 469 against 465, while head, klali, list and delete have one width on both sides.
TEST(SheiltaRecords, EachRecordHasTheHostsWidthAndTheClients) {
    struct Case {
        const char* record;
        int host, client;
    } const cases[] = {
        {"sade", sheilta_sade_rec::hostWidth(), sheilta_sade_rec::clientWidth()},
        {"where", sheilta_where_rec::hostWidth(), sheilta_where_rec::clientWidth()},
        {"miyun", sheilta_miyun_rec::hostWidth(), sheilta_miyun_rec::clientWidth()},
        {"parm", sheilta_parm_rec::hostWidth(), sheilta_parm_rec::clientWidth()},
        {"head", sheilta_head_rec::hostWidth(), sheilta_head_rec::clientWidth()},
        {"klali", sheilta_klali_rec::hostWidth(), sheilta_klali_rec::clientWidth()},
        {"list", sheilta_list_rec::hostWidth(), sheilta_list_rec::clientWidth()},
        {"delete", sheilta_delete_rec::hostWidth(), sheilta_delete_rec::clientWidth()},
    };
    // Host width first, then client width, in the order of the cases above. The loop indexes both
    // arrays with the same counter up to the number of cases, so a record added to one needs its
    // row at the same place in the other.
    const int expected[][2] = {{469, 465}, {441, 437}, {46, 42}, {747, 743}, {291, 291}, {216, 216}, {122, 122}, {26, 26}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].host, expected[i][0]) << cases[i].record;
        EXPECT_EQ(cases[i].client, expected[i][1]) << cases[i].record;
    }
}

// The host carries a four-column number that the client's layout lacks, so whatever lies behind it
// is shifted. Offsets given to mid count from 0: operation is at 132 for the client, but at 136
// for the host, whose number fills 132 to 135.
TEST(SheiltaRecords, FieldsAfterTheNumberColumnsMoveByFour) {
    sheilta_sade_rec sade;
    sade.operation = QStringLiteral("OPER");
    sade.col_num = QStringLiteral("7");
    EXPECT_EQ(sade.toClient().mid(132, 4), QStringLiteral("OPER"));
    EXPECT_EQ(sade.toHost().mid(136, 4), QStringLiteral("OPER"));
    EXPECT_EQ(sade.toHost().mid(132, 4), QStringLiteral("7   "));
    // Reading a record back does not trim: the four letters return padded to the field's full ten
    // columns, so code comparing such a field has to allow for the blanks.
    EXPECT_EQ(sheilta_sade_rec::fromHost(sade.toHost()).operation, QStringLiteral("OPER").leftJustified(10));

    // Here the number sits near the end. The client's 743 columns close with the two place letters
    // at 741 and 742; in the host's 747 the number takes 741 to 744 and the letters follow at 745
    // and 746, the column place before the row place.
    sheilta_parm_rec parm;
    parm.col_place = QStringLiteral("C");
    parm.row_place = QStringLiteral("R");
    parm.row_num = QStringLiteral("3");
    const QString client = parm.toClient(), host = parm.toHost();
    EXPECT_EQ(client.mid(741, 2), QStringLiteral("CR"));
    EXPECT_EQ(host.mid(741, 4), QStringLiteral("3   "));
    EXPECT_EQ(host.mid(745, 2), QStringLiteral("CR"));

    // A criteria line keeps its leading blanks; a longer value is cut.
    const QString where = testing::FixedLine(441).at(36, QStringLiteral("  > 100")).at(438, QStringLiteral("12")).text();
    // The number starts at column 438, counted from 1, and its four columns end exactly at the
    // record's width of 441.
    const sheilta_where_rec rec = sheilta_where_rec::fromHost(where);
    EXPECT_TRUE(rec.line1.startsWith(QStringLiteral("  > 100 "))) << rec.line1.toStdString();
    EXPECT_EQ(rec.col_num, QStringLiteral("12  "));
    sheilta_miyun_rec miyun;
    miyun.table = QStringLiteral("a_table_longer_than_ten");
    EXPECT_EQ(miyun.toClient().left(10), QStringLiteral("a_table_lo"));

    // The head's options are the general options' first 94 columns.
    sheilta_head_rec head;
    // The three fields are set to probe the layout: one at the start of the options, one inside
    // them and one just behind them.
    head.main_head = QStringLiteral("כ");
    head.back_color = QStringLiteral("16777215");
    head.hidden = QStringLiteral("ל");
    const QString headData = head.toClient();
    EXPECT_EQ(headData.mid(95, 1), QStringLiteral("כ"));
    EXPECT_EQ(headData.mid(169, 8), QStringLiteral("16777215"));
    EXPECT_EQ(headData.mid(189, 1), QStringLiteral("ל"));
    // The slice covers offsets 95 to 188, so the hidden flag at 189 stays outside it. The
    // background colour starts at column 75 of the general options, offset 74, and 95 + 74 gives
    // the 169 checked above. fromHost is handed 94 characters here instead of the full 216 and
    // still finds the colour.
    const sheilta_klali_rec klali = sheilta_klali_rec::fromHost(headData.mid(95, 94));
    EXPECT_EQ(klali.back_color.trimmed(), QStringLiteral("16777215"));
}

class QueryHelpers : public ShellTest {};

// The parameters title has 18 characters. Two blanks and an X put the X at place 21, where it is
// ignored; XY directly behind the title fills places 19 and 20, so the name is no longer the
// parameters window and counts as an ordinary query. The SH prefix is case-sensitive, and no name
// here is both kinds at once.
TEST_F(QueryHelpers, QueryWindowsAreJudgedOnTwentyCharacters) {
    const QString parms = QStringLiteral("SH פרמטרים לשאילתא");
    struct Case {
        QString name;
        bool sheilta, parmWin;
    } const cases[] = {
        {parms, false, true},
        {parms + QStringLiteral("  X"), false, true}, // the 21st character does not count
        {parms + QStringLiteral("XY"), true, false},
        {QStringLiteral("SH_ORDERS"), true, false},
        {QStringLiteral("sh_orders"), false, false},
        {QStringLiteral("W_ORDERS"), false, false},
        {QString(), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_sheilta(c.name), c.sheilta) << c.name.toStdString();
        EXPECT_EQ(is_parm_sheilta_win(c.name), c.parmWin) << c.name.toStdString();
    }
    // Padding to 19 puts the mark in the twentieth place, where both menu checks find it; text
    // behind it changes nothing.
    const QString name = QStringLiteral("abc").leftJustified(19);
    EXPECT_TRUE(is_pivote_tbl_menu(name + QChar(0x00AE)));
    EXPECT_FALSE(is_operation_menu(name + QChar(0x00AE)));
    EXPECT_TRUE(is_operation_menu(name + QChar(0x00A9) + QStringLiteral("more")));
    EXPECT_FALSE(is_pivote_tbl_menu(QStringLiteral("abc")));
}

// A marker is removed only if it stands in columns 49 and 50 as » and a known letter, and if
// either force is set or the word given is that letter's function word in visual order. Two blanks
// replace it, so the description keeps its 50 columns; a shorter one is padded to that width even
// when nothing is removed.
TEST_F(QueryHelpers, AFunctionMarkerIsTakenOffTheDescription) {
    const QString base = QStringLiteral("סכום כולל").leftJustified(48);
    const QString total = QStringLiteral("םוכיס"); // "סיכום" in visual order
    struct Case {
        const char* what;
        QString teur, word;
        bool force;
        QString result, marker;
    } const cases[] = {
        {"forced", base + QStringLiteral("»S"), QString(), true, base + QStringLiteral("  "), QStringLiteral("»S")},
        {"reversed order is no marker", base + QStringLiteral("S»"), QString(), true, base + QStringLiteral("S»"),
         QStringLiteral("in")},
        {"a letter outside the table", base + QStringLiteral("»X"), QString(), true, base + QStringLiteral("»X"),
         QStringLiteral("in")},
        {"the function word in visual order", base + QStringLiteral("»S"), total + QStringLiteral("  "), false,
         base + QStringLiteral("  "), QStringLiteral("»S")},
        {"the word in reading order", base + QStringLiteral("»S"), QStringLiteral("סיכום"), false,
         base + QStringLiteral("»S"), QStringLiteral("in")},
        {"another letter's word", base + QStringLiteral("»A"), total, false, base + QStringLiteral("»A"),
         QStringLiteral("in")},
        {"short, padded", QStringLiteral("abc"), QString(), true, QStringLiteral("abc").leftJustified(50),
         QStringLiteral("in")},
    };
    for (const Case& c : cases) {
        // Preset to a text that is no marker, so that the cases without a match prove the argument
        // is left as the caller had it, not emptied.
        QString marker = QStringLiteral("in");
        EXPECT_EQ(get_clean_teur_sade(c.teur, c.word, c.force, marker), c.result) << c.what;
        EXPECT_EQ(marker, c.marker) << c.what;
    }
}

// Reversal needs both the upper-case ?PARM. opening and the closing question mark. In the third
// case the first name turns from ab to ba, while the second, never closed, stays cd.
TEST_F(QueryHelpers, OnlyParameterNamesAreReordered) {
    struct Case {
        QString line, result;
    } const cases[] = {
        {QStringLiteral("a = ?PARM.ab? and b = ?PARM.cd? or"), QStringLiteral("a = ?PARM.ba? and b = ?PARM.dc? or")},
        {QStringLiteral("SELECT ab FROM cd"), QStringLiteral("SELECT ab FROM cd")},
        {QStringLiteral("x = ?PARM.ab? and ?PARM.cd"), QStringLiteral("x = ?PARM.ba? and ?PARM.cd")},
        {QStringLiteral("x = ?parm.ab?"), QStringLiteral("x = ?parm.ab?")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FixTeurParm(c.line), c.result) << c.line.toStdString();
}

// The return value tells whether a request went out: true for the first call, false for the
// second. The entry name has to be set beforehand, since the request carries it in ten columns of
// its header from offset 48.
TEST_F(QueryHelpers, TheTrialCatalogueIsAskedForOnce) {
    sessionState().curr_knisa = QStringLiteral("ORDERS");
    EXPECT_TRUE(get_list_sheiltot_ashaf());
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].obj, QStringLiteral("ACCEPT"));
    EXPECT_EQ(sent[0].data, QStringLiteral("1"));
    EXPECT_EQ(sent[0].header.mid(48, 10), QStringLiteral("ORDERS").leftJustified(10));
    EXPECT_FALSE(get_list_sheiltot_ashaf());
    EXPECT_EQ(sent.size(), 1) << "nothing more is sent";
}

// Comparing as text makes length irrelevant: with both codes 0, "35" passes because it sorts
// before "399999", but "4000" fails although it is the smaller number. "3999990" fails as it sorts
// just after the upper limit, and an empty or blank-led number sorts before "0". With company 3
// and concern 0 none of the numbers tried is accepted.
TEST_F(QueryHelpers, QueryNumbersAreCheckedAsTextAgainstTheConcernsRange) {
    struct Case {
        const char *hevra, *conc, *number;
        bool accepted;
    } const cases[] = {
        {"0", "0", "0", true},     {"0", "0", "399999", true},  {"0", "0", "35", true},
        {"0", "0", "4000", false}, {"0", "0", "3999990", false}, {"0", "0", "", false},
        {"0", "0", " 1", false},   {"0", "12", "4", true},      {"0", "12", "699999", true},
        {"0", "12", "35", false},  {"0", "12", "7", false},     {"3", "12", "7", true},
        {"3", "12", "999999", true}, {"3", "12", "69", false},  {"3", "0", "7", false},
        {"3", "0", "0", false},    {"3", "0", "999", false},
    };
    for (const Case& c : cases) {
        session->hevra = QString::fromLatin1(c.hevra);
        // The concern code gets two trailing blanks, so the check must not depend on a bare "0" or
        // "12".
        session->conc = QString::fromLatin1(c.conc) + QStringLiteral("  ");
        boxes.clear();
        const QString number = QString::fromLatin1(c.number);
        EXPECT_EQ(frm_formula_editor::check_num_sheilta(number, QString()), c.accepted)
            << c.hevra << "/" << c.conc << " " << c.number;
        // A rejection with the empty mode says so; the catalogue's mode
        // says nothing.
        ASSERT_EQ(boxes.size(), c.accepted ? 0 : 1) << c.number;
        // The first box is read only when there is one, since indexing an empty list is not
        // allowed.
        EXPECT_EQ(boxes.isEmpty() ? QString() : boxes[0].text,
                  c.accepted ? QString() : QStringLiteral("מספר שאילתה לא חוקי"));
        boxes.clear();
        // The mode changes only the message; the verdict has to be the same as for the empty mode.
        EXPECT_EQ(frm_formula_editor::check_num_sheilta(number, QStringLiteral("add_to_ocx")), c.accepted);
        EXPECT_TRUE(boxes.isEmpty());
    }
}

// Captions, kind words and tags lead to one set of codes: 1 for the pivot table, 2 for the report
// generator, 4 for the web kind, and 0 when nothing matches. The caption's mark is recognised here
// right behind a short name, without padding to twenty places.
TEST_F(QueryHelpers, TheKindCodesOfNamesWordsAndTags) {
    EXPECT_EQ(frm_formula_editor::FormulaEditor_get_type_sh_by_menu_caption(QStringLiteral("abc®")), 1);
    EXPECT_EQ(frm_formula_editor::FormulaEditor_get_type_sh_by_menu_caption(QStringLiteral("abc©")), 2);
    EXPECT_EQ(frm_formula_editor::FormulaEditor_get_type_sh_by_menu_caption(QStringLiteral("abc")), 0);
    EXPECT_EQ(frm_formula_editor::FormulaEditor_get_type_sh_by_sug_sheilta(QStringLiteral("ציר")), 1);
    EXPECT_EQ(frm_formula_editor::FormulaEditor_get_type_sh_by_sug_sheilta(QStringLiteral("מחולל דוחות")), 2);
    EXPECT_EQ(frm_formula_editor::FormulaEditor_get_type_sh_by_sug_sheilta(QStringLiteral("Web - RV")), 4);
    EXPECT_EQ(frm_formula_editor::FormulaEditor_get_type_sh_by_sug_sheilta(QStringLiteral("ציר ")), 0)
        << "the whole text, untrimmed";
    EXPECT_EQ(frm_formula_editor::FormulaEditor_get_type_sh_by_menu_tag(QStringLiteral("4")), 4);
}

class QueryRetrieve : public ShellTest {
protected:
    // An open input screen with that host window name.
    kelet* screen(const QString& name) {
        // The name is stored twice, bare as the caption and padded to 20 columns in the state, the
        // width a screen name has in the RETRIEVE data.
        auto* s = new kelet;
        s->WindowCaptionFrom4gl = name;
        s->state.win_name = name.leftJustified(20);
        main->showChildForm(s);
        return s;
    }
};

// The data starts with three 20-column fields, 60 in all, and each screen adds a name of 20 and a
// value of 8. Twenty-six groups give 60 + 26 * 28 = 788; a twenty-seventh would need 816, so it is
// left out whole instead of being cut.
TEST_F(QueryRetrieve, TheRequestNamesWholeScreenGroupsAtMostTwentySix) {
    for (int i = 1; i <= 27; ++i)
        screen(QStringLiteral("W_%1").arg(i));
    // Entered before the request so that the zero count at the end shows the parameters were
    // cleared by it.
    frm_total_sh::instance().redim_arr_parm_sh_operation(QString(), QStringLiteral("x"), 1, 1);
    sheilta_retrieve(QStringLiteral("SQL_BUILDER"), QStringLiteral("120"), QStringLiteral("sales"),
                     QStringLiteral("dana"), QStringLiteral("1"));
    ASSERT_EQ(sent.size(), 1) << "a box: " << boxes.value(0).text.toStdString();
    const ClientRecord& r = sent[0];
    EXPECT_EQ(r.obj, QStringLiteral("RETRIEVE"));
    EXPECT_EQ(r.header, QStringLiteral("sales").leftJustified(40) + QStringLiteral("120").leftJustified(8) +
                            QStringLiteral("1").leftJustified(10));
    QString expected = QStringLiteral("SQL_BUILDER").leftJustified(20) + QString(20, QLatin1Char(' ')) +
                       QStringLiteral("dana").leftJustified(20);
    for (int i = 1; i <= 26; ++i)
        expected += QStringLiteral("W_%1").arg(i).leftJustified(20) + QStringLiteral("1").leftJustified(8);
    // Padding makes the comparison indifferent to trailing blanks missing from the sent data. It
    // never shortens, so a group too many would still fail here.
    EXPECT_EQ(r.data.leftJustified(expected.size()), expected);
    EXPECT_EQ(r.data.size() <= 788, true);
    EXPECT_EQ(inputScreenState().g_sheilta_key, QStringLiteral("120"));
    EXPECT_EQ(frm_total_sh::instance().num_parm_sh_operation, 0) << "the parameters start again";
}

TEST_F(QueryRetrieve, APivotTableWithoutTheSpreadsheetSendsNothing) {
    screen(QStringLiteral("W_ORDERS"));
    // No spreadsheet application on this station.
    ObjectFactory::unregisterClass(QStringLiteral("excel.application"));
    // Both modes are refused while the spreadsheet class is unregistered. The screen and the
    // arguments are the same as in the mode 0 call below, which leaves the mode as the only
    // difference.
    for (const char* mode : {"1", "2"}) {
        shellState().g_win_mode = QString::fromLatin1(mode);
        sheilta_retrieve(QStringLiteral("SQL_BUILDER"), QStringLiteral("120"), QStringLiteral("sales"),
                         QStringLiteral("dana"), QStringLiteral("1"));
        EXPECT_TRUE(sent.isEmpty()) << mode;
    }
    // Has to be checked before the mode 0 call, because a request that goes out records its query
    // number here.
    EXPECT_EQ(inputScreenState().g_sheilta_key, QString()) << "nothing of the run was recorded";
    shellState().g_win_mode = QStringLiteral("0");
    sheilta_retrieve(QStringLiteral("SQL_BUILDER"), QStringLiteral("120"), QStringLiteral("sales"),
                     QStringLiteral("dana"), QStringLiteral("1"));
    // Exactly one request also shows that the two refused calls left nothing queued to be sent
    // later.
    EXPECT_EQ(sent.size(), 1);
}

} // namespace
} // namespace veltra
