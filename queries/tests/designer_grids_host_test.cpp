// The designer's definition grids as the user fills them, in the designer
// the client opens over a session with the stand-in host: a dictionary
// field picked on the output, criteria and sort tabs with a criterion
// typed, the statement made from the tool bar, and the statement with the
// grids going to the host in the save sequence.

#include "designer_host_support.h"

#include "frm_formula_editor.h"
#include "queries_state.h"
#include "shell/FormulaEditor.h"

#include "host_codec.h"
#include "grid/flex_grid.h"
#include "richtext/rich_text_box.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>

namespace veltra {
namespace {

class DesignerGridsHost : public testing::DesignerHostTest {
protected:
    qry::FormulaEditor* editor = nullptr;

    void openDesigner() {
        queriesState().g_sheilta_idx_2 = -1;
        auto* window = new frm_formula_editor(main.get());
        window->show();
        editor = window->FormulaEditor1();
    }
    void pick(int tab, const QString& key) { pickDictionaryField(editor, tab, key); }
};

TEST_F(DesignerGridsHost, FieldsPickedOnTheThreeTabsWithACriterionMakeTheStatementTheHostReceives) {
    openDesigner();
    pick(0, QStringLiteral("orders.cust_name,"));
    pick(1, QStringLiteral("orders.cust_name,"));
    pick(2, QStringLiteral("orders.cust_name,"));
    grid::FlexGrid* criteria = editor->flex_criteria;
    EXPECT_EQ(criteria->TextMatrix(1, 1), QStringLiteral("orders"));
    EXPECT_EQ(criteria->TextMatrix(3, 1), QStringLiteral("תירבע"));
    EXPECT_EQ(editor->flex_sort->TextMatrix(2, 1), QStringLiteral("cust_name"));

    // The criterion typed into the first line, as the keys type it.
    editor->SSTab1->setCurrentIndex(1);
    criteria->setFocus();
    criteria->Select(4, 1);
    // The first key opens the cell's editor, which takes the rest.
    QTest::keyClick(criteria, '=');
    ASSERT_TRUE(criteria->isEditing());
    QTest::keyClicks(criteria->editorWidget(), QStringLiteral(" 'Dana'"));
    QTest::keyClick(criteria->editorWidget(), Qt::Key_Return);
    EXPECT_EQ(criteria->TextMatrix(4, 1), QStringLiteral("= 'Dana'"));
    EXPECT_EQ(editor->toolImage(QStringLiteral("t_make_sql")), QStringLiteral("t_make_sql_3"))
        << "the grids describe a statement the box does not hold";

    editor->toolButton(QStringLiteral("t_make_sql"))->trigger();
    const QString statement = editor->Text();
    EXPECT_EQ(statement, QStringLiteral("SELECT orders.cust_name\r\nFROM orders\r\nWHERE ( orders.cust_name = 'Dana' )\r\n"
                                        "ORDER BY orders.cust_name\r\n"));
    EXPECT_EQ(editor->toolImage(QStringLiteral("t_make_sql")), QStringLiteral("t_make_sql"));
    EXPECT_EQ(editor->sw_auto(), QStringLiteral("כ"));
    ASSERT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();

    // Saved, the statement goes to the host line by line, then the output
    // column, the criteria column and the sort column.
    QString script = QStringLiteral("timeout 8000\nexpect SHEILTA|ADD||*|*||7|BOF\n");
    for (const QString& line : statement.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        script += QStringLiteral("expect SHEILTA|ADD||%1|*||7|SQL\n").arg(line);
    script += QStringLiteral("expect SHEILTA|ADD||*|*||7|SADE\nexpect SHEILTA|ADD||*|*||7|WHERE\n"
                             "expect SHEILTA|ADD||*|*||7|MIYUN\nexpect SHEILTA|ADD|||*||7|EOF\nhold\n") +
              testing::nothingMoreThenAnAcknowledgedMessage();
    ASSERT_TRUE(connect(script));
    QString number = QStringLiteral("7"), name = QStringLiteral("picked"), owner = QStringLiteral("dana");
    editor->setNum_sheilta(number);
    editor->setName_sheilta(name);
    editor->setUser_name(owner);
    QVariant mode;
    emit editor->SaveEditor(mode);
    sim.proceed();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    const QList<QByteArray> got = sim.received();
    ASSERT_EQ(got.size(), 1 + 4 + 3 + 1 + 1);
    EXPECT_EQ(got.last(), "OK") << "nothing after the end record";
    const QString where = codepage::decode(
        host_sim::clientField(host_sim::readClientLine(got[6]), host_sim::ClientField::Data));
    EXPECT_TRUE(where.contains(QStringLiteral("cust_name"))) << where.toStdString();
    EXPECT_TRUE(where.contains(QStringLiteral("= 'Dana'"))) << where.toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
}

} // namespace
} // namespace veltra
