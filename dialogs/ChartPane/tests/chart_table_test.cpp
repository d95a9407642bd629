// The cross table the chart window builds from the caller's grid before
// every drawing, read back from the chart sheet's cells; and the library's
// conversion of Hebrew text from visual to logical order.

#include "chart_pane_test_support.h"
#include "chart_sheet.h"
#include "frm_graph_easy.h"
#include "mdl_graph.h"
#include "tipul_graph.h"

#include "grid/flex_grid.h"
#include "message_box/message_box.h"
#include "object_factory/object_factory.h"
#include "codepage/codepage.h"
#include "vb/vb_values.h"

#include <QComboBox>
#include <gtest/gtest.h>

#include <memory>

namespace veltra::chart_pane {
namespace {

class ChartTableTest : public testing::ChartPaneTest {
protected:
    // A caller's grid of three fields X, Y, Z (types given) over the rows,
    // handed over as the input screen hands it.
    void caller(const QList<QStringList>& rows, const QStringList& types = {"0", "0", "1"}, bool veltraPlus = true) {
        flex.setRows(int(rows.size()) + 1);
        flex.setCols(5);
        const QStringList captions{"X", "Y", "Z"};
        for (int c = 0; c < 3; ++c)
            flex.setTextMatrix(0, c + 1, captions[c]);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 3; ++c)
                flex.setTextMatrix(r + 1, c + 1, rows[r][c]);
        graph->setProperty("IsVeltraPlusExe", veltraPlus);
        graph->setProperty("set_platform", 1);
        for (int i = 0; i <= 3; ++i)
            QMetaObject::invokeMethod(graph.get(), "initilize_arr", Q_ARG(int, i),
                                      Q_ARG(QString, i < 3 ? types[i] : QString()), Q_ARG(QString, QString()));
        graph->setProperty("set_num_sadot", 3);
        QMetaObject::invokeMethod(graph.get(), "set_flex", Q_ARG(QObject*, static_cast<QObject*>(&flex)));
        graph->setProperty("enter_combo_events", true);
        for (const char* list : {"AddElement_Combo_Y", "AddElement_Combo_X", "AddElement_Combo_Z"})
            for (int f = 1; f <= 3; ++f)
                QMetaObject::invokeMethod(graph.get(), list, Q_ARG(QString, captions[f - 1]), Q_ARG(int, f));
        QMetaObject::invokeMethod(graph.get(), "SofPrepareGraph");
        graph->setProperty("enter_combo_events", false);
    }
    // Chooses the fields by place in the lists and draws the columns.
    void draw(int x, int y, int z, int kind = 0) {
        window().combo_x->setCurrentIndex(x);
        window().combo_y->setCurrentIndex(y);
        window().combo_z->setCurrentIndex(z);
        window().combo_z->setVisible(kind != 3);
        window().build_graph_easy(kind);
    }
    QVariant sheet(int col, int row) { return window().cellgrf->cell(col, row); }
    QString workColumn(int col) {
        QStringList out;
        for (int r = 1; r < window().flex_graph->Rows(); ++r)
            out << window().flex_graph->TextMatrix(r, col);
        return out.join('|');
    }
};

TEST_F(ChartTableTest, SumsOfZPerXAndY) {
    caller({{"A", "1", "10"}, {"B", "1", "3"}, {"A", "2", "7"}, {"A", "1", "5"}});
    draw(0, 1, 2);
    EXPECT_EQ(sheet(3, 25), QVariant(QStringLiteral("1")));
    EXPECT_EQ(sheet(4, 25), QVariant(QStringLiteral("2")));
    EXPECT_EQ(sheet(2, 26), QVariant(QStringLiteral("A")));
    EXPECT_EQ(sheet(3, 26), QVariant(15.0));
    EXPECT_EQ(sheet(4, 26), QVariant(7.0));
    EXPECT_EQ(sheet(2, 27), QVariant(QStringLiteral("B")));
    EXPECT_EQ(sheet(3, 27), QVariant(3.0));
    EXPECT_FALSE(sheet(4, 27).isValid());
    EXPECT_EQ(window().cellgrf->cellCount(), 7);
    EXPECT_EQ(window().max_col, 2);
    EXPECT_EQ(window().max_row, 2);
    EXPECT_EQ(window().cellgrf->Cols(), 12);
    EXPECT_EQ(window().cellgrf->Rows(), 32);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();

    // A second drawing starts from an empty 10 x 30 sheet.
    flex.setRows(2);
    draw(0, 1, 2);
    EXPECT_EQ(window().cellgrf->cellCount(), 3);
    EXPECT_EQ(sheet(3, 26), QVariant(10.0));
    EXPECT_EQ(window().cellgrf->Cols(), 11);
    EXPECT_EQ(window().cellgrf->Rows(), 31);
}

TEST_F(ChartTableTest, TextsInZAndOneFieldTwice) {
    caller({{"A", "1", "x"}, {"A", "1", "5"}, {"B", "1", "4"}, {"B", "1", "y"}});
    draw(0, 1, 2);
    EXPECT_EQ(sheet(3, 26), QVariant(5.0)) << "a text starts the group at 0";
    EXPECT_EQ(sheet(3, 27), QVariant(4.0)) << "and adds nothing later";

    // X and Y the same field: both work columns hold it.
    draw(0, 0, 2);
    EXPECT_EQ(workColumn(0), QStringLiteral("A|A|B|B"));
    EXPECT_EQ(workColumn(1), QStringLiteral("A|A|B|B"));
}

TEST_F(ChartTableTest, OneFieldAsSeriesAndSumIsSummedInItsSeries) {
    // The amount chosen for Y and for Z: each customer's amounts summed in
    // the series of their amount.
    caller({{"A", "", "10"}, {"B", "", "3"}, {"A", "", "10"}, {"A", "", "-4"}});
    draw(0, 2, 2);
    EXPECT_EQ(workColumn(1), workColumn(2));
    EXPECT_EQ(sheet(3, 25), QVariant(QStringLiteral("-4")));
    EXPECT_EQ(sheet(4, 25), QVariant(QStringLiteral("3")));
    EXPECT_EQ(sheet(5, 25), QVariant(QStringLiteral("10")));
    EXPECT_EQ(sheet(2, 26), QVariant(QStringLiteral("A")));
    EXPECT_EQ(sheet(3, 26), QVariant(-4.0));
    EXPECT_EQ(sheet(5, 26), QVariant(20.0));
    EXPECT_EQ(sheet(2, 27), QVariant(QStringLiteral("B")));
    EXPECT_EQ(sheet(4, 27), QVariant(3.0));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(ChartTableTest, ThePieSumsYPerX) {
    caller({{"A", "10", ""}, {"B", "3", ""}, {"A", "5", ""}});
    draw(0, 1, 2, 3);
    EXPECT_EQ(workColumn(1), QStringLiteral("Y|Y|Y"));
    EXPECT_EQ(sheet(3, 25), QVariant(QStringLiteral("Y")));
    EXPECT_EQ(sheet(3, 26), QVariant(15.0));
    EXPECT_EQ(sheet(3, 27), QVariant(3.0));
    EXPECT_EQ(sheet(2, 27), QVariant(QStringLiteral("B")));
}

TEST_F(ChartTableTest, HebrewTextOrderOfTheCopy) {
    // Typed as the screen shows them (visual order), Hebrew text types.
    const QString visual = QStringLiteral("םולש abc");
    caller({{visual, "1", "2"}}, {"14", "0", "1"}, false);
    draw(0, 1, 2);
    EXPECT_EQ(window().flex_graph->TextMatrix(1, 0), QStringLiteral("abc שלום"));
    // With the client's own grid only the blanks at the ends go.
    caller({{"  םולש abc ", "1", "2"}}, {"14", "0", "1"}, true);
    draw(0, 1, 2);
    EXPECT_EQ(window().flex_graph->TextMatrix(1, 0), QStringLiteral("םולש abc"));
}

TEST(ChartFixTeur, VisualToLogical) {
    struct Case {
        QString in, copied;
    };
    const QChar dash = codepage::fromCode(150);
    const QChar zayin = codepage::fromCode(246);
    for (const Case& c : QList<Case>{
             {"abc", "abc"},
             {"  abc ", "abc"},
             {"f(x)", "f)x("},
             {QString(dash), QString(zayin)},
             {"שלום", "םולש"},
         }) {
        QString text = c.in;
        EXPECT_EQ(vb::StrReverse(mdl_graph::FixTeur(text)), c.copied) << c.in.toStdString();
        EXPECT_EQ(text, vb::Trim(c.in)) << "the caller's text is trimmed";
    }
}

} // namespace
} // namespace veltra::chart_pane
