// The public members as the client calls them: the query type, the cells'
// code conversions, the counting and catalogue lookups, the statement text
// and the start-up factors.

#include "designer_test_support.h"

#include "grid/flex_grid.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <utility>

namespace veltra::qry::testing {
namespace {

// Drives the designer through its public setters and getters and compares the answers with what
// the grids, combo boxes, tool buttons and state really hold, so a conversion that cancels itself
// out between setter and getter would still show. Most tests call start first; the menu entry and
// option test works on an editor that was never loaded. Many members take their arguments by
// non-const reference, so the tests pass named local variables rather than literals. Within a test
// the steps build on each other, and their order matters.
class DesignerInterfaceTest : public DesignerTest {};

TEST_F(DesignerInterfaceTest, TheQueryTypeSelectsByItsTextAndSwitchesSaveAndCheck) {
    // The entry box is asked for because only then does the list have "Web - RV" as its item 4;
    // without it the list ends at item 3.
    start(800, 600, 800, /*showEntry=*/true);
    QAction* check = editor->toolButton(QStringLiteral("t_save_and_check"));
    ASSERT_EQ(editor->Toolbar1->actions().indexOf(check), 3) << "the fourth member of the tool bar";
    struct Case {
        const char* text;
        int item;
        bool checkEnabled;
    } cases[] = {
        {"Web - RV", 4, false},
        {"רגילה", 0, true},
        {"Web - RV", 4, false},
        {"תקיה", 4, false},       // the folder type is not set this way
        {"no such type", 4, false},
        {"מחולל דוחות", 2, true},
        {"ציר", 1, true},
    };
    // All cases run on one editor, in order. The two texts that are not accepted follow "Web -
    // RV", so they must leave item 4 and the disabled button in place; a fall back to item 0 would
    // be noticed.
    for (const Case& c : cases) {
        editor->setType_sheilta(QString::fromUtf8(c.text));
        EXPECT_EQ(editor->combo_type_sh->currentIndex(), c.item) << c.text;
        EXPECT_EQ(check->isEnabled(), c.checkEnabled) << c.text;
        EXPECT_FALSE(editor->state().type_set_flag) << "lowered after " << c.text;
    }
    EXPECT_EQ(editor->type_sheilta(), QString::fromUtf8("ציר"));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(DesignerInterfaceTest, CriteriaAndParameterCellsExchangeTheHostsCodes) {
    start();
    struct Case {
        const char* grid; // "criteria" or "parms"
        int row, col;
        const char* given;
        const char* held;
        const char* readBack;
    } cases[] = {
        {"criteria", 3, 1, " 128 ", "תירבע", "128"},
        {"criteria", 3, 2, "0", "תילגנא", "0"},
        {"criteria", 3, 3, "5", "רפסמ", "5"},
        {"criteria", 3, 4, "7", "ךיראת", "7"},
        {"criteria", 3, 5, "9", "9", "9"},           // unknown codes pass
        {"criteria", 2, 1, "128", "128", "128"},     // only row 3 converts
        {"parms", 1, 2, "128", "תירבע", "128"},
        {"parms", 1, 5, "1", "כ", "כ"},
        {"parms", 2, 5, "   ", "", ""},
        {"parms", 3, 5, "x", "x", "x"},
        {"parms", 1, 8, "KOD", "םידוק תלבט", "KOD"},
        {"parms", 2, 8, "OTHER", "הליגר", "OTHER"},
        {"parms", 3, 8, " SUG ", "םיגוס תלבט", "SUG"},
        {"parms", 4, 8, "ABC", "ABC", "ABC"},
        {"parms", 1, 1, " 1 ", " 1 ", " 1 "},         // other columns as given
    };
    // Each case is checked at both ends. " 128 " in criteria row 3 is trimmed, held as a Hebrew
    // type word and read back as "128". Some conversions go one way only: "1" in parameter column
    // 5 becomes "כ" and stays "כ" when read. Column 1 is not trimmed at all, so its blanks
    // survive.
    for (const Case& c : cases) {
        const bool criteria = QLatin1String(c.grid) == QLatin1String("criteria");
        const QString given = QString::fromUtf8(c.given);
        if (criteria)
            editor->Set_flex_criteria_text(given, c.row, c.col);
        else
            editor->Set_flex_parms_text(given, c.row, c.col);
        grid::FlexGrid* g = criteria ? editor->flex_criteria : editor->flex_parms;
        // Reading the grid itself bypasses the getter, which would turn the word back into its
        // code and hide what is stored.
        EXPECT_EQ(g->TextMatrix(c.row, c.col), QString::fromUtf8(c.held)) << c.grid << " " << c.given;
        const QString back = criteria ? editor->Get_flex_criteria_text(c.row, c.col)
                                      : editor->Get_flex_parms_text(c.row, c.col);
        EXPECT_EQ(back, QString::fromUtf8(c.readBack)) << c.grid << " " << c.given;
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(DesignerInterfaceTest, ACellOutsideTheGridShowsTheErrorBoxAndStoresNothing) {
    start();
    // The sort grid has rows 0 to 4, so row 5 is the first one outside it.
    editor->Set_flex_sort_text(QStringLiteral("x"), 5, 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.endsWith(QStringLiteral(" Ocx_formula_editor --- Set_flex_sort_text")));
    EXPECT_EQ(editor->Get_flex_sort_text(5, 1), QString()) << "a getter's empty value after its box";
    // The total is two because the setter's box is still in the list: a failing getter reports
    // just as a failing setter does.
    EXPECT_EQ(boxes.size(), 2);
}

TEST_F(DesignerInterfaceTest, CountingReachesTheLastColumnOrRowThatHoldsAnything) {
    start();
    for (int c : {1, 2, 4})
        editor->Set_flex_sadot_text(QStringLiteral("caption"), 1, c);
    // The result is the position of the last filled column, not the number of filled ones: columns
    // 1, 2 and 4 give 4, not 3.
    EXPECT_EQ(editor->flex_sadot_cols(), 4) << "a gap does not end the filled columns";
    // Emptying the definition first keeps the captions above from supporting the next check, where
    // column 3 has a table in row 4 and no caption in row 1.
    editor->new_sheilta();
    EXPECT_EQ(editor->flex_sadot_cols(), 0);
    editor->Set_flex_sadot_text(QStringLiteral("orders"), 4, 3);
    EXPECT_EQ(editor->flex_sadot_cols(), 3) << "a column without its caption still holds its table";
    editor->Set_flex_criteria_text(QStringLiteral("orders"), 1, 1);
    editor->Set_flex_criteria_text(QStringLiteral("= 5"), 5, 3);
    // Column 3 holds nothing but a criteria line in row 5, with no table or field, and still
    // counts.
    EXPECT_EQ(editor->flex_criteria_cols(), 3);
    editor->Set_flex_sort_text(QStringLiteral("cust_name"), 2, 2);
    EXPECT_EQ(editor->flex_sort_cols(), 2);
    editor->Set_flex_parms_text(QStringLiteral("from"), 1, 1);
    editor->Set_flex_parms_text(QStringLiteral("to"), 2, 1);
    editor->Set_flex_parms_text(QStringLiteral("later"), 4, 1);
    EXPECT_EQ(editor->flex_parms_rows(), 4);
    // This one is not a count of filled rows: since the reset only row 4 has been written, yet the
    // answer is 22.
    EXPECT_EQ(editor->flex_sadot_rows(), 22);
}

TEST_F(DesignerInterfaceTest, TheCatalogueLookupTakesNumberAndUserTogether) {
    start();
    const auto add = [&](const char* number, const char* user) {
        QVariant n = QString::fromLatin1(number), name = QStringLiteral("name");
        bool status = true;
        QString u = QString::fromLatin1(user), duv = QStringLiteral("-1"), automatic = QStringLiteral("ל"),
                longName = QStringLiteral("long");
        int type = 0;
        editor->add_num_sheilta(n, name, status, u, duv, automatic, type, longName);
    };
    add("100 ", "dana");
    add("200", "yossi");
    qint32 number = 200;
    QString user = QStringLiteral(" yossi ");
    // The stored number "100 " and the user " yossi " carry blanks on purpose; the lookup has to
    // match in spite of them. The result is a zero-based catalogue row, with -1 for no match.
    EXPECT_EQ(editor->idx_sheilta(number, user), 1);
    user = QStringLiteral("dana");
    EXPECT_EQ(editor->idx_sheilta(number, user), -1) << "the number exists only under another user";
    number = 100;
    EXPECT_EQ(editor->idx_sheilta(number, user), 0);
    editor->refresh_list_user();
    EXPECT_EQ(editor->combo_user->count(), 2);
    QString dana = QStringLiteral("dana");
    editor->setUser_name(dana);
    editor->add_list_sh_according_2_user();
    // Two queries are in the catalogue, but the list built for dana holds only hers.
    EXPECT_EQ(editor->num_knisot(), 1);
    EXPECT_EQ(editor->combo_NoSheilta->itemText(0), QStringLiteral("100  "));
}

// The lookup against a search of the hidden catalogue from the top, after
// each way the catalogue changes: rows added one by one (the first into the
// empty row), sorted by user, a query deleted, the catalogue emptied for a
// new entry and filled again, a number and owner added twice.
TEST_F(DesignerInterfaceTest, TheCatalogueLookupFollowsTheCatalogueThroughItsChanges) {
    start();
    grid::FlexGrid& catalogue = *editor->flex_sheilta_details;
    const auto add = [&](int number, const char* user) {
        QVariant n = QString::number(number), name = QStringLiteral("q%1").arg(number);
        bool status = true;
        QString u = QString::fromLatin1(user), duv = QStringLiteral("-1"), automatic = QStringLiteral("ל"),
                longName = QStringLiteral("long");
        int type = 0;
        editor->add_num_sheilta(n, name, status, u, duv, automatic, type, longName);
    };
    // The yardstick for idx_sheilta: a plain walk from row 0 that trims both cells and returns the
    // first match or -1. It keeps nothing between calls, so it cannot go stale when rows move.
    const auto searched = [&](int number, const QString& user) {
        for (int r = 0; r < catalogue.Rows(); ++r)
            if (catalogue.TextMatrix(r, 0).trimmed() == QString::number(number) &&
                catalogue.TextMatrix(r, 3).trimmed() == user)
                return r;
        return -1;
    };
    // The queries the steps add first, so that a lookup that finds a row
    // comes before one that finds none.
    const std::pair<int, const char*> probes[] = {{300, "yossi"}, {100, "rina"}, {200, "dana"}, {400, "yossi"},
                                                  {200, "yossi"}, {7, "dana"},   {100, "dana"}, {7, "rina"}};
    // Repeating all probes after every change shows a lookup that still answers from an earlier
    // state of the catalogue, both for rows that moved and for pairs that are gone or not yet
    // added.
    const auto lookupsAgree = [&](const char* after) {
        for (const auto& [number, name] : probes) {
            qint32 n = number;
            QString user = QString::fromLatin1(name);
            EXPECT_EQ(editor->idx_sheilta(n, user), searched(number, user)) << after << ": " << number << " " << name;
        }
    };
    lookupsAgree("the empty catalogue");
    for (const auto& [number, user] : {std::pair{300, "yossi"}, {100, "rina"}, {200, "dana"}, {400, "yossi"}}) {
        add(number, user);
        lookupsAgree("a row added");
    }
    editor->refresh_list_user();
    ASSERT_EQ(catalogue.TextMatrix(0, 3).trimmed(), QStringLiteral("dana")) << "sorted by user";
    // Sorting moves rows without adding any: 200 of dana was added third, at row 2, and is now at
    // row 0. A row number remembered from before the sort would be wrong here.
    lookupsAgree("sorted by user");
    QString yossi = QStringLiteral("yossi");
    editor->setUser_name(yossi);
    editor->add_list_sh_according_2_user();
    QVariant deleted = QStringLiteral("300");
    editor->DelSheilta(deleted);
    ASSERT_EQ(searched(300, yossi), -1) << "deleted";
    lookupsAgree("a query deleted");
    // 13 is the key code of Enter, which in the entry box starts a new entry and empties the
    // catalogue.
    editor->TxtMenuEnter_KeyUp(13);
    lookupsAgree("the catalogue emptied");
    for (const auto& [number, user] : {std::pair{200, "yossi"}, {7, "dana"}, {200, "yossi"}}) {
        add(number, user);
        lookupsAgree("filled again");
    }
    // Three rows show two things: the first query added took the empty row again instead of going
    // below it, and the repeated number and owner got a row of their own. The lookup must then
    // give row 0, not row 2.
    ASSERT_EQ(catalogue.Rows(), 3);
    qint32 twice = 200;
    EXPECT_EQ(editor->idx_sheilta(twice, yossi), 0) << "the first of the two";
}

TEST_F(DesignerInterfaceTest, SqlStrMarksTheStatementRunnableAndTextDoesNot) {
    start();
    QAction* run = editor->toolButton(QStringLiteral("t_run_sh"));
    EXPECT_FALSE(run->isEnabled());
    EXPECT_EQ(editor->toolImage(QStringLiteral("t_run_sh")), QStringLiteral("t_run_sh_dis"));
    QString statement = QStringLiteral("select * from orders");
    editor->setText(statement);
    EXPECT_FALSE(run->isEnabled()) << "Text leaves the run button";
    EXPECT_EQ(editor->Text(), statement);
    EXPECT_EQ(editor->txt_back_formula->toPlainText(), statement);
    EXPECT_EQ(editor->sw_auto(), QStringLiteral("ל"));
    QString empty;
    // An empty text shows that the call itself enables the button, whatever the statement
    // contains.
    editor->setSqlStr(empty);
    EXPECT_TRUE(run->isEnabled()) << "SqlStr enables running, also for an empty text";
    EXPECT_EQ(editor->toolImage(QStringLiteral("t_run_sh")), QStringLiteral("t_run_sh"));
    // isVisibleTo asks whether the widget would show along with the editor, so the answer does not
    // depend on the editor being on screen.
    EXPECT_TRUE(editor->t_ok_sql->isVisibleTo(editor.get()));
    EXPECT_EQ(editor->SqlStr(), QString());
    EXPECT_FALSE(editor->state().sql_set_flag);
}

TEST_F(DesignerInterfaceTest, StartUpSetsTheSharedValuesAndAnEmptyStatement) {
    editor->setShowKnisaFlg(false);
    start();
    const FormulaEditorState& s = editor->state();
    EXPECT_EQ(s.StatusForRead, QStringLiteral("REGULAR"));
    EXPECT_EQ(editor->num_duv(), QStringLiteral("-1"));
    EXPECT_EQ(s.curr_tree, QStringLiteral("db"));
    EXPECT_EQ(s.default_parm_iturit_path, base() + QStringLiteral("duv_files/duv_default_parm_iturit.z2u"))
        << "one separator between the parts";
    EXPECT_EQ(editor->toolImage(QStringLiteral("t_make_sql")), QStringLiteral("t_make_sql_2"));
    EXPECT_EQ(editor->Text(), QString());
    EXPECT_EQ(editor->combo_type_sh->count(), 4) << "no \"Web - RV\" without the entry box";
    EXPECT_EQ(editor->type_sheilta(), QStringLiteral("רגילה"));
    // One item for the single line, SUM=SUM(), that the fixture writes to the Excel function file.
    EXPECT_EQ(editor->combo_excel_formula->count(), 1);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(DesignerInterfaceTest, ResolutionFactorsRoundHalvesToEven) {
    struct Case {
        int width;
        int res1020;
        int res615;
    } cases[] = {{1024, 1306, 787}, {60, 76, 46}, {800, 1020, 615}};
    // A factor is the base times the screen width over the design width of 800. Width 1024 gives
    // 1305.6 and 787.2, so 1306 and 787. Width 60 is the deciding case: 1020 * 60 / 800 = 76.5
    // goes to the even 76, where rounding halves up would give 77. The same editor is started each
    // time, so the factors must be worked out afresh.
    for (const Case& c : cases) {
        start(c.width, 768);
        EXPECT_EQ(editor->state().res_factor_1020, c.res1020) << c.width;
        EXPECT_EQ(editor->state().res_factor_615, c.res615) << c.width;
    }
}

TEST_F(DesignerInterfaceTest, ADesignWidthOfZeroStopsStartUpAtTheErrorBox) {
    start(1024, 768, 0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.endsWith(QStringLiteral(" Ocx_formula_editor --- Load_Editor")));
    // The checks from here on show how early start-up stopped: the path is not set, the grids do
    // not have their rows and the query types are not listed.
    EXPECT_TRUE(editor->state().curr_path.isEmpty());
    EXPECT_NE(editor->flex_sadot->Rows(), 22);
    EXPECT_EQ(editor->flex_db->Rows(), 0);
    EXPECT_EQ(editor->combo_type_sh->count(), 0);
}

TEST_F(DesignerInterfaceTest, MenuEntryAndHeaderPropertiesRoundTrip) {
    bool visible = true;
    // This setter changes both the flag and the box, whereas setShowKnisaFlg below changes the
    // flag alone.
    editor->setMenuEnterVisable(visible);
    EXPECT_TRUE(editor->ShowKnisaFlg());
    EXPECT_TRUE(editor->TxtMenuEnter->isVisibleTo(editor.get()));
    editor->setShowKnisaFlg(false);
    EXPECT_TRUE(editor->TxtMenuEnter->isVisibleTo(editor.get())) << "the flag alone leaves the box";
    QString text = QStringLiteral("120");
    editor->setOPE_MenuEnter(text);
    EXPECT_EQ(editor->OPE_MenuEnter(), text);
    struct Option {
        void (FormulaEditor::*let)(QString&);
        QString (FormulaEditor::*get)();
        const char* given;
        const char* got;
    } options[] = {
        {&FormulaEditor::setOPE_sw_middle_sum, &FormulaEditor::OPE_sw_middle_sum, "למטה", "למטה"},
        {&FormulaEditor::setOPE_sw_middle_sum, &FormulaEditor::OPE_sw_middle_sum, "other", "למעלה"},
        {&FormulaEditor::setOPE_view_or_print, &FormulaEditor::OPE_view_or_print, " מסך ", "מסך"},
        {&FormulaEditor::setOPE_view_or_print, &FormulaEditor::OPE_view_or_print, "x", "מדפסת"},
        {&FormulaEditor::setOPE_sw_Hide_sh, &FormulaEditor::OPE_sw_Hide_sh, "1", "1"},
        {&FormulaEditor::setOPE_w_total_sum_fore_color, &FormulaEditor::OPE_w_total_sum_fore_color, "255", "255"},
    };
    // The first two options keep one of two words: an unknown text falls back to the other word,
    // as "other" gives "למעלה" and "x" gives "מדפסת". Each fallback case follows one that set the
    // opposite word, so a setter that merely ignored the unknown text would fail. The last two
    // options hand back the text they were given.
    for (const Option& o : options) {
        QString value = QString::fromUtf8(o.given);
        (editor.get()->*o.let)(value);
        EXPECT_EQ((editor.get()->*o.get)(), QString::fromUtf8(o.got)) << o.given;
    }
}

} // namespace
} // namespace veltra::qry::testing
