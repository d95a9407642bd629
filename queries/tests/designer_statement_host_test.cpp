// What the designer builds and saves of the grids the user fills, in the
// designer the client opens over a session with the stand-in host: every
// criterion line reaches the statement, in the group of its column; every
// column that holds anything goes to the host, also after an empty one; and
// a range on a title with quote marks makes placeholders the host can fill.
// The records are compared with their layouts field by field, as the host
// reads them.

#include "designer_host_support.h"

#include "foundation_state.h"
#include "frm_formula_editor.h"
#include "queries_state.h"
#include "shell/FormulaEditor.h"

#include "host_codec.h"
#include "grid/flex_grid.h"
#include "z2u_func/c_general.h"

#include <QAction>
#include <QLineEdit>
#include <QTabWidget>

namespace veltra {
namespace {

// One fixed-width field of a record: the text left-justified in its width.
QString field(const QString& text, int width) { return text.leftJustified(width, QLatin1Char(' '), true); }
QString u(const char* text) { return QString::fromUtf8(text); }
// A record as the wire carries it: the blanks that end the data field do
// not travel.
std::string carried(QString record) {
    while (record.endsWith(QLatin1Char(' ')))
        record.chop(1);
    return record.toStdString();
}

struct SadeFields {
    QString caption, width, type, format, table, field, displayed;
};
// The client's SADE record: caption 50, width 4, type 5, format 30, table
// 10, field 20, pivot 10, displayed 1, alias 2, operation 10, subtotal 1,
// grouping 1, font colour 20, cell colour 20, bold, underline and italic
// letters, calculation 20, spacing 2, zero sums 1, formula 255.
QString sadeRecord(const SadeFields& f) {
    return field(f.caption, 50) + field(f.width, 4) + field(f.type, 5) + field(f.format, 30) + field(f.table, 10) +
           field(f.field, 20) + field(QString(), 10) + field(f.displayed, 1) + field(QString(), 2) +
           field(QString(), 10) + field(QString(), 1) + field(QString(), 1) + field(QString(), 20) +
           field(QString(), 20) + u("ללל") + field(QString(), 20) + field(QString(), 2) + field(QString(), 1) +
           field(QString(), 255);
}
// The client's WHERE record: table 10, field 20, type 5, four lines of 100,
// alias 2.
QString whereRecord(const char* table, const char* name, const char* type, const QStringList& lines) {
    QString rec = field(QString::fromLatin1(table), 10) + field(QString::fromLatin1(name), 20) +
                  field(QString::fromLatin1(type), 5);
    for (int i = 0; i < 4; ++i)
        rec += field(lines.value(i), 100);
    return rec + field(QString(), 2);
}

class DesignerStatementHost : public testing::DesignerHostTest {
protected:
    qry::FormulaEditor* editor = nullptr;

    void SetUp() override {
        DesignerHostTest::SetUp();
        queriesOfCompanyZero();
    }

    void pick(int tab, const QString& key) { pickDictionaryField(editor, tab, key); }
    // The user types the text into the cell, or empties it with the
    // backspace key when the text is empty, and ends with Enter.
    void type(grid::FlexGrid& grid, int row, int col, const QString& text) {
        grid.setFocus();
        grid.Select(row, col);
        if (text.isEmpty()) {
            QTest::keyClick(&grid, Qt::Key_Backspace);
        } else {
            QTest::keyClick(&grid, text[0].toLatin1());
        }
        ASSERT_TRUE(grid.isEditing());
        if (text.size() > 1)
            keys(grid.editorWidget(), text.mid(1));
        QTest::keyClick(grid.editorWidget(), Qt::Key_Return);
        // The cell shows what was typed (what it keeps may differ).
        ASSERT_EQ(grid.TextDisplay(row, col), text);
    }
    // The keys of the text, a Hebrew letter as the Hebrew keyboard gives it
    // (the letter's own key and text).
    static void keys(QWidget* to, const QString& text) {
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(to, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, to, Qt::Key(c.unicode()), QString(c), Qt::NoModifier);
        }
    }
    void nameTheQuery(const char* number) {
        QString n = QString::fromLatin1(number), name = u("פערים"), owner = QStringLiteral("dana");
        editor->setNum_sheilta(n);
        editor->setName_sheilta(name);
        editor->setUser_name(owner);
    }
    // The save's records as the host reads them: role (header part 4) and
    // data; the acknowledgement of the host's message after them left out.
    QList<std::pair<QString, QString>> saved() const {
        QList<std::pair<QString, QString>> out;
        for (const QByteArray& line : sim.received()) {
            if (line == "OK")
                continue;
            const QByteArray read = host_sim::readClientLine(line);
            const QString header = codepage::decode(host_sim::clientField(read, host_sim::ClientField::ViewMode));
            out.append({header.trimmed(),
                        codepage::decode(host_sim::clientField(read, host_sim::ClientField::Data))});
        }
        return out;
    }
    static QString saveScript(const char* number, const QStringList& roles) {
        QString script = QStringLiteral("timeout 8000\n");
        for (const QString& role : roles)
            script += u("expect SHEILTA|ADD||*|פערים||%1|%2\n").arg(QLatin1String(number), role);
        // Nothing after the end record: the host's next message is
        // acknowledged first.
        return script + QStringLiteral("hold\n") + testing::nothingMoreThenAnAcknowledgedMessage();
    }
    // The tool bar's save of the query under the number, its first output
    // columns 1060 twips wide, with the host expecting records of the roles;
    // the records the host read.
    QList<std::pair<QString, QString>> saveAs(const char* number, const QStringList& roles, int outputColumns) {
        EXPECT_TRUE(connect(saveScript(number, roles)));
        nameTheQuery(number);
        for (int col = 1; col <= outputColumns; ++col)
            editor->Set_flex_sadot_col_width(col, 1060);
        editor->toolButton(QStringLiteral("t_save"))->trigger();
        sim.proceed();
        EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
        return saved();
    }
};

TEST_F(DesignerStatementHost, EveryCriterionLineAndEveryFilledColumnReachTheStatementAndTheHost) {
    editor = openDesignerWindow();
    // Three output columns; the first one's caption cleared afterwards.
    pick(0, QStringLiteral("orders.ord_no,"));
    pick(0, QStringLiteral("orders.cust_name,"));
    pick(0, QStringLiteral("customers.cust_no,"));
    type(*editor->flex_sadot, 1, 1, QString());
    // Three criteria columns, the second emptied as a stored definition
    // leaves it: columns 1 and 3 hold the number column's criteria.
    pick(1, QStringLiteral("orders.ord_no,"));
    pick(1, QStringLiteral("orders.cust_name,"));
    pick(1, QStringLiteral("orders.ord_no,"));
    for (int row = 1; row <= 8; ++row)
        editor->Set_flex_criteria_text(QString(), row, 2);
    grid::FlexGrid& criteria = *editor->flex_criteria;
    editor->SSTab1->setCurrentIndex(1);
    type(criteria, 4, 1, QStringLiteral("= 1"));
    type(criteria, 5, 1, QStringLiteral("= 2"));
    type(criteria, 6, 1, QStringLiteral("= 5"));
    type(criteria, 4, 3, QStringLiteral("= 3"));
    type(criteria, 5, 3, QStringLiteral("= 2"));
    type(criteria, 6, 3, QStringLiteral("= 6"));
    pick(2, QStringLiteral("orders.cust_name,"));

    // A line equal to one of the first group is the second group's too.
    editor->toolButton(QStringLiteral("t_make_sql"))->trigger();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    EXPECT_EQ(editor->Text().toStdString(),
              std::string("SELECT orders.ord_no , orders.cust_name , customers.cust_no\r\n"
                          "FROM orders , customers\r\n"
                          "WHERE ( orders.ord_no = 1\r\n"
                          "      OR  orders.ord_no = 2\r\n"
                          "      OR  orders.ord_no = 5 )\r\n"
                          "      AND ( orders.ord_no = 3\r\n"
                          "      OR  orders.ord_no = 2\r\n"
                          "      OR  orders.ord_no = 6 )\r\n"
                          "ORDER BY orders.cust_name\r\n"));

    // Line 1 of the third column cleared: its lines 2 and 3 are its group.
    type(criteria, 4, 3, QString());
    EXPECT_EQ(editor->toolImage(QStringLiteral("t_make_sql")), QStringLiteral("t_make_sql_3"))
        << "the grids describe another statement";
    editor->toolButton(QStringLiteral("t_make_sql"))->trigger();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    const QString statement = editor->Text();
    EXPECT_EQ(statement.toStdString(),
              std::string("SELECT orders.ord_no , orders.cust_name , customers.cust_no\r\n"
                          "FROM orders , customers\r\n"
                          "WHERE ( orders.ord_no = 1\r\n"
                          "      OR  orders.ord_no = 2\r\n"
                          "      OR  orders.ord_no = 5 )\r\n"
                          "      AND ( orders.ord_no = 2\r\n"
                          "      OR  orders.ord_no = 6 )\r\n"
                          "ORDER BY orders.cust_name\r\n"));
    EXPECT_EQ(editor->toolImage(QStringLiteral("t_make_sql")), QStringLiteral("t_make_sql"));

    // Saved: the three output columns, the two criteria columns one after
    // the other, the sort column.
    const QStringList roles = {"BOF", "SQL", "SQL", "SQL", "SQL", "SQL", "SQL", "SQL", "SQL",
                               "SADE", "SADE", "SADE", "WHERE", "WHERE", "MIYUN", "EOF"};
    const auto got = saveAs("31", roles, 3);
    ASSERT_EQ(got.size(), roles.size());
    QStringList gotRoles;
    for (const auto& record : got)
        gotRoles << record.first;
    EXPECT_EQ(gotRoles, roles);

    // The width in characters: (1060 - 160) / 100 = 9. Number columns carry
    // code 5 and the number format, the Hebrew column code 128. The caption
    // is the tree's title reordered for the host as a parameter's
    // description is: Hebrew as it reads, the apostrophe of an abbreviation
    // as the grave accent; the first column's was cleared.
    const QString expectedSade[] = {
        sadeRecord({QString(), "9", "5", "----,--&.&&", "orders", "ord_no", u("כ")}),
        sadeRecord({u("שם לקוח"), "9", "128", QString(), "orders", "cust_name", u("כ")}),
        sadeRecord({u("מס` לקוח"), "9", "5", "----,--&.&&", "customers", "cust_no", u("כ")}),
    };
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(got[9 + n].second.toStdString(), carried(expectedSade[n])) << "output column " << n + 1;
    EXPECT_EQ(got[12].second.toStdString(), carried(whereRecord("orders", "ord_no", "5", {"= 1", "= 2", "= 5"})));
    EXPECT_EQ(got[13].second.toStdString(), carried(whereRecord("orders", "ord_no", "5", {"", "= 2", "= 6"})));
}

// The client's PARM record: description 20, type 5, format 511, length 4,
// row flag 2, default 50, lookup letter, kind 10, table 20, field 18,
// condition 100, then the place's column and row, one each.
QString parmRecord(const QString& visualName, const char* type, const char* format, const char* length,
                   const char* rowFlag, const char* defaultValue) {
    return field(visualName, 20) + field(QString::fromLatin1(type), 5) + field(QString::fromLatin1(format), 511) +
           field(QString::fromLatin1(length), 4) + field(QString::fromLatin1(rowFlag), 2) +
           field(QString::fromLatin1(defaultValue), 50) + u("ל") + field(QString(), 10) + field(QString(), 20) +
           field(QString(), 18) + field(QString(), 100) + field(QString(), 1) + field(QString(), 1);
}

class DesignerQuotedTitlesHost : public DesignerStatementHost {
protected:
    void SetUp() override {
        DesignerStatementHost::SetUp();
        // Titles with the quote marks of Hebrew abbreviations, in the
        // file's visual order: "מס' הזמנה" (number), "דו"ח תאריך" (date),
        // "מס' תשלום" (text); no screen is open.
        const auto line = [](const char* name, const char* title, const char* type) {
            return u("תוריכמ").leftJustified(20) + QStringLiteral("orders").leftJustified(20) +
                   u("תונמזה").leftJustified(20) + QString::fromLatin1(name).leftJustified(20) +
                   u(title).leftJustified(18) + QString::fromLatin1(type).leftJustified(5);
        };
        QByteArray bytes;
        for (const QString& l : {line("ord_no", "הנמזה 'סמ", "1"), line("ord_date", "ךיראת ח\"וד", "7"),
                                 line("pay_ref", "םולשת 'סמ", "128")})
            bytes += codepage::encode(l) + "\r\n";
        testing::writeFileBytes(sessionState().path_dic_file, bytes);
        testing::writeFileBytes(general().get_windows_temporary_path(QStringLiteral("screen.z2u")), QByteArray());
    }
};

TEST_F(DesignerQuotedTitlesHost, RangesOnTitlesWithQuoteMarksMakePlaceholdersTheHostCanFill) {
    editor = openDesignerWindow();
    pick(0, QStringLiteral("orders.ord_no,"));
    for (const char* key : {"orders.ord_no,", "orders.ord_date,", "orders.pay_ref,"})
        pick(3, QString::fromLatin1(key));
    grid::FlexGrid& parms = *editor->flex_parms;
    const QStringList names = {u("ממס הזמנה"),  u("עד מס הזמנה"),  u("מדוח תאריך"),
                               u("עד דוח תאריך"), u("ממס תשלום"), u("עד מס תשלום")};
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(parms.TextMatrix(r, 1), names[r - 1]) << "row " << r;
    // The tree keeps the titles whole.
    EXPECT_GE(editor->flex_db->FindRow(u("דו\"ח תאריך"), 0, 0, true), 0);
    // The grid holds the names of a range reversed; a number column's
    // placeholders are bare, a date's and a text's quoted.
    grid::FlexGrid& criteria = *editor->flex_criteria;
    EXPECT_EQ(criteria.TextMatrix(4, 1), u("BETWEEN ?PARM.הנמזה סממ? AND ?PARM.הנמזה סמ דע?"));
    EXPECT_EQ(criteria.TextMatrix(4, 2), u("BETWEEN '?PARM.ךיראת חודמ?' AND '?PARM.ךיראת חוד דע?'"));
    EXPECT_EQ(criteria.TextMatrix(4, 3), u("BETWEEN '?PARM.םולשת סממ?' AND '?PARM.םולשת סמ דע?'"));

    editor->toolButton(QStringLiteral("t_make_sql"))->trigger();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    EXPECT_EQ(editor->Text().toStdString(),
              u("SELECT orders.ord_no\r\nFROM orders\r\n"
                "WHERE ( orders.ord_no BETWEEN ?PARM.ממס הזמנה? AND ?PARM.עד מס הזמנה? )\r\n"
                "      AND ( orders.ord_date BETWEEN '?PARM.מדוח תאריך?' AND '?PARM.עד דוח תאריך?' )\r\n"
                "      AND ( orders.pay_ref BETWEEN '?PARM.ממס תשלום?' AND '?PARM.עד מס תשלום?' )\r\n")
                  .toStdString());

    QStringList roles = {"BOF", "SQL", "SQL", "SQL", "SQL", "SQL", "SADE", "WHERE", "WHERE", "WHERE"};
    for (int n = 0; n < 6; ++n)
        roles << QStringLiteral("PARM");
    roles << QStringLiteral("EOF");
    const auto got = saveAs("32", roles, 1);
    ASSERT_EQ(got.size(), roles.size());
    // The output column's caption and the parameters' descriptions, taken
    // from the same title, reach the host in the same order.
    EXPECT_EQ(got[6].second.toStdString(),
              carried(sadeRecord({u("מס` הזמנה"), "9", "5", "----,--&.&&", "orders", "ord_no", u("כ")})));
    EXPECT_EQ(got[7].second.toStdString(),
              carried(whereRecord("orders", "ord_no", "5", {u("BETWEEN ?PARM.הנמזה סממ? AND ?PARM.הנמזה סמ דע?")})));
    EXPECT_EQ(got[8].second.toStdString(),
              carried(whereRecord("orders", "ord_date", "7",
                                  {u("BETWEEN '?PARM.ךיראת חודמ?' AND '?PARM.ךיראת חוד דע?'")})));
    EXPECT_EQ(got[9].second.toStdString(),
              carried(whereRecord("orders", "pay_ref", "128",
                                  {u("BETWEEN '?PARM.םולשת סממ?' AND '?PARM.םולשת סמ דע?'")})));
    // The names as the statement's placeholders carry them to the host; the
    // upper parameter of a pair copies the lower one's value.
    const QString expectedParms[] = {
        parmRecord(u("ממס הזמנה"), "5", "----,--&.&&", "11", "", "0"),
        parmRecord(u("עד מס הזמנה"), "5", "----,--&.&&", "11", "1", "COPY_LAST"),
        parmRecord(u("מדוח תאריך"), "7", "DD/MM/YYYY", "10", "", "01/01/2000"),
        parmRecord(u("עד דוח תאריך"), "7", "DD/MM/YYYY", "10", "1", "COPY_LAST"),
        parmRecord(u("ממס תשלום"), "128", "", "20", "", ""),
        parmRecord(u("עד מס תשלום"), "128", "", "20", "1", "COPY_LAST"),
    };
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(got[10 + n].second.toStdString(), carried(expectedParms[n])) << "parameter " << n + 1;

    // A stored line that leaves a placeholder bare in the date column is
    // refused, by name, and the statement stays as it was.
    const QString before = editor->Text();
    editor->Set_flex_criteria_text(QStringLiteral("= ?PARM.due?"), 5, 2);
    boxes.clear();
    editor->toolButton(QStringLiteral("t_make_sql"))->trigger();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("?PARM.due? "))) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("'?PARM.due?'"))) << boxes[0].text.toStdString();
    EXPECT_EQ(editor->Text(), before);
}

// A parameter's name typed into a criteria line in reading order, as the
// parameters grid shows it: the cell shows it as typed, the statement names
// the parameter the host fills, and the line is saved as the designer keeps
// its own range lines (the names reversed).
TEST_F(DesignerStatementHost, AHebrewParameterNameTypedIntoACriteriaLineReachesTheHostAsTyped) {
    editor = openDesignerWindow();
    pick(0, QStringLiteral("orders.cust_name,"));
    pick(3, QStringLiteral("orders.cust_name,"));
    pick(1, QStringLiteral("orders.cust_name,"));
    grid::FlexGrid& parms = *editor->flex_parms;
    ASSERT_EQ(parms.TextMatrix(1, 1), u("משם לקוח"));
    grid::FlexGrid& criteria = *editor->flex_criteria;
    editor->SSTab1->setCurrentIndex(1);
    const QString typed = u("= '?PARM.משם לקוח?'");
    type(criteria, 4, 2, typed);
    EXPECT_EQ(criteria.TextMatrix(4, 2), u("= '?PARM.חוקל םשמ?'")) << "kept as the editor keeps a line";
    // The range the designer wrote reads in the same order.
    EXPECT_EQ(criteria.TextDisplay(4, 1), u("BETWEEN '?PARM.משם לקוח?' AND '?PARM.עד שם לקוח?'"));
    // Opened again, in the cell and in the criteria editor, and in the box
    // that mirrors the current cell, the line is what was typed.
    criteria.Select(4, 2);
    editor->flex_criteria_EnterCell();
    EXPECT_EQ(editor->txt_curr_criteria->text(), typed);
    editor->flex_criteria_GotFocus();
    EXPECT_EQ(editor->txt_curr_criteria->text(), typed);
    criteria.EditCell();
    EXPECT_EQ(criteria.EditText(), typed);
    criteria.FinishEditing(true);
    EXPECT_EQ(criteria.TextMatrix(4, 2), u("= '?PARM.חוקל םשמ?'"));
    editor->flex_criteria_DblClick();
    EXPECT_EQ(editor->txt_value->text(), u("'?PARM.משם לקוח?'"));
    editor->cmd_cancel_criteria_Click();

    editor->toolButton(QStringLiteral("t_make_sql"))->trigger();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    EXPECT_EQ(editor->Text().toStdString(),
              u("SELECT orders.cust_name\r\nFROM orders\r\n"
                "WHERE ( orders.cust_name BETWEEN '?PARM.משם לקוח?' AND '?PARM.עד שם לקוח?' )\r\n"
                "      AND ( orders.cust_name = '?PARM.משם לקוח?' )\r\n")
                  .toStdString());

    const QStringList roles = {"BOF", "SQL", "SQL", "SQL", "SQL", "SADE", "WHERE", "WHERE", "PARM", "PARM", "EOF"};
    const auto got = saveAs("33", roles, 1);
    ASSERT_EQ(got.size(), roles.size());
    EXPECT_EQ(got[6].second.toStdString(),
              carried(whereRecord("orders", "cust_name", "128",
                                  {u("BETWEEN '?PARM.חוקל םשמ?' AND '?PARM.חוקל םש דע?'")})));
    EXPECT_EQ(got[7].second.toStdString(),
              carried(whereRecord("orders", "cust_name", "128", {u("= '?PARM.חוקל םשמ?'")})));
    EXPECT_EQ(got[8].second.toStdString(), carried(parmRecord(u("משם לקוח"), "128", "", "20", "", "")));
}

} // namespace
} // namespace veltra
