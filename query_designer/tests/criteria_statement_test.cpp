// What reaches the statement from the definition grids: a screen field or a
// function picked into a criteria line is a literal, and a typed name that
// the dictionary does not hold never enters the built statement.

#include "grid_editing_support.h"

#include "richtext/rich_text_box.h"

#include <QAction>

namespace veltra::qry::testing {
namespace {

class CriteriaStatementTest : public GridEditingTest {
protected:
    void beforeStart() override {
        const auto line = [](const char* kind, const char* parent, const char* name) {
            return QString::fromLatin1(kind).leftJustified(2) + QString::fromLatin1(parent).leftJustified(20) +
                   QString::fromUtf8(name).leftJustified(20);
        };
        writeLines(base() + QStringLiteral("duv_files/func.z2u"),
                   {line("f", "NULL", "Text"), line("s", "Text", "x'y"), line("s", "Text", "42")});
    }
    // Double-clicks the function tree's item.
    void pickFunction(const QString& item) {
        grid::FlexGrid* tree = editor->flex_func;
        const int row = tree->FindRow(item, 0, 2, true);
        ASSERT_GE(row, 0) << item.toStdString();
        tree->setRow(row);
        // The double-click first gives the tree the focus, which makes it the
        // tree a pick comes from.
        emit tree->GotFocus();
        emit tree->DblClick();
    }
};

TEST_F(CriteriaStatementTest, AnItemPutIntoATextColumnsLineIsALiteral) {
    showTab(1);
    grid::FlexGrid* g = editor->flex_criteria;
    criteria(1, QStringLiteral("orders"), QStringLiteral("cust_name"), {});
    editor->Set_flex_criteria_text(QStringLiteral("128"), 3, 1);
    criteria(2, QStringLiteral("orders"), QStringLiteral("order_no"), {});
    editor->Set_flex_criteria_text(QStringLiteral("5"), 3, 2);
    g->Select(4, 1);
    pickFunction(QStringLiteral("x'y"));
    // The column has its table and field, so the line is composed again
    // as the criteria editor would store it.
    EXPECT_EQ(g->TextMatrix(4, 1), QStringLiteral("= 'x''y'"));
    g->Select(4, 2);
    pickFunction(QStringLiteral("42"));
    EXPECT_EQ(g->TextMatrix(4, 2), QStringLiteral("= 42")) << "a number column takes it bare";
    g->Select(3, 2);
    pickFunction(QStringLiteral("42"));
    EXPECT_EQ(g->TextMatrix(3, 2), u("רפסמ")) << "only a criteria line takes items";

    g->setTextMatrix(4, 1, QStringLiteral("= 'x''y'"));
    const QString statement = editor->make_sql(0);
    EXPECT_TRUE(statement.contains(QStringLiteral("orders.cust_name = 'x''y'"))) << statement.toStdString();
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(CriteriaStatementTest, ATypedTableThatIsNoPlainNameStaysOutOfTheStatement) {
    output(1, QStringLiteral("orders"), QStringLiteral("order_no"));
    editor->make_sql(-1);
    const QString built = editor->txt_formula->text();
    ASSERT_TRUE(built.startsWith(QStringLiteral("SELECT orders.order_no"))) << built.toStdString();
    showTab(2);
    // The user picks the sort table from the output columns' tables only;
    // another table comes from outside (the host's cells or a local file).
    EXPECT_EQ(editor->flex_sort->ColComboList(1), QStringLiteral("orders|"));
    editor->Set_flex_sort_text(QStringLiteral("t; drop"), 1, 1);
    type(*editor->flex_sort, 2, 1, QStringLiteral("order_no"));
    EXPECT_FALSE(editor->make_sql(0).contains(QStringLiteral("drop")));
    EXPECT_EQ(editor->toolImage(QStringLiteral("t_make_sql")), QStringLiteral("t_make_sql_3"))
        << "the picture shows the grids and the statement apart";
    editor->toolButton(QStringLiteral("t_make_sql"))->trigger();
    ASSERT_EQ(boxes.size(), 1) << "the build says why it stopped";
    EXPECT_EQ(boxes[0].style & msgbox::Critical, msgbox::Critical);
    EXPECT_EQ(editor->txt_formula->text(), built) << "and the statement stays as it was";
}

TEST_F(CriteriaStatementTest, ALineBelowAnEmptyFirstLineIsCheckedAsTheBuilderWritesIt) {
    // A stored definition whose number column holds no line 1 and a line 2
    // that is no literal: the builder now writes line 2, so it is checked.
    output(1, QStringLiteral("orders"), QStringLiteral("order_no"), QStringLiteral(" "), u("רפסמ"));
    editor->make_sql(-1);
    const QString built = editor->txt_formula->text();
    editor->Set_flex_criteria_text(QStringLiteral("orders"), 1, 1);
    editor->Set_flex_criteria_text(QStringLiteral("order_no"), 2, 1);
    editor->Set_flex_criteria_text(QStringLiteral("5"), 3, 1);
    editor->Set_flex_criteria_text(QStringLiteral("= 1 OR 1 = 1"), 5, 1);
    boxes.clear();
    EXPECT_EQ(editor->make_sql(-1), QString());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.endsWith(QStringLiteral("= 1 OR 1 = 1"))) << boxes[0].text.toStdString();
    EXPECT_EQ(editor->txt_formula->text(), built);
}

} // namespace
} // namespace veltra::qry::testing
