// What the grid shows: frozen and hidden columns, right-to-left mirroring,
// scrolling by rows and columns with its events, and repainting only what
// changed.

#include "grid_test_support.h"

#include "geometry/twips.h"

#include <QAbstractItemView>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace veltra;
using namespace veltra::testing;
using grid::FlexGrid;

namespace {

// The areas painted in the grid's panes, in the grid's coordinates.
class PaintLog : public QObject {
public:
    explicit PaintLog(FlexGrid& g) : grid_(g) {
        for (QAbstractItemView* v : g.findChildren<QAbstractItemView*>())
            v->viewport()->installEventFilter(this);
    }
    QRegion painted;
    int events = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            auto* w = static_cast<QWidget*>(o);
            painted += static_cast<QPaintEvent*>(e)->region().translated(w->mapTo(&grid_, QPoint()));
            ++events;
        }
        return false;
    }

private:
    FlexGrid& grid_;
};

QRect pixels(const QRect& twipsRect) {
    return twips::toPixels(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height());
}

QScrollBar* bar(FlexGrid& g, Qt::Orientation o) {
    for (QScrollBar* b : g.findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
        if (b->orientation() == o)
            return b;
    return nullptr;
}

} // namespace

TEST(GridView, FrozenColumnsStayInViewWhenScrollingRight) {
    auto g = shownGrid(20, 30);
    g->setFrozenCols(2);
    const QRect frozenBefore = g->CellRect(3, 2);
    GridEventLog log(*g);
    g->setLeftCol(20);
    EXPECT_EQ(g->LeftCol(), 20);
    EXPECT_EQ(log.events, (QStringList{QStringLiteral("BeforeScroll 1,3>1,20"), QStringLiteral("AfterScroll 1,3>1,20")}));
    EXPECT_EQ(g->CellRect(3, 2), frozenBefore);
    EXPECT_EQ(g->CellRect(3, 20).left(), frozenBefore.right() + 1); // the first scrolled column follows the frozen ones
    EXPECT_LT(g->ColPos(10), 0);
    const auto drawn = recordPainting(*g);
    const DrawnText* frozen = drawn->find(QStringLiteral("r3c2"));
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(pixels(g->CellRect(3, 2)).contains(frozen->at.toPoint()));
    EXPECT_NE(drawn->find(QStringLiteral("r3c20")), nullptr);
    EXPECT_EQ(drawn->find(QStringLiteral("r3c10")), nullptr);
    EXPECT_NE(drawn->find(QStringLiteral("r0c2")), nullptr); // the frozen column's caption too
}

TEST(GridView, FrozenRowsStayInViewWhenScrollingDown) {
    auto g = shownGrid(60, 6);
    g->setFrozenRows(2);
    EXPECT_EQ(g->FrozenRows(), 2);
    const QRect frozenBefore = g->CellRect(2, 3);
    g->setTopRow(40);
    EXPECT_EQ(g->TopRow(), 40);
    EXPECT_EQ(g->CellRect(2, 3), frozenBefore);
    EXPECT_EQ(g->CellRect(40, 3).top(), frozenBefore.bottom() + 1); // the first scrolled row follows the frozen ones
    EXPECT_LT(g->RowPos(10), 0);
    const auto drawn = recordPainting(*g);
    const DrawnText* frozen = drawn->find(QStringLiteral("r2c3"));
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(pixels(g->CellRect(2, 3)).contains(frozen->at.toPoint()));
    EXPECT_NE(drawn->find(QStringLiteral("r40c3")), nullptr);
    EXPECT_EQ(drawn->find(QStringLiteral("r10c3")), nullptr);

    // Cancelled, the rows scroll with the others again.
    g->setFrozenRows(0);
    g->setTopRow(40);
    EXPECT_EQ(recordPainting(*g)->find(QStringLiteral("r2c3")), nullptr);
    // Fewer rows than the frozen ones: the setting stays for the rows to come.
    g->setFrozenRows(10);
    g->setRows(5);
    EXPECT_EQ(g->FrozenRows(), 10);
}

TEST(GridView, HiddenColumnsTakeNoWidth) {
    auto g = shownGrid(6, 6);
    const int pos3 = g->ColPos(3);
    g->setColHidden(2, true);
    EXPECT_EQ(g->CellRect(1, 2).width(), 0);
    EXPECT_EQ(g->ColPos(3), pos3 - g->ColWidth(2));
    EXPECT_EQ(g->ColPos(3), g->ColPos(2));
    const auto drawn = recordPainting(*g);
    EXPECT_EQ(drawn->find(QStringLiteral("r1c2")), nullptr);
    EXPECT_NE(drawn->find(QStringLiteral("r1c3")), nullptr);
    g->setColHidden(2, false);
    EXPECT_EQ(g->ColPos(3), pos3);
}

TEST(GridView, RightToLeftPutsTheFirstColumnAtTheRightEdge) {
    for (int fixedCols : {0, 1}) {
        auto g = shownGrid(4, 3, 1, fixedCols);
        g->setTextMatrix(1, 1, QStringLiteral("abc"));
        g->setTextMatrix(2, 1, QStringLiteral("שלום"));
        g->setTextMatrix(3, 1, QStringLiteral("-12.50"));
        g->setRightToLeft(true);
        QApplication::processEvents();
        const int width = twips::fromPixels(g->width());
        EXPECT_EQ(g->CellRect(1, 0).right() + 1, width) << fixedCols;
        EXPECT_EQ(g->CellRect(1, 1).right() + 1, g->CellRect(1, 0).left()) << fixedCols;
        EXPECT_EQ(g->CellRect(1, 2).right() + 1, g->CellRect(1, 1).left()) << fixedCols;
        // Texts are drawn as written, inside their cells.
        const auto drawn = recordPainting(*g);
        for (const QString& text : {QStringLiteral("abc"), QStringLiteral("שלום")}) {
            const DrawnText* t = drawn->find(text);
            ASSERT_NE(t, nullptr) << text.toStdString();
            EXPECT_TRUE(pixels(g->CellRect(text == QStringLiteral("abc") ? 1 : 2, 1)).contains(t->at.toPoint()))
                << text.toStdString();
        }
        // A number reads left to right: drawn as one run, its minus first.
        EXPECT_NE(drawn->find(QStringLiteral("-12.50")), nullptr) << fixedCols;
    }
}

TEST(GridView, ScrollingGoesByWholeRowsAndCanBeRefused) {
    auto g = shownGrid(100, 4);
    EXPECT_EQ(g->TopRow(), 1);
    const int perPage = g->BottomRow() - g->TopRow();
    GridEventLog log(*g);
    g->setTopRow(40);
    EXPECT_EQ(g->TopRow(), 40);
    EXPECT_EQ(g->RowPos(40), g->CellRect(0, 0).bottom() + 1); // right under the caption row
    EXPECT_EQ(g->BottomRow() - g->TopRow(), perPage);
    g->setTopRow(99); // the last page: the last row stays in view
    EXPECT_LT(g->TopRow(), 99);
    EXPECT_GE(g->BottomRow(), 99);
    EXPECT_EQ(log.events.filter(QStringLiteral("AfterScroll")).size(), 2);

    log.clear();
    log.cancelScroll = true;
    const int top = g->TopRow();
    g->setTopRow(10);
    bar(*g, Qt::Vertical)->triggerAction(QAbstractSlider::SliderPageStepSub);
    QApplication::processEvents();
    EXPECT_EQ(g->TopRow(), top);
    EXPECT_EQ(log.events.filter(QStringLiteral("BeforeScroll")).size(), 2);
    EXPECT_TRUE(log.events.filter(QStringLiteral("AfterScroll")).isEmpty());

    log.cancelScroll = false;
    bar(*g, Qt::Vertical)->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(g->TopRow(), top - 1);
}

TEST(GridView, MovingByKeysKeepsTheCurrentCellInView) {
    auto g = shownGrid(100, 20);
    g->Select(1, 1);
    focusGrid(*g);
    pressKey(Qt::Key_PageDown);
    pressKey(Qt::Key_PageDown);
    EXPECT_GT(g->Row(), g->TopRow());
    EXPECT_LE(g->Row(), g->BottomRow());
    pressKey(Qt::Key_End);
    EXPECT_EQ(g->Col(), 19);
    EXPECT_GE(g->RightCol(), 19);
    pressKey(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->TopRow(), 1);
    EXPECT_EQ(g->LeftCol(), 1);
}

TEST(GridView, ACellChangeRepaintsThatCellOnly) {
    auto g = shownGrid(200, 10);
    QApplication::processEvents();
    PaintLog log(*g);
    QAbstractItemModel* model = g->findChild<QAbstractItemView*>()->model();
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    g->setTextMatrix(3, 2, QStringLiteral("changed"));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>(), model->index(3, 2));
    EXPECT_EQ(changed[0][1].value<QModelIndex>(), model->index(3, 2));
    QApplication::processEvents();
    // The cell less the grid line the view draws itself.
    const QRect cell = pixels(g->CellRect(3, 2));
    EXPECT_TRUE(cell.contains(log.painted.boundingRect()));
    EXPECT_GE(log.painted.boundingRect().width(), cell.width() - 1);
    EXPECT_GE(log.painted.boundingRect().height(), cell.height() - 1);

    log.painted = QRegion();
    log.events = 0;
    g->setTextMatrix(150, 2, QStringLiteral("out of view"));
    g->setCellBackColor(190, 4, Qt::red);
    QApplication::processEvents();
    EXPECT_EQ(log.events, 0);
    EXPECT_EQ(changed.size(), 1); // nothing to announce for cells out of view
}

TEST(GridView, RowsAddedAndRemovedWithDrawingOffKeepEachRowsHeightAndHiddenState) {
    // A tall row and a hidden row below rows inserted and removed while
    // drawing is off: once drawing is back each is drawn as it was set,
    // wherever it moved, and the rows around them at the default height.
    auto g = shownGrid(20, 3);
    g->setRowHeight(5, 600);
    g->setRowHidden(8, true);
    const int plain = twips::toPixels(g->RowHeight(4));
    const int tall = twips::toPixels(600);
    ASSERT_GT(tall, plain);
    g->setRedraw(grid::RedrawNone);
    g->AddItem(QStringLiteral("a\tadded"), 3);
    g->RemoveItem(1);
    EXPECT_EQ(g->TopRow(), 1); // asked for in the middle of the changes
    g->AddItem(QString(), 2);
    g->AddItem(QStringLiteral("b\tadded last"), g->Rows());
    g->setRedraw(grid::RedrawBuffered);
    QApplication::processEvents();
    EXPECT_EQ(g->TextMatrix(6, 1), QStringLiteral("r5c1"));
    EXPECT_EQ(g->RowHeight(6), 600);
    EXPECT_TRUE(g->RowHidden(9));

    const auto drawn = recordPainting(*g);
    auto top = [&](const char* text) {
        const DrawnText* found = drawn->find(QString::fromLatin1(text));
        return found ? int(found->at.y()) : -1;
    };
    ASSERT_GE(top("r4c1"), 0);
    EXPECT_GE(top("added"), 0);
    // Texts stand in the middle of their rows.
    EXPECT_EQ(top("r6c1") - top("r4c1"), plain + tall);
    EXPECT_EQ(top("r7c1") - top("r6c1"), plain);
    EXPECT_EQ(top("r8c1"), -1) << "the hidden row";
    EXPECT_EQ(top("r9c1") - top("r7c1"), plain);
}

TEST(GridView, RedrawOffSuspendsPaintingUntilItIsBack) {
    auto g = shownGrid(50, 6);
    QApplication::processEvents();
    PaintLog log(*g);
    g->setRedraw(grid::RedrawNone);
    for (int r = 1; r < 10; ++r)
        g->setTextMatrix(r, 1, QStringLiteral("x"));
    g->setTopRow(5);
    QApplication::processEvents();
    EXPECT_EQ(log.events, 0);
    g->setRedraw(grid::RedrawBuffered);
    QApplication::processEvents();
    EXPECT_GT(log.events, 0);
    EXPECT_NE(recordPainting(*g)->find(QStringLiteral("x")), nullptr);
}
