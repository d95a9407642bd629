// The calculated-column and chart commands on a screen the stand-in host
// opened and filled over loopback: which columns and fields reach the two
// dialogs and how, the current row passed, and the messages for a screen
// with nothing to compute or chart; the Escape that closes the chart window
// does not close the screen behind it.

#include "host_screen_test_support.h"

#include "answered_boxes.h"
#include "component_libraries.h"
#include "frm_calc_column.h"
#include "frm_graph_easy.h"
#include "mdl_graph.h"
#include "object_factory/object_factory.h"
#include "tipul_calc_col.h"
#include "tipul_graph.h"

#include <QComboBox>
#include <QLabel>

namespace veltra {
namespace {

using testing::FieldDef;

class CalcChartCommandsHost : public testing::HostScreenTest {
protected:
    testing::AnsweredBoxes answered;
    kelet* screen = nullptr;

    void SetUp() override {
        HostScreenTest::SetUp();
        register_component_libraries();
        answered.install();
        foundationState().sw_rtl = true;
    }
    void TearDown() override {
        testing::stopWatchingModalDialogs();
        register_component_libraries();
        HostScreenTest::TearDown();
    }
    static FieldDef field(const QString& type, const QString& caption, const QString& format = QString()) {
        FieldDef f;
        f.type = type;
        f.teur = caption;
        f.format = format;
        return f;
    }
    // The host opens the window with the fields and rows and hands control
    // back; the client's first row dialogue is taken as it comes.
    // A blank first row is entered without its fields' values.
    // What the host expects after it, when given.
    void open(const QList<FieldDef>& fields, const QList<QStringList>& rows, bool blankFirstRow = false,
              const QString& then = QString()) {
        QString s = testing::hostOpensScreen(QStringLiteral("W_CALC"), QStringLiteral("P_CALC"), fields, rows);
        // The first row's dialogue, taken as it comes.
        const QString any = QStringLiteral("|*|*|*|*|*|*|*\n");
        QString row = QStringLiteral("expect BEFORE_ROW") + any;
        if (!blankFirstRow) {
            for (qsizetype n = 0; n < fields.size(); ++n)
                row += QStringLiteral("expect ACCEPT") + any;
            row += QStringLiteral("expect END_ACCEPT") + any;
        }
        row += QStringLiteral("record CONTINUE\nsend\n");
        s = QStringLiteral("timeout 8000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") + s + row + then;
        ASSERT_TRUE(connect(s)) << sim.report().toStdString();
        ASSERT_TRUE(hostDone([&] {
            screen = screenNamed(QStringLiteral("W_CALC"));
            return screen && screen->flex->Rows() > int(rows.size());
        })) << sim.report().toStdString();
    }
    void hide(int field) {
        screen->flex->setColHidden(field, true);
        screen->arr_sade[field - 1].sw_hidden = QStringLiteral("כ");
    }
    // The calculated-column window as the command shows it.
    struct CalcSeen {
        bool shown = false;
        QStringList columns;
        QList<int> data;
        QString column, result, line;
    };
    CalcSeen calcColumn() {
        CalcSeen seen;
        testing::onNextModalDialog([&](QDialog* dialog) {
            if (auto* frm = qobject_cast<expr_field::frm_calc_column*>(dialog)) {
                seen.shown = true;
                for (int i = 0; i < frm->combo_sadot_num->count(); ++i) {
                    seen.columns << frm->combo_sadot_num->itemText(i);
                    seen.data << frm->combo_sadot_num->itemData(i).toInt();
                }
                seen.column = frm->combo_sadot_num->currentText();
                seen.result = frm->lbl_result->text();
                seen.line = frm->lbl_1->text();
            }
            dialog->reject();
        });
        screen->calc_column();
        testing::stopWatchingModalDialogs();
        return seen;
    }
    struct ChartSeen {
        bool shown = false;
        QStringList x, y, z;
        QString chosenY;
    };
    ChartSeen openGraph() {
        ChartSeen seen;
        testing::onNextModalDialog([&](QDialog* dialog) {
            if (auto* frm = qobject_cast<chart_pane::frm_graph_easy*>(dialog)) {
                seen.shown = true;
                for (int i = 0; i < frm->combo_x->count(); ++i)
                    seen.x << frm->combo_x->itemText(i);
                for (int i = 0; i < frm->combo_y->count(); ++i)
                    seen.y << frm->combo_y->itemText(i);
                for (int i = 0; i < frm->combo_z->count(); ++i)
                    seen.z << frm->combo_z->itemText(i);
                seen.chosenY = frm->combo_y->currentText();
            }
            dialog->reject();
        });
        screen->open_frm_graph();
        testing::stopWatchingModalDialogs();
        return seen;
    }
};

TEST_F(CalcChartCommandsHost, TheCalculatedColumnOverTheShownNumericColumns) {
    open({field("0", "שם"), field("5", "כמות"), field("1", "מחיר"), field("261", "סכום")},
         {{"dan", "10", "1", "7"}, {"dana", "", "2", "8"}, {"avi", "5", "3", "9"}});
    // In the name column: the first numeric column, summed to row 3.
    screen->flex->Select(3, 1);
    CalcSeen seen = calcColumn();
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.columns, (QStringList{"כמות", "מחיר", "סכום"}));
    EXPECT_EQ(seen.data, (QList<int>{2, 3, 4}));
    EXPECT_EQ(seen.column, QStringLiteral("כמות"));
    EXPECT_EQ(seen.result, QStringLiteral("15"));
    EXPECT_EQ(seen.line, QStringLiteral("סיכום  כמות, עד לשורה מס': 3"));

    // In the third numeric column, at row 2.
    screen->flex->Select(2, 4);
    seen = calcColumn();
    EXPECT_EQ(seen.column, QStringLiteral("סכום"));
    EXPECT_EQ(seen.result, QStringLiteral("15"));

    // A hidden numeric column is not offered.
    hide(3);
    seen = calcColumn();
    EXPECT_EQ(seen.columns, (QStringList{"כמות", "סכום"}));
    EXPECT_EQ(seen.column, QStringLiteral("סכום")) << "the second of the shown ones";
    EXPECT_TRUE(answered.boxes.isEmpty()) << answered.boxes.join('\n').toStdString();

    // No shown numeric column: the message, and no window.
    hide(2);
    hide(4);
    seen = calcColumn();
    EXPECT_FALSE(seen.shown);
    EXPECT_EQ(answered.boxes, QStringList{"1572912|אין שדה הניתן לחישוב בחלון זה"});
}

TEST_F(CalcChartCommandsHost, TheCurrentRowOnlyInTheGridAndFormLayouts) {
    open({field("5", "כמות")}, {{"4"}, {"6"}});
    screen->flex->Select(2, 1);
    EXPECT_EQ(calcColumn().result, QStringLiteral("10"));
    // Another mode passes no row: the last one stays with the library.
    screen->state.sw_show = QStringLiteral("other");
    screen->flex->Select(1, 1);
    EXPECT_EQ(calcColumn().line, QStringLiteral("סיכום  כמות, עד לשורה מס': 2"));
}

TEST_F(CalcChartCommandsHost, AFactoryNoMakesNoObject) {
    open({field("5", "כמות"), field("0", "שם")}, {{"4", "a"}});
    int made = 0;
    ObjectFactory::registerClass(QStringLiteral("ExprField.tipul_calc_col"), [&]() -> QObject* {
        ++made;
        return nullptr;
    });
    ObjectFactory::registerClass(QStringLiteral("ChartPane.tipul_graph"), [&]() -> QObject* {
        ++made;
        return nullptr;
    });
    const qsizetype before = answered.boxes.size();
    EXPECT_FALSE(calcColumn().shown);
    EXPECT_FALSE(openGraph().shown);
    EXPECT_EQ(made, 2) << "only the factory's own check";
    for (qsizetype i = before; i < answered.boxes.size(); ++i) {
        EXPECT_FALSE(answered.boxes[i].contains(QStringLiteral("אין שדה"))) << answered.boxes[i].toStdString();
        EXPECT_FALSE(answered.boxes[i].contains(QStringLiteral("אין נתונים"))) << answered.boxes[i].toStdString();
    }
}

TEST_F(CalcChartCommandsHost, TheChartListsOfTheShownFields) {
    open({field("0", "לקוח"), field("261", "סכום", "###,##0.00"), field("2", "קוד"), field("263", "שעה"),
          field("5", "כמות"), field("1", "מחיר")},
         {{"dan", "1.50", "7", "10:00", "3", "4"}});
    hide(6);
    const ChartSeen seen = openGraph();
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.y, (QStringList{"סכום", "כמות"}));
    EXPECT_EQ(seen.x, (QStringList{"לקוח", "סכום", "קוד", "שעה", "כמות"}));
    EXPECT_EQ(seen.z, seen.x);
    EXPECT_EQ(seen.chosenY, QStringLiteral("סכום")) << "the first with decimals";
    // The hidden field's entry still reaches the column table.
    const auto& table = chart_pane::mdl_graph::state().arr_cols;
    ASSERT_EQ(table.size(), 7u) << "one entry per field and the spare one";
    EXPECT_EQ(table[5].type, QStringLiteral("1"));
    EXPECT_EQ(table[1].format, QStringLiteral("###,##0.00").leftJustified(26));
    EXPECT_TRUE(answered.boxes.isEmpty()) << answered.boxes.join('\n').toStdString();
}

TEST_F(CalcChartCommandsHost, APasswordIsChartedOnNoAxis) {
    open({field("0", "לקוח"), field("503", "סיסמה"), field("5", "כמות")}, {{"dan", "s3cret", "3"}});
    const ChartSeen seen = openGraph();
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.x, (QStringList{"לקוח", "כמות"}));
    EXPECT_EQ(seen.z, seen.x);
    EXPECT_EQ(seen.y, QStringList{"כמות"});
}

TEST_F(CalcChartCommandsHost, NoChartWithoutAFirstDataRow) {
    open({field("0", "לקוח"), field("5", "כמות")}, {{"", ""}, {"dan", "4"}}, true);
    EXPECT_FALSE(openGraph().shown);
    EXPECT_EQ(answered.boxes, QStringList{"1572864|אין נתונים ליצירת גרף"});
}

TEST_F(CalcChartCommandsHost, TheEscapeThatClosesTheChartLeavesTheScreenOpen) {
    open({field("0", "לקוח"), field("5", "כמות")}, {{"dan", "4"}, {"dana", "3"}}, false,
         // The host's message once the chart's key is up comes before
         // any close.
         QStringLiteral("hold\n") + testing::nothingMoreThenAnAcknowledgedMessage(QStringLiteral("after the chart")) +
             QStringLiteral("expect CLOSE_PROG|*|*|*|*|*|*|*|*\nrecord CONTINUE\nsend\n"));
    grid::FlexGrid& grid = *screen->flex;
    auto closes = [&] {
        int n = 0;
        for (const QByteArray& record : sim.received())
            n += record.contains("CLOSE_PROG");
        return n;
    };
    // The key goes down in the chart window, which closes on it; the keys
    // go back to the grid, where the key comes up.
    bool shown = false;
    testing::onNextModalDialog([&](QDialog* dialog) {
        shown = qobject_cast<chart_pane::frm_graph_easy*>(dialog) != nullptr;
        QTest::sendKeyEvent(QTest::Press, dialog, Qt::Key_Escape, QStringLiteral("\x1b"), Qt::NoModifier);
    });
    screen->open_frm_graph();
    testing::stopWatchingModalDialogs();
    ASSERT_TRUE(shown);
    ASSERT_EQ(chart_pane::mdl_graph::form().loaded(), nullptr) << "the chart window is closed";
    QTest::sendKeyEvent(QTest::Release, &grid, Qt::Key_Escape, QStringLiteral("\x1b"), Qt::NoModifier);
    const qsizetype before = sim.received().size();
    sim.proceed();
    ASSERT_TRUE(received(before + 1)) << sim.report().toStdString(); // the message's OK
    EXPECT_TRUE(sim.failures().isEmpty()) << sim.report().toStdString();
    EXPECT_EQ(closes(), 0) << "the screen closed on the chart's key";
    // Escape pressed and released in the grid closes the screen.
    testing::pressKey(&grid, Qt::Key_Escape);
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_EQ(closes(), 1);
}

} // namespace
} // namespace veltra
