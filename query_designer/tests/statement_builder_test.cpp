// The statement builder, driven as the client and the user drive it: the
// definition grids filled through the control's members, make_sql asked for
// the statement.

#include "designer_test_support.h"

#include "grid/flex_grid.h"
#include "richtext/rich_text_box.h"
#include "statement/sql_builder.h"


#include <QAction>
#include <QLabel>

#include <functional>

namespace veltra::qry::testing {
namespace {

// Fills the definition grids through the control, asks make_sql for the statement and compares it
// to the character. Mode -1 writes the statement into the box and reports what stops it; mode 0
// only returns the text and stays silent. Where the final text would hide the order or grouping of
// parts, the tests read the work list of the latest build, one column for each clause. Without a
// generator the names come from the general dictionary; loadGenerator replaces it with tables that
// have aliases, parents and join conditions, and the builder then adds these joins by itself.
class StatementBuilderTest : public DesignerTest {
protected:
    // Returns a copy of one clause's entries as the latest build left them, before commas, AND and
    // OR are put between them.
    QStringList work(int column) const { return editor->work_list().columns[size_t(column)]; }

    // A generator dictionary and its join file under duv_files, loaded.
    void loadGenerator(const QString& number, const QStringList& dictionary, const QStringList& joins) {
        // The number appears in both file names and is passed to load_db as well, so the three
        // have to agree.
        const QString dic = base() + QStringLiteral("duv_files/duv_file_") + number + QStringLiteral(".rec");
        const QString join = base() + QStringLiteral("duv_files/duv_join_") + number + QStringLiteral(".rec");
        writeLines(dic, dictionary);
        writeLines(join, joins);
        editor->load_db(dic, number.toInt(), join, QStringLiteral("generator"));
        // A fatal assertion inside a helper ends only the helper. The calling test runs on without
        // its generator, so this failure is the one to read first.
        ASSERT_GT(editor->state().duv_tables_count, 0);
    }

    // cust: entry 0, alias a, number 1, base table; orders: alias b, outer,
    // number 2, joined to cust.
    void loadSalesGenerator() {
        // The last two arguments of a dictionary line are the table's number and its parent's
        // number: orders is 2 under 1, cust is 1 under 0 and so the base. A join line opens with
        // the number of the table it belongs to, and 1 has no condition.
        loadGenerator(QStringLiteral("5"),
                      {duvFileLine("cust", "cust_no", "a", "", "1", "0"), duvFileLine("cust", "name", "a", "", "1", "0"),
                       duvFileLine("orders", "cust_no", "b", "y", "2", "1"),
                       duvFileLine("orders", "date", "b", "y", "2", "1")},
                      {QStringLiteral("1"), QStringLiteral("2   a.cust_no  =   b.cust_no")});
    }
};

TEST_F(StatementBuilderTest, TheWorkedExampleComesOutByteForByte) {
    start();
    loadSalesGenerator();
    output(1, QStringLiteral("cust"), QStringLiteral("cust_no"), QStringLiteral("a"));
    output(2, QStringLiteral("cust"), QStringLiteral("name"), QStringLiteral("a"));
    // Two lines in one criteria column are alternatives and become one bracketed OR group. The
    // next criteria column starts a group of its own, joined by AND.
    criteria(1, QStringLiteral("cust"), QStringLiteral("name"), {QStringLiteral("= 'X'"), QStringLiteral("= 'Y'")},
             QStringLiteral("a"));
    // No output column uses orders. This criterion alone brings the table into FROM, with its
    // outer mark, and the join to cust into WHERE.
    criteria(2, QStringLiteral("orders"), QStringLiteral("date"),
             {QStringLiteral("BETWEEN '01/01/2020' AND '31/12/2020'")}, QStringLiteral("b"));
    sort(1, QStringLiteral("cust"), QStringLiteral("name"), true, QStringLiteral("a"));

    const QString statement = editor->make_sql(-1);
    // The base table contributes the first condition, on conc and hevra, then comes the join, then
    // the criteria groups in column order. The line breaks and the blanks before AND and OR are
    // part of the comparison.
    const QString expected = QStringLiteral(
        "SELECT a.cust_no , a.name\r\n"
        "FROM cust a , OUTER orders b\r\n"
        "WHERE a.conc = '?SP.conc?' \r\n"
        "     AND a.hevra = '?SP.hevra?'\r\n"
        "      AND a.cust_no = b.cust_no\r\n"
        "      AND ( a.name = 'X'\r\n"
        "      OR  a.name = 'Y' )\r\n"
        "      AND ( b.date BETWEEN '01/01/2020' AND '31/12/2020' )\r\n"
        "ORDER BY a.name DESC \r\n");
    EXPECT_EQ(statement.toStdString(), expected.toStdString());
    EXPECT_EQ(editor->txt_formula->text(), expected) << "the box holds it with its CR LF";
    EXPECT_EQ(editor->Text(), expected);
    EXPECT_EQ(editor->sw_auto(), u("כ"));
    EXPECT_EQ(editor->toolImage(QStringLiteral("t_make_sql")), QStringLiteral("t_make_sql"));
    EXPECT_EQ(editor->pic_sw_auto->property("image").toString(), QStringLiteral("t_auto"));

    EXPECT_EQ(work(kSqlSelect), (QStringList{"a.cust_no", "a.name"}));
    EXPECT_EQ(work(kSqlFrom), (QStringList{"cust a", "OUTER orders b"}));
    // The brackets are stored in the entries themselves, so a group is spread over neighbouring
    // entries and losing one would unbalance it. The second alternative starts with a blank, which
    // is why two blanks follow OR in the statement.
    EXPECT_EQ(work(kSqlWhere),
              (QStringList{"a.conc = '?SP.conc?' \r\n     AND a.hevra = '?SP.hevra?'", "a.cust_no = b.cust_no",
                           "( a.name = 'X'", " a.name = 'Y' )",
                           "( b.date BETWEEN '01/01/2020' AND '31/12/2020' )"}));
    // The blank after DESC belongs to the entry. It explains the blank before the line break
    // above, and the two blanks before the comma in the table of cases below.
    EXPECT_EQ(work(kSqlOrderBy), (QStringList{"a.name DESC "}));
    // The hidden grid holds the same under its titles.
    EXPECT_EQ(editor->flex_for_sql->TextMatrix(0, 2), QStringLiteral("where"));
    EXPECT_EQ(editor->flex_for_sql->TextMatrix(2, 1), QStringLiteral("OUTER orders b"));
    EXPECT_TRUE(boxes.isEmpty());

    // A hand edit back to the generated text is the builder's again.
    editor->txt_formula->setText(expected + QStringLiteral("x"));
    EXPECT_EQ(editor->sw_auto(), u("ל"));
    EXPECT_EQ(editor->toolImage(QStringLiteral("t_make_sql")), QStringLiteral("t_make_sql_2"));
    EXPECT_EQ(editor->pic_sw_auto->property("image").toString(), QStringLiteral("t_no_auto"));
    editor->txt_formula->setText(expected);
    EXPECT_EQ(editor->sw_auto(), u("כ"));
    EXPECT_EQ(editor->toolImage(QStringLiteral("t_make_sql")), QStringLiteral("t_make_sql"));
}

// Each case fills the grids of a freshly started control (general
// dictionary: orders.order_no, orders.cust_name, items.item_no).
TEST_F(StatementBuilderTest, TheBuilderTable) {
    const QString orders = QStringLiteral("orders"), items = QStringLiteral("items");
    const QString order_no = QStringLiteral("order_no"), cust_name = QStringLiteral("cust_name"),
                  item_no = QStringLiteral("item_no");
    // fill is kept as a function so that it runs inside the loop, after the case's own start(). It
    // reaches the editor through the fixture at that moment, and so works on the control of its
    // own round.
    struct Case {
        const char* name;
        std::function<void()> fill;
        const char* statement;
    };
    const Case cases[] = {
        {"empty grids", [] {}, ""},
        {"a formula column selects ' ' and adds no table",
         [&] {
             // Column 1 holds orders.order_no and also a formula in row 17. The formula wins: the
             // column selects ' ' and orders stays out of FROM.
             output(1, orders, order_no);
             editor->Set_flex_sadot_text(QStringLiteral("=A+B"), 17, 1);
             output(2, items, item_no);
         },
         "SELECT ' ' , items.item_no\r\nFROM items\r\n"},
        {"a table without a field, a field twice",
         [&] {
             // An output column with a table and no field still puts the table into FROM but
             // selects nothing. item_no, given twice, is selected once.
             output(1, orders, QString());
             output(2, items, item_no);
             output(3, items, item_no);
         },
         "SELECT items.item_no\r\nFROM orders , items\r\n"},
        {"lines 1 and 3; a column without line 1 opens its group with its first filled line",
         [&] {
             // The output column carries the number type, which the criteria column on the same
             // field takes over; that is why = 5 is accepted without quotes.
             output(1, orders, order_no, QStringLiteral(" "), u("רפסמ"));
             criteria(1, orders, cust_name, {QStringLiteral("= 'x'"), QString(), QStringLiteral("= 'z'")});
             criteria(2, orders, order_no, {QString(), QStringLiteral("= 5")});
         },
         "SELECT orders.order_no\r\nFROM orders\r\nWHERE ( orders.cust_name = 'x'\r\n"
         "      OR  orders.cust_name = 'z' )\r\n      AND ( orders.order_no = 5 )\r\n"},
        {"lines 2 to 4 after line 1 was cleared make one group",
         [&] {
             output(1, orders, order_no, QStringLiteral(" "), u("רפסמ"));
             criteria(1, orders, order_no,
                      {QString(), QStringLiteral("= 2"), QStringLiteral("= 3"), QStringLiteral("= 4")});
         },
         "SELECT orders.order_no\r\nFROM orders\r\nWHERE ( orders.order_no = 2\r\n"
         "      OR  orders.order_no = 3\r\n      OR  orders.order_no = 4 )\r\n"},
        {"a line equal to one of an earlier group stays in its own group",
         [&] {
             // Both groups contain = 2. Dropping repeated conditions over the whole list would
             // take it out of the second group and change what that group lets through.
             output(1, orders, order_no, QStringLiteral(" "), u("רפסמ"));
             criteria(1, orders, order_no, {QStringLiteral("= 1"), QStringLiteral("= 2"), QStringLiteral("= 5")});
             criteria(2, orders, order_no, {QStringLiteral("= 3"), QStringLiteral("= 2"), QStringLiteral("= 6")});
         },
         "SELECT orders.order_no\r\nFROM orders\r\nWHERE ( orders.order_no = 1\r\n"
         "      OR  orders.order_no = 2\r\n      OR  orders.order_no = 5 )\r\n"
         "      AND ( orders.order_no = 3\r\n      OR  orders.order_no = 2\r\n"
         "      OR  orders.order_no = 6 )\r\n"},
        {"four lines, and a second column joined by AND",
         [&] {
             output(1, orders, order_no, QStringLiteral(" "), u("רפסמ"));
             // With each of the four lines filled the bracket opens at the first and closes only
             // at the fourth.
             criteria(1, orders, order_no,
                        {QStringLiteral("= 1"), QStringLiteral("= 2"), QStringLiteral("= 3"), QStringLiteral("> 9")});
             criteria(2, items, item_no, {QStringLiteral("IN ( 'a' , 'b' )")});
         },
         "SELECT orders.order_no\r\nFROM orders , items\r\nWHERE ( orders.order_no = 1\r\n"
         "      OR  orders.order_no = 2\r\n      OR  orders.order_no = 3\r\n      OR  orders.order_no > 9 )\r\n"
         "      AND ( items.item_no IN ( 'a' , 'b' ) )\r\n"},
        {"descending before the next entry",
         [&] {
             output(1, orders, cust_name);
             output(2, orders, order_no);
             // The descending entry ends in a blank of its own and the separator adds another,
             // hence DESC followed by two blanks and a comma.
             sort(1, orders, cust_name, true);
             sort(2, orders, order_no);
         },
         "SELECT orders.cust_name , orders.order_no\r\nFROM orders\r\n"
         "ORDER BY orders.cust_name DESC  , orders.order_no\r\n"},
        {"a Hebrew parameter name, stored reversed, in reading order",
         [&] {
             // The grid holds the parameter name reversed; only the name between the question
             // marks is turned round, while = and PARM stay as they are.
             output(1, orders, cust_name);
             criteria(1, orders, cust_name, {u("= '?PARM.חוקל םש?'")});
         },
         "SELECT orders.cust_name\r\nFROM orders\r\nWHERE ( orders.cust_name = '?PARM.שם לקוח?' )\r\n"},
    };
    for (const Case& c : cases) {
        // The fixture's SetUp and TearDown are called by hand for each case, on top of the calls
        // the test framework makes around the whole test. Both therefore have to bear being run
        // repeatedly.
        SetUp();
        boxes.clear();
        start();
        c.fill();
        EXPECT_EQ(editor->make_sql(-1).toStdString(), std::string(c.statement)) << c.name;
        EXPECT_EQ(editor->txt_formula->text().toStdString(), std::string(c.statement)) << c.name;
        EXPECT_EQ(editor->sw_auto(), u("כ")) << c.name;
        EXPECT_TRUE(boxes.isEmpty()) << c.name;
        TearDown();
    }
}

TEST_F(StatementBuilderTest, ACriterionEqualToAJoinConditionKeepsItsGroup) {
    // The join condition is written once; the criterion that reads the same
    // is still its group's first alternative.
    start();
    // The join line of table 2 is a plain condition, b.kind = 'A', chosen to read the same as the
    // first criterion below.
    loadGenerator(QStringLiteral("6"),
                  {duvFileLine("cust", "cust_no", "a", "", "1", "0"), duvFileLine("orders", "kind", "b", "", "2", "1")},
                  {QStringLiteral("1"), QStringLiteral("2   b.kind = 'A'")});
    output(1, QStringLiteral("orders"), QStringLiteral("kind"), QStringLiteral("b"));
    // The first alternative carries the group's opening bracket. If it were dropped as a repeat of
    // the join condition, OR b.kind = 'B' ) would be left without its beginning.
    criteria(1, QStringLiteral("orders"), QStringLiteral("kind"), {QStringLiteral("= 'A'"), QStringLiteral("= 'B'")},
             QStringLiteral("b"));
    EXPECT_EQ(editor->make_sql(0).toStdString(),
              std::string("SELECT b.kind\r\n"
                          "FROM orders b , cust a\r\n"
                          "WHERE a.conc = '?SP.conc?' \r\n"
                          "     AND a.hevra = '?SP.hevra?'\r\n"
                          "      AND b.kind = 'A'\r\n"
                          "      AND ( b.kind = 'A'\r\n"
                          "      OR  b.kind = 'B' )\r\n"));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(StatementBuilderTest, ANewQueryDoesNotTakeThePreviousStatementForTheBuildersOwn) {
    start();
    output(1, QStringLiteral("orders"), QStringLiteral("order_no"));
    const QString previous = editor->make_sql(-1);
    ASSERT_FALSE(previous.isEmpty());
    // Starting a new query must also forget the last generated statement. If it were remembered,
    // typing the same text again below would be taken for the builder's work.
    editor->new_sheilta();
    // Over empty grids the after-edit check finds the box in step.
    editor->sw_match_tabs_and_sql();
    EXPECT_EQ(editor->toolImage(QStringLiteral("t_make_sql")), QStringLiteral("t_make_sql"));
    // The previous query's statement typed again is the user's own text.
    editor->txt_formula->setText(previous);
    EXPECT_EQ(editor->sw_auto(), u("ל"));
    EXPECT_EQ(editor->toolImage(QStringLiteral("t_make_sql")), QStringLiteral("t_make_sql_2"));
}

TEST_F(StatementBuilderTest, ASortFieldOutsideTheOutputBecomesAHiddenColumnListedFromTheNextBuild) {
    start();
    output(1, QStringLiteral("orders"), QStringLiteral("order_no"));
    // items.item_no is not among the output columns. The first build sorts by it and adds items to
    // FROM but leaves it out of SELECT; the column it appends to the output grid is read by the
    // next build.
    sort(1, QStringLiteral("items"), QStringLiteral("item_no"));
    EXPECT_EQ(editor->make_sql(0),
              QStringLiteral("SELECT orders.order_no\r\nFROM orders , items\r\nORDER BY items.item_no\r\n"));
    // The appended column is complete: caption, table, field, the no word in row 7 so that it is
    // not displayed, and the English type.
    EXPECT_EQ(editor->flex_sadot->TextMatrix(1, 2), u("שדה לא גלוי"));
    EXPECT_EQ(editor->Get_flex_sadot_text(4, 2), QStringLiteral("items"));
    EXPECT_EQ(editor->Get_flex_sadot_text(5, 2), QStringLiteral("item_no"));
    EXPECT_EQ(editor->flex_sadot->TextMatrix(7, 2), u("ל"));
    EXPECT_EQ(editor->Get_flex_sadot_text(2, 2), u("תילגנא"));
    // In the second build the sort field matches output column 2, so it is selected and no third
    // column is added.
    EXPECT_EQ(editor->make_sql(0), QStringLiteral("SELECT orders.order_no , items.item_no\r\nFROM orders , items\r\n"
                                                  "ORDER BY items.item_no\r\n"));
    EXPECT_TRUE(editor->Get_flex_sadot_text(1, 3).isEmpty()) << "only once";
    EXPECT_TRUE(editor->txt_formula->text().isEmpty()) << "mode 0 only returns the text";
}

TEST_F(StatementBuilderTest, ACriteriaColumnWithoutTypeTakesItFromTheMatchingOutputColumn) {
    start();
    // Three ways to a type are prepared: a matching output column with the number type, one with
    // the English Z2U type, and criteria column 2, whose field is in no output column.
    output(1, QStringLiteral("orders"), QStringLiteral("order_no"), QStringLiteral(" "), u("רפסמ"));
    output(2, QStringLiteral("orders"), QStringLiteral("cust_name"), QStringLiteral(" "), u("Z2U תילגנא"));
    criteria(1, QStringLiteral("orders"), QStringLiteral("order_no"), {QStringLiteral("> 5")});
    criteria(2, QStringLiteral("items"), QStringLiteral("item_no"), {});
    criteria(3, QStringLiteral("orders"), QStringLiteral("cust_name"), {});
    editor->make_sql(0);
    EXPECT_EQ(editor->flex_criteria->TextMatrix(3, 1), u("רפסמ"));
    // Without a match the type falls back to English. The Z2U variant in column 3 is reduced to
    // plain English, so both end with the same word.
    EXPECT_EQ(editor->flex_criteria->TextMatrix(3, 2), u("תילגנא")) << "no matching output column";
    EXPECT_EQ(editor->flex_criteria->TextMatrix(3, 3), u("תילגנא")) << "English Z2U";
    // The accessor does not return the cell as shown: the cell holds the word for number, the
    // accessor gives 5.
    EXPECT_EQ(editor->Get_flex_criteria_text(3, 1), QStringLiteral("5"));
}

TEST_F(StatementBuilderTest, JoinsWalkUpToTheBaseTableAndAMissingParentStopsTheChain) {
    start();
    // The parent numbers form the chain leaf 3, mid 2, base 1, ending at 0. lost names parent 9,
    // which no line of the dictionary has.
    loadGenerator(QStringLiteral("3"),
                  {duvFileLine("base", "id", "a", "", "1", "0"), duvFileLine("mid", "id", "m", "", "2", "1"),
                   duvFileLine("leaf", "id", "l", "", "3", "2"), duvFileLine("lost", "id", "x", "", "4", "9")},
                  {QStringLiteral("1"), QStringLiteral("2   a.id = m.id AND   m.BRAND = a.BRAND"),
                   QStringLiteral("3   m.id = l.id"), QStringLiteral("4   x.id = z.id")});
    const QString base = QStringLiteral("a.conc = '?SP.conc?' \r\n     AND a.hevra = '?SP.hevra?'");

    // The leaf brings its parents, their conditions and the base condition;
    // only the stand-alone AND breaks the line.
    output(1, QStringLiteral("leaf"), QStringLiteral("id"), QStringLiteral("l"));
    editor->make_sql(0);
    // The table asked for comes first; its parents follow from the base downwards, so base stands
    // before mid although mid is the nearer one. The join conditions keep the same order, from the
    // base to the leaf.
    EXPECT_EQ(work(kSqlFrom), (QStringList{"leaf l", "base a", "mid m"}));
    // BRAND contains the letters AND and must stay whole. The separate AND gets the line break,
    // and the three blanks that followed it in the join file shrink to one.
    EXPECT_EQ(work(kSqlWhere),
              (QStringList{base, "a.id = m.id \r\n     AND m.BRAND = a.BRAND", "m.id = l.id"}));

    // A parent missing from the list: the table's own condition only.
    output(1, QStringLiteral("lost"), QStringLiteral("id"), QStringLiteral("x"));
    editor->make_sql(0);
    EXPECT_EQ(work(kSqlFrom), (QStringList{"lost x"}));
    // The chain from lost never reaches entry 0, so the condition on conc and hevra is absent as
    // well.
    EXPECT_EQ(work(kSqlWhere), (QStringList{"x.id = z.id"}));

    // Entry 0 without a condition still brings the base condition.
    output(1, QStringLiteral("base"), QStringLiteral("id"), QStringLiteral("a"));
    editor->make_sql(0);
    EXPECT_EQ(work(kSqlWhere), (QStringList{base}));
}

TEST_F(StatementBuilderTest, ParentsThatNameEachOtherEndTheChainInsteadOfLooping) {
    start();
    loadGenerator(QStringLiteral("4"),
                  {duvFileLine("one", "id", "a", "", "1", "2"), duvFileLine("two", "id", "b", "", "2", "1")},
                  {QStringLiteral("1   a.id = b.id"), QStringLiteral("2   b.id = a.id")});
    // The walk goes from two to its parent one, whose parent is two again. A table already taken
    // ends the walk, so each table and each condition appears once.
    output(1, QStringLiteral("two"), QStringLiteral("id"), QStringLiteral("b"));
    editor->make_sql(0);
    EXPECT_EQ(work(kSqlFrom), (QStringList{"two b", "one a"}));
    EXPECT_EQ(work(kSqlWhere), (QStringList{"a.id = b.id", "b.id = a.id"}));
}

TEST_F(StatementBuilderTest, TheWorkListGrowsSoNoCriterionIsLost) {
    // Thirty criteria columns of two lines each: sixty where entries.
    start();
    output(1, QStringLiteral("orders"), QStringLiteral("order_no"), QStringLiteral(" "), u("רפסמ"));
    // Each column gives two entries, = c and = c + 100. Column 30 therefore ends in = 130, the
    // sixtieth entry.
    for (int c = 1; c <= 30; ++c)
        criteria(c, QStringLiteral("orders"), QStringLiteral("order_no"),
                 {QStringLiteral("= %1").arg(c), QStringLiteral("= %1").arg(c + 100)});
    const QString statement = editor->make_sql(0);
    EXPECT_EQ(work(kSqlWhere).size(), 60);
    EXPECT_TRUE(statement.contains(QStringLiteral("( orders.order_no = 30\r\n      OR  orders.order_no = 130 )")));
    // Row 0 of the hidden grid holds the titles, so sixty entries need at least 61 rows, and the
    // last entry sits in row 60.
    EXPECT_GE(editor->flex_for_sql->Rows(), 61);
    EXPECT_EQ(editor->flex_for_sql->TextMatrix(60, 2), QStringLiteral(" orders.order_no = 130 )"));

    // Sixty criteria columns as values give sixty groups.
    std::vector<duv_table_rec> none;
    // Here the builder is called directly with an empty generator list and a table count of 0, and
    // the criteria come as values instead of from a grid.
    SqlStatementBuilder builder(editor.get(), none, 0);
    DefinitionGrids grids;
    for (int c = 1; c <= 60; ++c) {
        CriteriaColumn k;
        k.table = QStringLiteral("t");
        k.field = QStringLiteral("f");
        // There are no output columns to take a type from, so the column has to bring its own.
        // With one line filled, the group opens and closes within a single entry.
        k.type_word = u("רפסמ");
        k.lines[0] = QStringLiteral("= %1").arg(c);
        grids.criteria.push_back(k);
    }
    SqlWorkList list;
    std::vector<new_sade_rec> hidden;
    const QString built = builder.build(grids, list, hidden);
    // Sixty columns of one line give sixty entries. The statement must end with the sixtieth
    // group, so a limit that cut the tail would show here.
    EXPECT_EQ(list.count(kSqlWhere), 60);
    EXPECT_TRUE(built.endsWith(QStringLiteral("      AND ( t.f = 60 )\r\n")));
}

// Names the dictionary does not hold and criteria that are not literals
// stop the build: mode -1 says where, mode 0 stays silent, the box and the
// grids keep what they held.
TEST_F(StatementBuilderTest, OnlyDictionaryNamesAndLiteralValuesAreWritten) {
    struct Case {
        const char* name;
        std::function<void()> fill;
        const char* where;
    };
    const Case cases[] = {
        {"a table not in the dictionary",
         [this] { output(1, QStringLiteral("cust;DROP"), QStringLiteral("order_no")); },
         "לשונית \"שדות\", עמודה 1"},
        {"a field not in the dictionary",
         [this] {
             // The output column is valid and order_no exists in orders; only the sort field is
             // wrong, as item_no belongs to items. The message must name the sort tab and not the
             // output tab.
             output(1, QStringLiteral("orders"), QStringLiteral("order_no"));
             sort(1, QStringLiteral("orders"), QStringLiteral("item_no"));
         },
         "לשונית \"מיון\", עמודה 1"},
        {"a number criterion with more after it",
         [this] {
             output(1, QStringLiteral("orders"), QStringLiteral("order_no"), QStringLiteral(" "), u("רפסמ"));
             // Criteria column 1 is in order, so the 2 in the message shows that the column is
             // really counted. The text > 5 OR 1=1 begins as a number comparison, but the whole
             // line has to be one.
             criteria(1, QStringLiteral("orders"), QStringLiteral("cust_name"), {QStringLiteral("= 'a'")});
             criteria(2, QStringLiteral("orders"), QStringLiteral("order_no"), {QStringLiteral("> 5 OR 1=1")});
         },
         "לשונית \"תנאים\", עמודה 2):\r\n> 5 OR 1=1"},
        {"a host record's quoted trick",
         [this] {
             output(1, QStringLiteral("orders"), QStringLiteral("order_no"));
             // The first line is a plain literal and the second is not. The message quotes the
             // refused line, not the first line of its column.
             criteria(1, QStringLiteral("orders"), QStringLiteral("cust_name"),
                        {QStringLiteral("= 'a'"), QStringLiteral("= 'x' OR '1'='1'")});
         },
         "לשונית \"תנאים\", עמודה 1):\r\n= 'x' OR '1'='1'"},
        {"a criterion without its field",
         [this] {
             output(1, QStringLiteral("orders"), QStringLiteral("order_no"));
             // A value without a field cannot be written as a condition. The build stops and names
             // the column instead of leaving the criterion out.
             criteria(1, QStringLiteral("orders"), QString(), {QStringLiteral("= 'a'")});
         },
         "לשונית \"תנאים\", עמודה 1"},
    };
    for (const Case& c : cases) {
        SetUp();
        boxes.clear();
        start();
        c.fill();
        QString before = QStringLiteral("SELECT kept FROM before");
        // The box gets a text of its own before both builds, so that a refused build which cleared
        // or replaced it would be noticed. As this is not the builder's text, sw_auto has to
        // answer no afterwards.
        editor->setText(before);
        EXPECT_TRUE(editor->make_sql(0).isEmpty()) << c.name;
        EXPECT_TRUE(boxes.isEmpty()) << "mode 0 is silent: " << c.name;
        EXPECT_TRUE(editor->make_sql(-1).isEmpty()) << c.name;
        ASSERT_EQ(boxes.size(), 1) << c.name;
        EXPECT_EQ(boxes[0].title, u("אשף השאילתות")) << c.name;
        EXPECT_TRUE(boxes[0].text.contains(u(c.where))) << c.name << ": " << boxes[0].text.toStdString();
        EXPECT_EQ(editor->txt_formula->text(), before) << c.name;
        EXPECT_EQ(editor->sw_auto(), u("ל")) << c.name;
        // The sort case would have been a candidate for a hidden column. Its absence shows that a
        // refused build does not touch the output grid.
        EXPECT_TRUE(editor->Get_flex_sadot_text(1, 2).isEmpty()) << "no hidden column: " << c.name;
        TearDown();
    }
}

TEST_F(StatementBuilderTest, WithAGeneratorTheAliasMustBeTheTablesOwn) {
    start();
    loadSalesGenerator();
    // cust is in the generator with alias a, so the same table and field under z are refused. The
    // next call overwrites this column with the right alias and the build goes through.
    output(1, QStringLiteral("cust"), QStringLiteral("name"), QStringLiteral("z"));
    EXPECT_TRUE(editor->make_sql(0).isEmpty());
    output(1, QStringLiteral("cust"), QStringLiteral("name"), QStringLiteral("a"));
    EXPECT_EQ(editor->make_sql(0),
              QStringLiteral("SELECT a.name\r\nFROM cust a\r\nWHERE a.conc = '?SP.conc?' \r\n     AND a.hevra = "
                             "'?SP.hevra?'\r\n"));
    // The general dictionary's names are gone with it.
    output(2, QStringLiteral("orders"), QStringLiteral("order_no"));
    EXPECT_TRUE(editor->make_sql(0).isEmpty());

    // A generator table without an alias letter would give ".id".
    loadGenerator(QStringLiteral("6"), {duvFileLine("plain", "id", "", "", "1", "0")}, {QStringLiteral("1")});
    output(1, QStringLiteral("plain"), QStringLiteral("id"), QStringLiteral(" "));
    // The table in column 2 is emptied so that orders from the step before is not what stops this
    // build.
    editor->Set_flex_sadot_text(QString(), 4, 2);
    EXPECT_TRUE(editor->make_sql(0).isEmpty());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(StatementBuilderTest, TheMakeStatementButtonAsksBeforeHandEditsAreLost) {
    start();
    output(1, QStringLiteral("orders"), QStringLiteral("order_no"));
    editor->toolButton(QStringLiteral("t_make_sql"))->trigger();
    EXPECT_EQ(editor->Text(), QStringLiteral("SELECT orders.order_no\r\nFROM orders\r\n"));
    editor->txt_formula->setText(QStringLiteral("SELECT 1"));
    ASSERT_EQ(editor->toolImage(QStringLiteral("t_make_sql")), QStringLiteral("t_make_sql_2"));
    // This answerer replaces the one set before it, so it has to append to boxes itself or the
    // question would go unrecorded. The count of one below also shows that the first press, over
    // an empty box, asked nothing.
    msgbox::setAnswerer([this](const msgbox::Request& r) {
        boxes.append(r);
        return int(msgbox::No);
    });
    editor->toolButton(QStringLiteral("t_make_sql"))->trigger();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(editor->Text(), QStringLiteral("SELECT 1")) << "No keeps the hand edit";

    // Row 7 of the only output column becomes no, which leaves nothing to display and makes the
    // build stop after the question has been answered.
    editor->Set_flex_sadot_text(u("ל"), 7, 1);
    msgbox::setAnswerer([this](const msgbox::Request& r) {
        boxes.append(r);
        return int(msgbox::Yes);
    });
    editor->toolButton(QStringLiteral("t_make_sql"))->trigger();
    // The three boxes are the question answered with No, the question answered with Yes, and the
    // message that at least one field must be displayed. Yes alone does not clear the hand edit:
    // the box is replaced only when a build succeeds.
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[2].text, u("יש לבחור לפחות שדה אחד לתצוגה"));
    EXPECT_EQ(editor->Text(), QStringLiteral("SELECT 1"));
}

} // namespace
} // namespace veltra::qry::testing
