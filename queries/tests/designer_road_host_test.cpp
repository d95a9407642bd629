// The designer's whole road against the stand-in host, as a user takes it
// from the order screen: "אשף שאילתות" opens the designer; fields are picked
// out of the dictionary tree with the mouse on the output, criteria and sort
// tabs, a criterion is typed into the criteria grid, a date field picked on
// the parameters tab becomes a from/to pair with its range line; the
// statement is built and saved from the tool bar, the query run and the
// designer left. The host checks the save records and the run request byte
// for byte; the definition is read back through the control's members as
// the host window reads it.

#include "designer_dictionary_fixture.h"
#include "designer_host_support.h"

#include "foundation_state.h"
#include "frm_formula_editor.h"
#include "queries_state.h"
#include "shell/FormulaEditor.h"

#include "geometry/twips.h"
#include "grid/flex_grid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

namespace veltra {
namespace {

using testing::DesignerHostTest;

// Keys with their characters, Hebrew letters too, into the widget.
void typeKeys(QWidget* box, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
    }
}

// The mouse on the tab's caption.
void clickTab(qry::FormulaEditor* editor, int tab) {
    QTabBar* bar = editor->SSTab1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
    ASSERT_EQ(editor->SSTab1->currentIndex(), tab);
}

// The tool bar's button pressed with the mouse.
void clickTool(qry::FormulaEditor* editor, const char* key) {
    QWidget* button = editor->Toolbar1->widgetForAction(editor->toolButton(QString::fromLatin1(key)));
    ASSERT_NE(button, nullptr) << key;
    ASSERT_TRUE(button->isEnabled()) << key;
    QTest::mouseClick(button, Qt::LeftButton);
}

// The row of the tree whose key is given, and where it is drawn.
int treeRow(grid::FlexGrid& tree, const QString& key) {
    for (int r = 0; r < tree.Rows(); ++r)
        if (tree.TextMatrix(r, 2) == key)
            return r;
    return -1;
}
QPoint cellCentre(grid::FlexGrid& grid, int row, int col) {
    const QRect r = grid.CellRect(row, col);
    return QPoint(twips::toPixels(r.x() + r.width() / 2), twips::toPixels(r.y() + r.height() / 2));
}
bool inView(grid::FlexGrid& grid, int row, int col) {
    return !grid.RowHidden(row) && grid.rect().contains(cellCentre(grid, row, col));
}
void doubleClickCell(grid::FlexGrid& grid, int row, int col) {
    const QPoint centre = cellCentre(grid, row, col);
    ASSERT_TRUE(inView(grid, row, col)) << row << "," << col;
    QWidget* target = grid.childAt(centre);
    if (!target)
        target = &grid;
    // The first click of the two selects the cell, the second is the
    // double-click.
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(&grid, centre));
    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(&grid, centre));
    // The views lay the opened rows out before the next click.
    QApplication::processEvents();
}

// The dictionary's field double-clicked in the tree with the tab up: its
// closed folders opened first by double-clicks, the arrow keys bringing
// it into view.
void pickField(qry::FormulaEditor* editor, int tab, const char* key) {
    clickTab(editor, tab);
    grid::FlexGrid& tree = *editor->flex_db;
    const int row = treeRow(tree, QString::fromLatin1(key));
    ASSERT_GE(row, 0) << key;
    QList<int> folders;
    for (int r = row - 1, level = tree.RowOutlineLevel(row); r >= 0 && level > 0; --r)
        if (tree.IsSubtotal(r) && tree.RowOutlineLevel(r) < level) {
            folders.prepend(r);
            level = tree.RowOutlineLevel(r);
        }
    for (int folder : folders)
        if (tree.IsCollapsed(folder) != grid::OutlineExpanded)
            doubleClickCell(tree, folder, 0);
    for (int n = 0; n < tree.Rows() && !inView(tree, row, 0); ++n) {
        QTest::keyClick(&tree, tree.Row() < row ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
    }
    doubleClickCell(tree, row, 0);
}

// What the user did and saw in the open designer, and what the host window
// read back of the definition.
struct Road {
    bool done = false;
    QString criterion, statement;
    QStringList sadot, criteriaTypes, parmTypes;
};

TEST_F(DesignerHostTest, TheWholeRoadFromTheOrderScreenSavesRunsAndLeavesTheDesigner) {
    testing::layDesignerCatalogueFiles(folders::programFolder() + QStringLiteral("duv_files/"));
    const QString from = QStringLiteral("?PARM.מתאריך הזמנה?"), to = QStringLiteral("?PARM.עד תאריך הזמנה?");

    QString script = testing::orderScreenScript();
    script += QStringLiteral("expect SHEILTA|ACCEPT||1|W_ORDERS|orders|*|ORDERS\n"
                             "record SHEILTA|ACCEPT||EOF\nsend\nack\nrecord CONTINUE\nsend\n");
    // The save under the name "מכירות" and the number 12: the head, the
    // statement line by line (the parameters' names put through the same
    // reordering as the query's name), two output columns, two criteria
    // columns, the sort column, the two parameters, the end.
    const QString head = QStringLiteral("expect SHEILTA|ADD||%1|מכירות||12|%2\n");
    script += head.arg(QStringLiteral("*"), QStringLiteral("BOF"));
    for (const char* line : {"SELECT orders.ord_no , orders.cust_name", "FROM orders",
                             "WHERE ( orders.cust_name = 'Dana' )",
                             "      AND ( orders.ord_date BETWEEN '?PARM.מתאריך הזמנה?' AND "
                             "'?PARM.עד תאריך הזמנה?' )",
                             "ORDER BY orders.ord_no"})
        script += head.arg(QString::fromUtf8(line), QStringLiteral("SQL"));
    for (const char* role : {"SADE", "SADE", "WHERE", "WHERE", "MIYUN", "PARM", "PARM"})
        script += head.arg(QStringLiteral("*"), QLatin1String(role));
    // The host takes the query and hands control back.
    script += QStringLiteral("expect SHEILTA|ADD|||מכירות||12|EOF\nrecord CONTINUE\nsend\n");
    // The run, byte for byte: SHEILTA, RETRIEVE, no object number; the
    // designer's window name, the order screen's field in focus, the
    // owner, the order screen and its row key; the query's name, number
    // and list flag in the header. Blank runs travel as ~n~, single blanks
    // as byte 0xC8, Hebrew in code page 1255.
    script += QStringLiteral("expect-raw SHEILTA~3~RETRIEVE~15~SQL_BUILDER~9~ord_no~14~dana~16~W_ORDERS~12~1~719~"
                             "\\xEE\\xEB\\xE9\\xF8\\xE5\\xFA~34~12~6~1\n"
                             "record CONTINUE\nsend\nhold\n") +
              testing::nothingMoreThenAnAcknowledgedMessage();
    // The Hebrew station's interface.
    foundationState().sw_rtl = true;
    main->setRightToLeft(true);
    ASSERT_TRUE(connect(script));
    queriesOfCompanyZero();
    ASSERT_TRUE(received(3 + 9)) << sim.report().toStdString();
    QAction* wizard = item("f_sheilta_builder");
    ASSERT_TRUE(wizard->isEnabled());

    Road road;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The user starts once the host has let the keyboard go.
        frm_formula_editor* window = designerOpenToTheUser();
        if (!window || road.done)
            return;
        road.done = true;
        qry::FormulaEditor* editor = window->FormulaEditor1();
        // The header typed as the user types it.
        typeKeys(editor->combo_user->lineEdit(), QStringLiteral("dana"));
        typeKeys(editor->combo_NoSheilta->lineEdit(), QStringLiteral("12"));
        typeKeys(editor->combo_NameSheilta->lineEdit(), QStringLiteral("מכירות"));

        pickField(editor, 0, "orders.ord_no,");
        pickField(editor, 0, "orders.cust_name,");
        pickField(editor, 1, "orders.cust_name,");
        pickField(editor, 2, "orders.ord_no,");

        // The criterion typed into the first line of the criteria grid.
        clickTab(editor, 1);
        grid::FlexGrid& criteria = *editor->flex_criteria;
        clickCell(criteria, 4, 1);
        // The first key opens the cell's editor, which takes the rest.
        QTest::keyClick(&criteria, '=');
        ASSERT_TRUE(criteria.isEditing());
        QTest::keyClicks(criteria.editorWidget(), QStringLiteral(" 'Dana'"));
        QTest::keyClick(criteria.editorWidget(), Qt::Key_Return);
        road.criterion = criteria.TextMatrix(4, 1);

        // The date field on the parameters tab: a from/to pair and its
        // range line.
        pickField(editor, 3, "orders.ord_date,");

        clickTool(editor, "t_make_sql");
        clickTool(editor, "t_save");
        // The user goes on once the host has let the keyboard and the mouse go.
        ASSERT_TRUE(hostDone());
        // The definition as the host window reads it.
        for (int row : {1, 4, 5})
            for (int col : {1, 2})
                road.sadot << editor->Get_flex_sadot_text(row, col);
        for (int col : {1, 2})
            road.criteriaTypes << editor->Get_flex_criteria_text(3, col);
        for (int row : {1, 2})
            road.parmTypes << editor->Get_flex_parms_text(row, 2);
        road.statement = editor->Text();
        clickTool(editor, "t_run_sh");
        ASSERT_TRUE(hostDone());
        clickTool(editor, "t_exit");
        // The exit sends nothing: the host's next message is acknowledged
        // first.
        sim.proceed();
    });
    watch.start();

    wizard->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return road.done; }, 8000)) << sim.report().toStdString();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();

    EXPECT_EQ(road.criterion, QStringLiteral("= 'Dana'"));
    EXPECT_EQ(road.statement, QStringLiteral("SELECT orders.ord_no , orders.cust_name\r\nFROM orders\r\n"
                                             "WHERE ( orders.cust_name = 'Dana' )\r\n"
                                             "      AND ( orders.ord_date BETWEEN '") +
                                  from + QStringLiteral("' AND '") + to +
                                  QStringLiteral("' )\r\nORDER BY orders.ord_no\r\n"));
    // Captions (held, as the host's records carry Hebrew, in visual order),
    // tables and fields of the two output columns.
    EXPECT_EQ(road.sadot, (QStringList{"מס' הזמנה", "שם לקוח", "orders", "orders", "ord_no", "cust_name"}));
    // The criteria columns' types as the host's codes: Hebrew text, date.
    EXPECT_EQ(road.criteriaTypes, (QStringList{"128", "7"}));
    EXPECT_EQ(road.parmTypes, (QStringList{"7", "7"}));
    // The save's column, criteria, sort and parameter records, each field at
    // its column of the record's layout. The captions go through the
    // reordering of the host's texts, which keeps Hebrew in place and turns
    // an apostrophe into a grave accent.
    using testing::recordAtColumns;
    const QString saved[] = {
        recordAtColumns({{1, QStringLiteral("מס` הזמנה")}, {51, QStringLiteral("9")}, {55, QStringLiteral("5")},
                         {60, QStringLiteral("----,--&.&&")}, {90, QStringLiteral("orders")}, {100, QStringLiteral("ord_no")},
                         {130, QStringLiteral("כ")}, {185, QStringLiteral("ללל")}}),
        recordAtColumns({{1, QStringLiteral("שם לקוח")}, {51, QStringLiteral("9")}, {55, QStringLiteral("128")},
                         {90, QStringLiteral("orders")}, {100, QStringLiteral("cust_name")}, {130, QStringLiteral("כ")},
                         {185, QStringLiteral("ללל")}}),
        recordAtColumns({{1, QStringLiteral("orders")}, {11, QStringLiteral("cust_name")}, {31, QStringLiteral("128")},
                         {36, QStringLiteral("= 'Dana'")}}),
        recordAtColumns({{1, QStringLiteral("orders")}, {11, QStringLiteral("ord_date")}, {31, QStringLiteral("7")},
                         {36, QStringLiteral("BETWEEN '?PARM.הנמזה ךיראתמ?' AND '?PARM.הנמזה ךיראת דע?'")}}),
        recordAtColumns({{1, QStringLiteral("orders")}, {11, QStringLiteral("ord_no")}}),
        recordAtColumns({{1, QStringLiteral("מתאריך הזמנה")}, {21, QStringLiteral("7")}, {26, QStringLiteral("DD/MM/YYYY")},
                         {537, QStringLiteral("10")}, {543, QStringLiteral("01/01/2000")}, {593, QStringLiteral("ל")}}),
        recordAtColumns({{1, QStringLiteral("עד תאריך הזמנה")}, {21, QStringLiteral("7")}, {26, QStringLiteral("DD/MM/YYYY")},
                         {537, QStringLiteral("10")}, {541, QStringLiteral("1")}, {543, QStringLiteral("COPY_LAST")},
                         {593, QStringLiteral("ל")}}),
    };
    const QStringList records = testing::receivedSaveData(sim.received(), {"SADE", "WHERE", "MIYUN", "PARM"});
    ASSERT_EQ(records.size(), 7);
    for (int n = 0; n < 7; ++n)
        EXPECT_EQ(records[n], saved[n]) << "save record " << n;
    // Left by its exit command, it gives the wizard back.
    EXPECT_TRUE(QTest::qWaitFor([] { return frm_formula_editor::loaded() == nullptr; }, 4000));
    EXPECT_TRUE(wizard->isEnabled());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    EXPECT_EQ(errorRecords(), QStringList()) << "the error document stays empty";
}

} // namespace
} // namespace veltra
