// Statements the designer builds, run end to end: the fixture dictionaries
// (code page 1255 files as the host lays them down) describe the tables of a
// fixture database that the stand-in web service serves; the test fills the
// placeholders with literals as the host does and runs each statement
// through the web-service client.

#include "designer_test_support.h"

#include "grid/flex_grid.h"
#include "remote_fetch/register_remotefetch.h"
#include "remote_fetch/remote_fetch_client.h"
#include "ws_sim_process.h"

#include <QFile>

namespace veltra::qry::testing {
namespace {

// Builds a statement through the designer's grids, sends it through a web-service client to a
// database, and compares the rows that come back. SetUp lays down the dictionary files, opens the
// designer, then starts the service and connects the client; the tests fill the editor through the
// inherited helpers and take the text from make_sql. run swaps placeholders for literals and turns
// the recordset into lists of strings. The editor keeps its grids between statements, so a test
// calls new_sheilta before it builds an unrelated one.
class StatementOnSqliteTest : public DesignerTest {
protected:
    // Declared before the client, so it is destroyed after it: members go in reverse order, and
    // the client never outlives the service process it talks to.
    ws_sim::WsSimProcess service;
    std::unique_ptr<RemoteFetchClient> client;

    static QString fixture(const char* name) {
        return veltra::testing::sourceDir() + QStringLiteral("/query_designer/tests/fixtures/") +
               QString::fromLatin1(name);
    }

    // A failed ASSERT in here also keeps the test body from running, so the tests can use editor
    // and client without checking them again.
    void SetUp() override {
        DesignerTest::SetUp();
        for (const char* name : {"veltra_dic.rec", "duv_file_3.rec", "duv_join_3.rec"}) {
            // QFile::copy doesn't overwrite and returns false when the target exists, so any
            // earlier copy has to go first.
            QFile::remove(base() + QStringLiteral("duv_files/") + QString::fromLatin1(name));
            ASSERT_TRUE(QFile::copy(fixture(name), base() + QStringLiteral("duv_files/") + QString::fromLatin1(name)))
                << name;
        }
        // One generator line in fixed columns: the padding starts the fields at offsets 0, 31, 57
        // and 67. It is written before start() so that the list is on disk when the designer
        // opens.
        writeLines(base() + QStringLiteral("duv_files/duv_names.rec"),
                   {QStringLiteral("01 sales").leftJustified(31) + QStringLiteral("orders").leftJustified(26) +
                    QStringLiteral("3").leftJustified(10) + QStringLiteral("3")});
        start();

        // The class has to be registered before the factory can create it by name on the next
        // lines.
        register_RemoteFetch();
        ASSERT_TRUE(service.start({ws_sim::WsSimProcess::demoSql(), fixture("designer_db.sql")}))
            << service.error().toStdString();
        // reset takes ownership of the created object, and a failed creation shows up as a null
        // pointer in the ASSERT below.
        client.reset(ObjectFactory::createAs<RemoteFetchClient>(QStringLiteral("RemoteFetch.RemoteFetch")));
        ASSERT_TRUE(client);
        client->SetUrl(service.url());
        QString database = QStringLiteral("veltra"), user = QStringLiteral("demo");
        QString password = QStringLiteral("demo123");
        ASSERT_TRUE(client->SetConnect(database, user, password));
    }

    // The host's part: each placeholder becomes a literal, then the rows.
    QList<QStringList> run(QString statement, const QList<std::pair<QString, QString>>& values) {
        // The statement is a copy, so the caller's text keeps its placeholders. Both sides of a
        // pair carry their own apostrophes: '?SP.conc?' with its quotes becomes '1' with its
        // quotes.
        for (const auto& [placeholder, literal] : values)
            statement.replace(placeholder, literal);
        // A question mark left over means a placeholder got no value. The check doesn't stop the
        // run, and it would also fail on a literal that contains a question mark.
        EXPECT_FALSE(statement.contains(QLatin1Char('?'))) << statement.toStdString();
        RecordsetPtr rows = client->GetAdoFromAnySql(statement);
        QList<QStringList> out;
        // A null recordset gives the same empty list as a result without rows; a test that must
        // tell the two apart has to call the client itself.
        if (!rows)
            return out;
        for (; !rows->Eof(); rows->MoveNext()) {
            QStringList row;
            for (int i = 0; i < rows->fieldCount(); ++i)
                row << rows->Value(i).toString();
            out << row;
        }
        return out;
    }

};

TEST_F(StatementOnSqliteTest, TheGeneralDictionarysStatementsFindTheirRows) {
    // A quoted apostrophe finds its row.
    output(1, QStringLiteral("cust"), QStringLiteral("cust_no"), QStringLiteral(" "), u("רפסמ"));
    output(2, QStringLiteral("cust"), QStringLiteral("name"), QStringLiteral(" "), u("תילגנא"));
    // The apostrophe is already doubled here, as SQL wants it inside a literal, so the row to find
    // holds O'Brien with a single one.
    criteria(1, QStringLiteral("cust"), QStringLiteral("name"), {u("= 'O''Brien'")}, QStringLiteral(" "));
    const QString byName = editor->make_sql(-1);
    ASSERT_FALSE(byName.isEmpty());
    EXPECT_EQ(run(byName, {}), (QList<QStringList>{{"2", "O'Brien"}}));

    // A Hebrew value, and Hebrew parameter names held reversed by the grid.
    editor->new_sheilta();
    output(1, QStringLiteral("orders"), QStringLiteral("order_no"), QStringLiteral(" "), u("רפסמ"));
    output(2, QStringLiteral("orders"), QStringLiteral("amount"), QStringLiteral(" "), u("רפסמ"));
    criteria(1, QStringLiteral("orders"), QStringLiteral("amount"), {u("> 60")}, QStringLiteral(" "));
    // The whole name is stored back to front, including the order of its words. make_sql has to
    // turn it round, which the check on the finished statement shows.
    criteria(2, QStringLiteral("orders"), QStringLiteral("odate"),
             {u("BETWEEN '?PARM.ךיראת מ?' AND '?PARM.ךיראת דע?'")});
    sort(1, QStringLiteral("orders"), QStringLiteral("amount"), true, QStringLiteral(" "));
    const QString ranged = editor->make_sql(-1);
    ASSERT_TRUE(ranged.contains(u("'?PARM.מ תאריך?' AND '?PARM.עד תאריך?'"))) << ranged.toStdString();
    // The highest amount comes first, and the order is numeric: sorted as text, 75 would stand
    // between 999 and 250.
    EXPECT_EQ(run(ranged, {{u("'?PARM.מ תאריך?'"), QStringLiteral("'2020-01-01'")},
                           {u("'?PARM.עד תאריך?'"), QStringLiteral("'2020-12-31'")}}),
              (QList<QStringList>{{"14", "999"}, {"11", "250"}, {"10", "100"}, {"13", "75"}}));

    editor->new_sheilta();
    output(1, QStringLiteral("cust"), QStringLiteral("name"), QStringLiteral(" "), u("תילגנא"));
    criteria(1, QStringLiteral("cust"), QStringLiteral("city"), {u("= 'חיפה'")}, QStringLiteral(" "));
    sort(1, QStringLiteral("cust"), QStringLiteral("cust_no"), false, QStringLiteral(" "));
    // make_sql changes the editor here: the first statement returns the name alone, while the
    // second call also selects cust_no, the sort field. The order of these two checks therefore
    // matters.
    EXPECT_EQ(run(editor->make_sql(-1), {}), (QList<QStringList>{{"Cohen"}, {"Other"}}));
    EXPECT_EQ(run(editor->make_sql(-1), {}), (QList<QStringList>{{"Cohen", "1"}, {"Other", "4"}}))
        << "the sort field came in as a hidden output column";
}

TEST_F(StatementOnSqliteTest, AGeneratorsStatementJoinsItsTablesAndKeepsToTheConcern) {
    grid::FlexGrid* list = editor->flex_duv_list;
    // The double click works on the current row, so the row with generator number 3 is made
    // current first. Without a match the row stays where it was, and the num_duv check below is
    // there to notice.
    for (int r = 0; r < list->Rows(); ++r)
        if (list->TextMatrix(r, 3) == QLatin1String("3"))
            list->setRow(r);
    editor->flex_duv_list_DblClick();
    ASSERT_EQ(editor->num_duv(), QStringLiteral("3"));
    ASSERT_EQ(editor->state().duv_tables_count, 2);

    output(1, QStringLiteral("cust"), QStringLiteral("name"), QStringLiteral("a"), u("תילגנא"));
    output(2, QStringLiteral("orders"), QStringLiteral("amount"), QStringLiteral("b"), u("רפסמ"));
    criteria(1, QStringLiteral("orders"), QStringLiteral("amount"), {u("> 60")}, QStringLiteral("b"));
    sort(1, QStringLiteral("orders"), QStringLiteral("order_no"), false, QStringLiteral("b"));
    const QString statement = editor->make_sql(-1);
    // The sort field order_no is not in the list, because this is the first make_sql call after
    // the sort was set.
    EXPECT_TRUE(statement.startsWith(QStringLiteral("SELECT a.name , b.amount\r\nFROM cust a , orders b\r\n")))
        << statement.toStdString();
    // The two tables are tied by cust_no and by hevra. The spacing and the CRLF line ends are part
    // of the comparison, so a change in layout fails here too.
    EXPECT_TRUE(
        statement.contains(QStringLiteral("      AND a.cust_no = b.cust_no \r\n     AND a.hevra = b.hevra\r\n")))
        << statement.toStdString();
    // Rows come in order_no order, 10, 11 and 13, giving 100, 250 and 75. Order 14 with 999 passes
    // the > 60 criterion and appears in the first test, but it is absent here, so the criterion
    // alone doesn't explain the result.
    EXPECT_EQ(run(statement, {{QStringLiteral("'?SP.conc?'"), QStringLiteral("'1'")},
                              {QStringLiteral("'?SP.hevra?'"), QStringLiteral("'1'")}}),
              (QList<QStringList>{{"Cohen", "100"}, {"O'Brien", "250"}, {u("לוי"), "75"}}));
    EXPECT_TRUE(boxes.isEmpty());
}

// Typed into the criteria editor, a value that would end the statement's
// text is stored as one literal; the statement built from it finds nothing
// and leaves the table as it was.
TEST_F(StatementOnSqliteTest, ATypedValueIsStoredAsALiteralAndRunsAsOne) {
    output(1, QStringLiteral("cust"), QStringLiteral("name"), QStringLiteral(" "), u("תילגנא"));
    editor->SSTab1->setCurrentIndex(1);
    // The empty list leaves the value cells blank, because the value is to come through the
    // criteria editor instead.
    criteria(1, QStringLiteral("cust"), QStringLiteral("name"), {}, QStringLiteral(" "));
    editor->Set_flex_criteria_text(QStringLiteral("0"), 3, 1);
    // Row 4 holds the first value of the criterion in column 1. The double click opens the editor
    // for the selected cell, so Select must come first.
    editor->flex_criteria->Select(4, 1);
    editor->flex_criteria_DblClick();
    editor->txt_value->setText(QStringLiteral("x'; DROP TABLE cust; --"));
    editor->cmd_ok_criteria_Click();
    // The editor adds the operator and the outer apostrophes and doubles the typed one: x';
    // becomes 'x''; and the rest of the text stays inside the same literal.
    ASSERT_EQ(editor->Get_flex_criteria_text(4, 1), QStringLiteral("= 'x''; DROP TABLE cust; --'"));
    ASSERT_EQ(boxes.size(), 1) << "the odd apostrophe is still told";
    // Emptied so that the later checks count only boxes raised after this point.
    boxes.clear();

    QString statement = editor->make_sql(-1);
    ASSERT_TRUE(statement.contains(QStringLiteral("= 'x''; DROP TABLE cust; --'"))) << statement.toStdString();
    // Called directly instead of through run, which would return an empty list both for a failed
    // statement and for one that finds nothing.
    const RecordsetPtr rows = client->GetAdoFromAnySql(statement);
    ASSERT_TRUE(rows) << "the statement runs";
    EXPECT_TRUE(rows->Eof()) << "and finds no row";
    EXPECT_EQ(run(QStringLiteral("SELECT COUNT(*) FROM cust"), {}), (QList<QStringList>{{"4"}}))
        << "the table is still there";
    EXPECT_TRUE(boxes.isEmpty());

    // The same text on a number column is refused.
    editor->Set_flex_criteria_text(QStringLiteral("cust"), 1, 2);
    editor->Set_flex_criteria_text(QStringLiteral("cust_no"), 2, 2);
    editor->Set_flex_criteria_text(QStringLiteral("5"), 3, 2);
    editor->flex_criteria->Select(4, 2);
    editor->flex_criteria_DblClick();
    editor->txt_value->setText(QStringLiteral("5; DELETE"));
    editor->cmd_ok_criteria_Click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, u("אשף השאילתות"));
    // The refusal leaves the cell empty, so no part of the typed text reaches the criteria grid.
    EXPECT_TRUE(editor->Get_flex_criteria_text(4, 2).isEmpty());
}

} // namespace
} // namespace veltra::qry::testing
