// What the designer builds and saves of the grids the user fills, in the
// designer the client opens over a session with the stand-in host: every
// criterion line reaches the statement, in the group of its column; every
// column that holds anything goes to the host, also after an empty one.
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
            QTest::keyClicks(grid.editorWidget(), text.mid(1));
        QTest::keyClick(grid.editorWidget(), Qt::Key_Return);
        ASSERT_EQ(grid.TextMatrix(row, col), text);
    }
    void nameTheQuery(const char* number) {
        QString n = QString::fromLatin1(number), name = u("פערים"), owner = QStringLiteral("dana");
        editor->setNum_sheilta(n);
        editor->setName_sheilta(name);
        editor->setUser_name(owner);
    }
    // The save's records as the host reads them: role (header part 4) and
    // data.
    QList<std::pair<QString, QString>> saved() const {
        QList<std::pair<QString, QString>> out;
        for (const QByteArray& line : sim.received()) {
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
        return script + QStringLiteral("quiet 200\n");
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
    ASSERT_TRUE(connect(saveScript("31", roles)));
    nameTheQuery("31");
    for (int col = 1; col <= 3; ++col)
        editor->Set_flex_sadot_col_width(col, 1060);
    editor->toolButton(QStringLiteral("t_save"))->trigger();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    const auto got = saved();
    ASSERT_EQ(got.size(), roles.size());
    QStringList gotRoles;
    for (const auto& record : got)
        gotRoles << record.first;
    EXPECT_EQ(gotRoles, roles);

    // The width in characters: (1060 - 160) / 100 = 9. Number columns carry
    // code 5 and the number format, the Hebrew column code 128. The caption
    // is the host's visual order, with the apostrophe of an abbreviation as
    // the grave accent the reordering writes for it; the first column's was
    // cleared.
    const QString expectedSade[] = {
        sadeRecord({QString(), "9", "5", "----,--&.&&", "orders", "ord_no", u("כ")}),
        sadeRecord({u("חוקל םש"), "9", "128", QString(), "orders", "cust_name", u("כ")}),
        sadeRecord({u("חוקל `סמ"), "9", "5", "----,--&.&&", "customers", "cust_no", u("כ")}),
    };
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(got[9 + n].second.toStdString(), carried(expectedSade[n])) << "output column " << n + 1;
    EXPECT_EQ(got[12].second.toStdString(), carried(whereRecord("orders", "ord_no", "5", {"= 1", "= 2", "= 5"})));
    EXPECT_EQ(got[13].second.toStdString(), carried(whereRecord("orders", "ord_no", "5", {"", "= 2", "= 6"})));
}

} // namespace
} // namespace veltra
