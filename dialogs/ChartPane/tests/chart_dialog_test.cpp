// The chart window as the client drives it: the first items chosen, the
// kinds with their lists and titles, the pie on every activation, the
// lists' clicks held back while they are filled, the drawn chart against
// the sheet, and the chart area previewed and printed.

#include "chart_pane_test_support.h"
#include "chart_sheet.h"
#include "frm_graph_easy.h"
#include "mdl_graph.h"
#include "tipul_graph.h"

#include "grid/flex_grid.h"
#include "message_box/message_box.h"
#include "object_factory/object_factory.h"
#include "print/print_preview.h"
#include "testing/interface_language.h"
#include "print/printer_registry.h"
#include "testing/test_support.h"

#include <QBarCategoryAxis>
#include <QStackedBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLegend>
#include <QPixmap>
#include <QLabel>
#include <QListWidget>
#include <QScatterSeries>
#include <QValueAxis>
#include <QPieSeries>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace veltra::chart_pane {
namespace {

class ChartDialogTest : public testing::ChartPaneTest {
protected:
    // The caller's fields (caption, type, format) over its rows, handed
    // over and listed as the input screen does: every field as X and Z,
    // the numeric ones as Y.
    void caller(const QList<std::tuple<QString, QString, QString>>& fields, const QList<QStringList>& rows) {
        const int n = int(fields.size());
        flex.setRows(int(rows.size()) + 1);
        flex.setCols(n + 2);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < n; ++c)
                flex.setTextMatrix(r + 1, c + 1, rows[r][c]);
        graph->setProperty("IsVeltraPlusExe", true);
        graph->setProperty("set_platform", 2);
        for (int i = 0; i < n; ++i)
            QMetaObject::invokeMethod(graph.get(), "initilize_arr", Q_ARG(int, i),
                                      Q_ARG(QString, std::get<1>(fields[i])), Q_ARG(QString, std::get<2>(fields[i])));
        graph->setProperty("set_num_sadot", n);
        QMetaObject::invokeMethod(graph.get(), "set_flex", Q_ARG(QObject*, static_cast<QObject*>(&flex)));
        graph->setProperty("enter_combo_events", true);
        QMetaObject::invokeMethod(graph.get(), "Clear_combo_y");
        for (int i = 0; i < n; ++i) {
            const QString caption = std::get<0>(fields[i]), type = std::get<1>(fields[i]);
            if (type == "1" || type == "5" || type == "261")
                QMetaObject::invokeMethod(graph.get(), "AddElement_Combo_Y", Q_ARG(QString, caption), Q_ARG(int, i + 1));
            QMetaObject::invokeMethod(graph.get(), "AddElement_Combo_X", Q_ARG(QString, caption), Q_ARG(int, i + 1));
            QMetaObject::invokeMethod(graph.get(), "AddElement_Combo_Z", Q_ARG(QString, caption), Q_ARG(int, i + 1));
        }
        QMetaObject::invokeMethod(graph.get(), "SofPrepareGraph");
        graph->setProperty("enter_combo_events", false);
    }
    // Customers, a series code and an amount (with decimals).
    void orders() {
        caller({{"cust", "0", ""}, {"code", "5", "###0"}, {"amount", "5", "###0.00"}},
               {{"A", "1", "10"}, {"A", "1", "5"}, {"A", "2", "7"}, {"B", "1", "3"}});
    }
    QChart* chart() { return window().cellgrf->chart(); }
    // Shows the window, works it with act and closes it.
    void shown(const std::function<void(frm_graph_easy&)>& act) {
        bool seen = false;
        veltra::testing::onNextModalDialog([&](QDialog* dialog) {
            auto* frm = qobject_cast<frm_graph_easy*>(dialog);
            ASSERT_NE(frm, nullptr);
            seen = true;
            ASSERT_TRUE(QTest::qWaitForWindowExposed(frm));
            act(*frm);
            frm->reject();
        });
        QMetaObject::invokeMethod(graph.get(), "show_frm_graph");
        EXPECT_TRUE(seen);
        EXPECT_EQ(mdl_graph::form().loaded(), nullptr) << "closed is unloaded";
    }
    void clickKind(frm_graph_easy& frm, int index) {
        QTest::mouseClick(frm.pic_graph_kind[index], Qt::LeftButton);
    }
    // The printer choice of a print answered with that printer (none:
    // cancelled); what it offered, and which it had chosen first.
    QStringList offered;
    QString chosenFirst;
    void answerPrinterChoice(const QString& printer) {
        veltra::testing::onNextModalDialog([this, printer](QDialog* dialog) {
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lstPrinters"));
            ASSERT_NE(list, nullptr) << "no printer choice";
            offered.clear();
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text();
            chosenFirst = list->currentItem() ? list->currentItem()->text() : QString();
            if (printer.isEmpty()) {
                dialog->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
                return;
            }
            list->setCurrentItem(list->findItems(printer, Qt::MatchExactly).value(0));
            dialog->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        });
    }
};

TEST_F(ChartDialogTest, TheFirstItemsChosen) {
    orders();
    EXPECT_EQ(window().combo_x->currentIndex(), 0);
    EXPECT_EQ(window().combo_y->currentText(), QStringLiteral("amount")) << "its own format has a point";
    EXPECT_EQ(window().combo_z->currentIndex(), 1);
    EXPECT_EQ(window().cellgrf->drawings(), 0) << "nothing drawn while the lists are filled";
    delete mdl_graph::form().loaded();

    caller({{"cust", "0", ""}, {"code", "5", "###0"}}, {{"A", "1"}});
    EXPECT_EQ(window().combo_y->currentIndex(), 0) << "no format with a point";
    delete mdl_graph::form().loaded();
    caller({{"amount", "5", "###0"}}, {{"1"}});
    EXPECT_EQ(window().combo_z->currentIndex(), 0) << "the only item";
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(ChartDialogTest, KindsListsAndTitles) {
    orders();
    shown([&](frm_graph_easy& frm) {
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("תרשימים"));
        // Activation draws the pie: the Z list hidden, titled Y, X, Y, one
        // slice per customer holding its amounts' sum.
        EXPECT_EQ(frm.kind_code, 3);
        EXPECT_TRUE(frm.combo_z->isHidden());
        EXPECT_TRUE(frm.lbl_instruction_3->text().startsWith(QStringLiteral("תרשים עוגה")));
        ASSERT_NE(chart(), nullptr);
        EXPECT_EQ(chart()->title(), QStringLiteral("amount"));
        ASSERT_EQ(chart()->series().size(), 1);
        auto* pie = qobject_cast<QPieSeries*>(chart()->series()[0]);
        ASSERT_NE(pie, nullptr);
        ASSERT_EQ(pie->count(), 2);
        EXPECT_EQ(pie->slices()[0]->label(), QStringLiteral("A"));
        EXPECT_EQ(pie->slices()[0]->value(), 22.0);
        EXPECT_EQ(pie->slices()[1]->label(), QStringLiteral("B"));
        EXPECT_EQ(pie->slices()[1]->value(), 3.0);

        // The columns: series "1" and "2" over "A" and "B", summing Z.
        frm.combo_y->setCurrentIndex(0);
        frm.combo_z->setCurrentIndex(2);
        clickKind(frm, 2);
        EXPECT_EQ(frm.kind_code, 0);
        EXPECT_FALSE(frm.combo_z->isHidden());
        EXPECT_EQ(chart()->title(), QStringLiteral("amount"));
        auto* bars = qobject_cast<QStackedBarSeries*>(chart()->series().value(0));
        ASSERT_NE(bars, nullptr);
        ASSERT_EQ(bars->count(), 2);
        EXPECT_EQ(bars->barSets()[0]->label(), QStringLiteral("1"));
        EXPECT_EQ(bars->barSets()[1]->label(), QStringLiteral("2"));
        EXPECT_EQ(bars->barSets()[0]->at(0), 15.0);
        EXPECT_EQ(bars->barSets()[0]->at(1), 3.0);
        EXPECT_EQ(bars->barSets()[1]->at(0), 7.0);
        auto* categories = qobject_cast<QBarCategoryAxis*>(chart()->axes(Qt::Horizontal).value(0));
        ASSERT_NE(categories, nullptr);
        EXPECT_EQ(categories->categories(), (QStringList{"A", "B"}));
        EXPECT_EQ(categories->titleText(), QStringLiteral("cust"));

        // Kind 5 keeps the kind code; the line and the bubbles draw theirs.
        frm.pic_graph_kind_Click(5);
        EXPECT_EQ(frm.kind_code, 0);
        clickKind(frm, 4);
        EXPECT_EQ(frm.kind_code, 1);
        clickKind(frm, 6);
        EXPECT_EQ(frm.kind_code, 2);
        EXPECT_EQ(chart()->series().size(), 2);

        // While the lists' events are held back a click redraws nothing.
        const int drawings = frm.cellgrf->drawings();
        frm.t_no_enter_combo = true;
        frm.combo_x->setFocus();
        QTest::keyClick(frm.combo_x, Qt::Key_Down);
        EXPECT_EQ(frm.cellgrf->drawings(), drawings);
        frm.t_no_enter_combo = false;
        QTest::keyClick(frm.combo_x, Qt::Key_Up);
        EXPECT_EQ(frm.cellgrf->drawings(), drawings + 1);

        // An empty Y list keeps the last drawing.
        QChart* last = chart();
        frm.combo_y->clear();
        clickKind(frm, 2);
        EXPECT_EQ(chart(), last);
        EXPECT_EQ(frm.cellgrf->drawings(), drawings + 1);
    });
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// In the English interface the window's title, the kinds' names, their
// helps and the buttons are English, laid out left to right.
TEST_F(ChartDialogTest, TheEnglishInterface) {
    const veltra::testing::InterfaceLanguage english(QStringLiteral("english"));
    orders();
    shown([&](frm_graph_easy& frm) {
        EXPECT_EQ(frm.layoutDirection(), Qt::LeftToRight);
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("Charts"));
        EXPECT_TRUE(frm.lbl_instruction_3->text().startsWith(QStringLiteral("A pie chart"))) << frm.lbl_instruction_3->text().toStdString();
        for (int kind = 0; kind < frm_graph_easy::kKinds; ++kind) {
            clickKind(frm, kind);
            EXPECT_EQ(veltra::testing::hebrewCaptions(frm), QStringList()) << kind;
        }
        EXPECT_EQ((QStringList{frm.pic_graph_kind[0]->text(), frm.pic_graph_kind[2]->text(), frm.cmd_preview->text(),
                               frm.cmd_print->text()}),
                  (QStringList{"Pie", "Columns", "Preview", "Print"}));
    });
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(ChartDialogTest, EveryActivationDrawsThePieAgain) {
    orders();
    shown([&](frm_graph_easy& frm) {
        clickKind(frm, 2);
        ASSERT_EQ(frm.kind_code, 0);
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        ASSERT_TRUE(QTest::qWaitFor([&] { return other.isActiveWindow() && !frm.isActiveWindow(); }, 2000));
        QApplication::setActiveWindow(&frm);
        ASSERT_TRUE(QTest::qWaitFor([&] { return frm.isActiveWindow(); }, 2000));
        QCoreApplication::processEvents();
        EXPECT_EQ(frm.kind_code, 3);
        EXPECT_TRUE(frm.combo_z->isHidden());
        EXPECT_NE(qobject_cast<QPieSeries*>(chart()->series().value(0)), nullptr);
    });
}

TEST_F(ChartDialogTest, TheValueAxisSpansNegativeSumsAndTheirBubblesAndSlicesShowThem) {
    // Balances: customer A owes 30 in all, B is owed 12.
    caller({{"cust", "0", ""}, {"code", "5", "###0"}, {"balance", "5", "###0.00"}},
           {{"A", "1", "-20"}, {"A", "1", "-10"}, {"B", "1", "12"}});
    shown([&](frm_graph_easy& frm) {
        // The balance summed per customer in the code's one series.
        frm.combo_y->setCurrentIndex(0);
        frm.combo_z->setCurrentIndex(2);
        for (int kind : {2, 4, 6}) {
            SCOPED_TRACE(kind);
            clickKind(frm, kind);
            const auto axes = chart()->axes(Qt::Vertical);
            ASSERT_EQ(axes.size(), 1);
            const auto* axis = qobject_cast<QValueAxis*>(axes[0]);
            ASSERT_NE(axis, nullptr);
            EXPECT_LT(axis->min(), -30);
            EXPECT_GT(axis->max(), 12);
        }
        // The bubble of -30 is the largest, the one of 12 smaller.
        auto* bubbles = qobject_cast<QScatterSeries*>(chart()->series().value(0));
        ASSERT_NE(bubbles, nullptr);
        ASSERT_EQ(bubbles->count(), 2);
        const auto size = [&](int i) {
            return bubbles->pointConfiguration(i).value(QXYSeries::PointConfiguration::Size).toDouble();
        };
        EXPECT_EQ(size(0), 40.0);
        EXPECT_GT(size(1), 8.0);
        EXPECT_LT(size(1), size(0));

        // The pie of the same sums: A's slice is as large as 30 and says
        // that it is -30.
        clickKind(frm, 0);
        frm.combo_y->setCurrentIndex(1);
        frm.build_graph_easy(3);
        auto* pie = qobject_cast<QPieSeries*>(chart()->series().value(0));
        ASSERT_NE(pie, nullptr);
        ASSERT_EQ(pie->count(), 2);
        EXPECT_EQ(pie->slices()[0]->value(), 30.0);
        EXPECT_EQ(pie->slices()[0]->label(), QStringLiteral("A (-30)"));
        EXPECT_EQ(pie->slices()[1]->value(), 12.0);
        EXPECT_EQ(pie->slices()[1]->label(), QStringLiteral("B"));
    });
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(ChartDialogTest, ManySeriesStandInOneColumnPerCategoryWhereTheChartSaysTheyAre) {
    // Every order's amount a series of its own, as when the amount is both
    // the series and the sum: each customer's column holds its parts.
    QList<QStringList> rows;
    for (int i = 0; i < 40; ++i)
        rows << QStringList{i % 2 ? QStringLiteral("A") : QStringLiteral("B"), QString(), QString::number(10 + i)};
    caller({{"cust", "0", ""}, {"code", "5", "###0"}, {"amount", "5", "###0.00"}}, rows);
    shown([&](frm_graph_easy& frm) {
        frm.resize(900, 600);
        frm.combo_y->setCurrentIndex(1);
        frm.combo_z->setCurrentIndex(2);
        clickKind(frm, 2);
        // The parts stand where the chart's layout puts them, once laid out.
        ASSERT_TRUE(QTest::qWaitFor([&] { return frm.cellgrf->barRectangles().size() == 40; }, 5000))
            << frm.cellgrf->barRectangles().size() << " parts";
        const QStringList parts = frm.cellgrf->barRectangles();
        const QImage shown = frm.grab().toImage();
        for (const QString& part : parts) {
            const QStringList p = part.split(' ');
            ASSERT_EQ(p.size(), 5);
            const QRect r(p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toInt());
            EXPECT_GT(r.width(), 20) << "a part as wide as its column";
            const QPoint centre = frm.mapFromGlobal(r.center());
            EXPECT_EQ(shown.pixelColor(centre * shown.devicePixelRatio()).name(), p[4]) << part.toStdString();
        }
    });
}

// The texts the legend draws (its markers' labels as the scene holds them).
QStringList legendTexts(QChart* chart) {
    QStringList out;
    if (!chart->legend()->isVisible())
        return out;
    for (QGraphicsItem* item : chart->legend()->childItems())
        for (QGraphicsItem* inner : item->childItems())
            for (QGraphicsItem* text : inner->childItems())
                if (auto* t = dynamic_cast<QGraphicsTextItem*>(text))
                    out << t->toPlainText();
    return out;
}

TEST_F(ChartDialogTest, TheLegendShowsEveryNameWholeOrNotAtAll) {
    // Names longer than a legend row under the chart leaves them.
    QList<QStringList> rows;
    const QStringList names{"רות אברהמי-גולדשטיין", "דוד אלמוג-רוזנבלום", "נועה ברקוביץ-שמעוני",
                            "יוסי מזרחי-בן שושן", "מיכל קורנפלד-אדלר", "משה פרידמן-לוינסון"};
    for (int i = 0; i < names.size(); ++i)
        rows << QStringList{names[i], QString::number(i), QString::number(10 + i)};
    caller({{"cust", "0", ""}, {"code", "5", "###0"}, {"amount", "5", "###0.00"}}, rows);
    shown([&](frm_graph_easy& frm) {
        frm.resize(640, 480);
        frm.combo_y->setCurrentIndex(1);
        clickKind(frm, 0);
        QStringList whole = names;
        whole.sort();
        const auto drawn = [&] {
            QStringList texts = legendTexts(chart());
            texts.sort();
            return texts;
        };
        // The legend's markers are laid out on the next pass of events.
        EXPECT_TRUE(QTest::qWaitFor([&] { return drawn() == whole; }, 5000)) << "the legend laid out";
        EXPECT_EQ(drawn(), whole);
    });
    // Two hundred names: no legend of marks without them.
    rows.clear();
    for (int i = 0; i < 200; ++i)
        rows << QStringList{QStringLiteral("customer %1").arg(i), QString::number(i), QString::number(10 + i)};
    caller({{"cust", "0", ""}, {"code", "5", "###0"}, {"amount", "5", "###0.00"}}, rows);
    shown([&](frm_graph_easy& frm) {
        clickKind(frm, 0);
        // The chart decides on its legend as it draws the picture.
        EXPECT_FALSE(chart()->legend()->isVisible());
    });
}

TEST_F(ChartDialogTest, ThePreviewPrintsAndClosesAndThePrintAsksForThePrinter) {
    veltra::testing::ScratchFolders folders;
    veltra::testing::FilePrinters printers({QStringLiteral("PDF printer"), QStringLiteral("Office")});
    ASSERT_TRUE(print::setDefaultPrinter(QStringLiteral("PDF printer")));
    orders();
    shown([&](frm_graph_easy& frm) {
        // The preview's own print button prints on the printer chosen;
        // Escape closes the preview.
        bool closedByEscape = false;
        veltra::testing::onNextModalDialog([&](QDialog* preview) {
            auto* print = preview->findChild<QPushButton*>(QStringLiteral("cmd_print"));
            auto* close = preview->findChild<QPushButton*>(QStringLiteral("cmd_close"));
            ASSERT_NE(print, nullptr);
            ASSERT_NE(close, nullptr);
            EXPECT_EQ(print->text(), QStringLiteral("הדפסה"));
            EXPECT_EQ(close->text(), QStringLiteral("סגירה"));
            answerPrinterChoice(QStringLiteral("Office"));
            print->click();
            QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : preview;
            QTest::keyClick(focused, Qt::Key_Escape);
            closedByEscape = !preview->isVisible();
            if (preview->isVisible())
                preview->reject();
        });
        frm.cmd_preview->click();
        EXPECT_TRUE(closedByEscape);
        EXPECT_EQ(offered, print::printerNames());
        EXPECT_EQ(offered.size(), 2);
        EXPECT_EQ(chosenFirst, QStringLiteral("PDF printer")) << "the default printer first";
        EXPECT_EQ(printers.jobs(QStringLiteral("Office")).size(), 1);

        // The close button.
        bool closedByButton = false;
        veltra::testing::onNextModalDialog([&](QDialog* preview) {
            preview->findChild<QPushButton*>(QStringLiteral("cmd_close"))->click();
            closedByButton = !preview->isVisible();
            if (preview->isVisible())
                preview->reject();
        });
        frm.cmd_preview->click();
        EXPECT_TRUE(closedByButton);

        // The window's print: a cancelled choice prints nothing.
        answerPrinterChoice(QString());
        frm.cmd_print->click();
        answerPrinterChoice(QStringLiteral("Office"));
        frm.cmd_print->click();
    });
    EXPECT_TRUE(printers.jobs(QStringLiteral("PDF printer")).isEmpty());
    EXPECT_EQ(printers.jobs(QStringLiteral("Office")).size(), 2);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    print::setDefaultPrinter(QString());
}

TEST_F(ChartDialogTest, TheChartAreaPreviewedAndPrinted) {
    veltra::testing::ScratchFolders folders;
    veltra::testing::FilePrinters printers({QStringLiteral("PDF printer")});
    orders();
    shown([&](frm_graph_easy& frm) {
        int pages = -1;
        veltra::testing::onNextModalDialog([&](QDialog* preview) {
            if (auto* view = preview->findChild<print::PrintPreview*>())
                pages = view->PageCount();
            preview->reject();
        });
        frm.cmd_preview->click();
        EXPECT_EQ(pages, 1);
        answerPrinterChoice(QStringLiteral("PDF printer"));
        frm.cmd_print->click();
    });
    const QStringList jobs = printers.jobs(QStringLiteral("PDF printer"));
    ASSERT_EQ(jobs.size(), 1);
    // The page as a picture: the chart area holds more than white paper.
    QTemporaryDir out;
    ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                                 printers.folder() + QStringLiteral("/PDF printer/") + jobs[0],
                                 out.filePath(QStringLiteral("page"))}),
              0);
    QImage page(out.filePath(QStringLiteral("page-1.png")));
    ASSERT_FALSE(page.isNull());
    int coloured = 0;
    for (int y = 0; y < page.height() / 2; ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.saturation() > 60)
                ++coloured;
        }
    EXPECT_GT(coloured, 200) << "the pie's coloured slices";
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

} // namespace
} // namespace veltra::chart_pane
