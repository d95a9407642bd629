// The designer's tool bar against the stand-in host: opened from the order
// screen by "אשף שאילתות", two dictionary fields picked and the header
// typed, the statement built, the query saved and run, and the designer
// left by its exit command.

#include "designer_host_support.h"

#include "frm_formula_editor.h"
#include "queries_state.h"
#include "shell/FormulaEditor.h"

#include "host_codec.h"
#include "grid/flex_grid.h"
#include "vb/vb_values.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace veltra {
namespace {

using testing::DesignerHostTest;

QString readData(const QByteArray& raw) {
    return codepage::decode(host_sim::clientField(host_sim::readClientLine(raw), host_sim::ClientField::Data));
}

// Keys with their characters, Hebrew letters too.
void typeInto(QWidget* box, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
    }
}

// What the user did and saw in the open designer.
struct DesignerRun {
    bool done = false;
    QString statement, autoLetter, userName;
    QStringList saveModes;
};

TEST_F(DesignerHostTest, TheToolBarBuildsSavesAndRunsTheQueryAndLeavesTheDesigner) {
    const QString name = QStringLiteral("מכירות");
    QString script = testing::orderScreenScript();
    script += QStringLiteral("expect SHEILTA|ACCEPT||1|W_ORDERS|orders|*|ORDERS\n"
                             "record SHEILTA|ACCEPT||EOF\nsend\nack\nrecord CONTINUE\nsend\n");
    // The save: head, the statement's two lines, the two columns, the end.
    script += QStringLiteral("expect SHEILTA|ADD||*|%1||12|BOF\n").arg(name);
    script += QStringLiteral("expect SHEILTA|ADD||SELECT orders.ord_no , orders.cust_name|*||12|SQL\n"
                             "expect SHEILTA|ADD||FROM orders|*||12|SQL\n"
                             "expect SHEILTA|ADD||*|*||12|SADE\nexpect SHEILTA|ADD||*|*||12|SADE\n");
    script += QStringLiteral("expect SHEILTA|ADD|||%1||12|EOF\n").arg(name);
    script += QStringLiteral("expect SHEILTA|RETRIEVE||*|%1||12|1\nhold\n").arg(name) +
              testing::nothingMoreThenAnAcknowledgedMessage();
    ASSERT_TRUE(connect(script));
    queriesOfCompanyZero();
    ASSERT_TRUE(received(3 + 9)) << sim.report().toStdString();
    QAction* wizard = item("f_sheilta_builder");
    ASSERT_TRUE(wizard->isEnabled());

    DesignerRun run;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The user types once the host has let the keyboard go.
        frm_formula_editor* window = designerOpenToTheUser();
        if (!window || run.done)
            return;
        run.done = true;
        qry::FormulaEditor* editor = window->FormulaEditor1();
        QObject::connect(editor, &qry::FormulaEditor::SaveEditor,
                         [&](QVariant& mode) { run.saveModes << mode.toString(); });
        // Two fields of the orders table, picked in the dictionary tree.
        grid::FlexGrid& db = *editor->flex_db;
        for (const char* field : {"orders.ord_no,", "orders.cust_name,"})
            for (int r = 0; r < db.Rows(); ++r)
                if (db.TextMatrix(r, 2) == QLatin1String(field)) {
                    db.setRow(r);
                    emit db.DblClick();
                }
        typeInto(editor->combo_NoSheilta->lineEdit(), QStringLiteral("12"));
        typeInto(editor->combo_NameSheilta->lineEdit(), name);
        editor->toolButton(QStringLiteral("t_make_sql"))->trigger();
        run.statement = editor->Text();
        run.autoLetter = editor->sw_auto();
        run.userName = editor->User_name();
        editor->toolButton(QStringLiteral("t_save"))->trigger();
        editor->toolButton(QStringLiteral("t_run_sh"))->trigger();
        editor->toolButton(QStringLiteral("t_exit"))->trigger();
    });
    watch.start();

    const qsizetype before = sim.received().size();
    wizard->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return run.done; }, 8000)) << sim.report().toStdString();
    // The exit sends nothing: the host's next message is acknowledged first.
    sim.proceed();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();

    EXPECT_EQ(run.statement, QStringLiteral("SELECT orders.ord_no , orders.cust_name\r\nFROM orders\r\n"));
    EXPECT_EQ(run.autoLetter, QStringLiteral("כ"));
    EXPECT_EQ(run.saveModes, QStringList{QStringLiteral("ADD")});
    // The run request: the designer's name, the order screen's field in
    // focus, the owner, then the order screen and its row key.
    const QList<QByteArray> got = sim.received().mid(before);
    ASSERT_GE(got.size(), 2);
    EXPECT_EQ(got.last(), "OK");
    const QByteArray& request = got[got.size() - 2];
    const QByteArray retrieve = host_sim::readClientLine(request);
    EXPECT_EQ(codepage::decode(retrieve.mid(833, 58)).leftJustified(58), vb::Fixed(name, 20) + QString(20, QLatin1Char(' ')) +
                                                           vb::Fixed(QStringLiteral("12"), 8) +
                                                           vb::Fixed(QStringLiteral("1"), 10));
    const QString data = readData(request);
    EXPECT_EQ(data.left(40), QStringLiteral("SQL_BUILDER").leftJustified(20) + QStringLiteral("ord_no").leftJustified(20));
    EXPECT_EQ(data.mid(40, 20), vb::Fixed(run.userName, 20));
    EXPECT_EQ(data.mid(60, 20), QStringLiteral("W_ORDERS").leftJustified(20));
    // The row key the order screen's own records carry.
    const QString rowKey = codepage::decode(
        host_sim::clientField(host_sim::readClientLine(sim.received()[before - 1]), host_sim::ClientField::RowKey));
    ASSERT_FALSE(rowKey.trimmed().isEmpty());
    EXPECT_EQ(data.mid(80).trimmed(), rowKey.trimmed());
    // Left by its exit command, it gives the wizard back.
    EXPECT_TRUE(QTest::qWaitFor([] { return frm_formula_editor::loaded() == nullptr; }, 4000));
    EXPECT_TRUE(wizard->isEnabled());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    EXPECT_EQ(errorRecords(), QStringList()) << "the error document stays empty";
}

} // namespace
} // namespace veltra
