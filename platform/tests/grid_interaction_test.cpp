// The user's other ways into the grid: resizing a column in the caption row,
// the wheel, double clicks, tool tips and scroll tips; and what pictures and
// row heights look like.

#include "grid_test_support.h"

#include "geometry/twips.h"

#include <QHelpEvent>
#include <QRegularExpression>
#include <QPixmap>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace veltra;
using namespace veltra::testing;
using grid::FlexGrid;

namespace {

// Turns the wheel over a cell by sending the event straight to the child widget that shows it, as
// the other tests here also do with their mouse and help events. sendEvent returns only when the
// event has been handled, so the grid's state and log can be checked on the next line. Each test
// builds a grid of its own, acts on it through such events or its setters, and then reads back its
// properties, its log or a recording of its painting. Delta follows Qt's angle: 120 is one notch,
// negative towards the user.
void wheel(FlexGrid& g, int row, int col, int delta) {
    QPoint local;
    QWidget* w = widgetAtCell(g, row, col, &local);
    QWheelEvent e(local, w->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// What a double click brings: press, release, double click, release.
void doubleClick(QWidget* w, QPoint at) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    // Qt delivers the second press of a double click as this event type and not as a press, so it
    // is built by hand here.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &dbl);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

TEST(GridInteraction, DraggingACaptionEdgeResizesTheColumn) {
    // In a right-to-left grid the columns are mirrored: the edge to drag is the left one, and
    // pulling it to the left makes the column wider.
    for (bool rtl : {false, true}) {
        auto g = shownGrid(5, 4);
        g->setRightToLeft(rtl);
        // Lets the changed direction reach the layout before positions are taken from it.
        QApplication::processEvents();
        std::vector<int> resized;
        QObject::connect(g.get(), &FlexGrid::AfterUserResize, [&](int row, int col) {
            // Row -1 says that a column was resized, not a row.
            EXPECT_EQ(row, -1);
            resized.push_back(col);
        });
        // CellRect answers in twips, while the mouse works in pixels.
        const QRect cell = twips::toPixels(g->CellRect(0, 1).x(), g->CellRect(0, 1).y(), g->CellRect(0, 1).width(),
                                           g->CellRect(0, 1).height());
        const QPoint edge(rtl ? cell.left() : cell.right(), cell.center().y());
        // The caption is drawn by a child widget, and the events have to go to that child in its
        // own coordinates, hence the mapFrom below.
        QWidget* w = g->childAt(edge);
        ASSERT_NE(w, nullptr);
        const QPoint at = w->mapFrom(g.get(), edge);
        const int before = g->ColWidth(1);
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at);
        // Built by hand so that the move carries the left button as held down, which is what makes
        // it a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(rtl ? -30 : 30, 0)), w->mapToGlobal(QPointF(at)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at + QPoint(rtl ? -30 : 30, 0));
        // ColWidth counts in twips as well, so the 30 pixels dragged are converted before they are
        // added.
        EXPECT_EQ(g->ColWidth(1), before + twips::fromPixels(30)) << rtl;
        EXPECT_EQ(resized, std::vector<int>{1}) << rtl;
        EXPECT_EQ(g->Row(), -1) << rtl; // the drag moved no cell
    }
    auto g = shownGrid(5, 4);
    // The same pull on a caption edge with resizing switched off must change nothing.
    g->setAllowUserResizing(grid::ResizeNone);
    const int before = g->ColWidth(1);
    const QRect r = g->CellRect(0, 1);
    // x plus width is the first position past the column; one pixel less is the last one inside
    // it.
    const QPoint edge(twips::toPixels(r.x() + r.width()) - 1, twips::toPixels(r.y() + r.height() / 2));
    QWidget* w = g->childAt(edge);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, w->mapFrom(g.get(), edge));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, w->mapFrom(g.get(), edge) + QPoint(30, 0));
    EXPECT_EQ(g->ColWidth(1), before);
}

TEST(GridInteraction, TheWheelScrollsThroughTheScrollEvents) {
    auto g = shownGrid(200, 4);
    GridEventLog log(*g);
    wheel(*g, 5, 1, -120);
    // One notch down moves three rows: the top row goes from 1, the first below the fixed row, to
    // 4. The log shows the old top row and left column, then the new ones.
    EXPECT_EQ(g->TopRow(), 4);
    EXPECT_EQ(log.events, (QStringList{QStringLiteral("BeforeScroll 1,1>4,1"), QStringLiteral("AfterScroll 1,1>4,1")}));
    log.cancelScroll = true;
    wheel(*g, 5, 1, -120);
    EXPECT_EQ(g->TopRow(), 4);
    log.cancelScroll = false;
    // Two notches up would be six rows, from 4 to -2, so the view stops at row 1.
    wheel(*g, 5, 1, 240);
    EXPECT_EQ(g->TopRow(), 1);
}

TEST(GridInteraction, DoubleClicksComeAfterTheClickAndMayOpenTheEditor) {
    auto g = shownGrid(5, 4);
    GridEventLog log(*g);
    QPoint local;
    QWidget* w = widgetAtCell(*g, 2, 2, &local);
    doubleClick(w, local);
    // The anchors keep only the two whole names, so other logged events whose names merely contain
    // them are not counted.
    EXPECT_EQ(log.events.filter(QRegularExpression(QStringLiteral("^(Click|DblClick)$"))),
              (QStringList{QStringLiteral("Click"), QStringLiteral("DblClick")}));
    EXPECT_FALSE(g->isEditing()); // keyboard editing only
    g->setEditable(grid::EditKeyboardMouse);
    // The first click of the pair makes (2,2) the current cell, and the double click then opens
    // the editor on its text.
    doubleClick(w, local);
    EXPECT_TRUE(g->isEditing());
    EXPECT_EQ(g->EditText(), QStringLiteral("r2c2"));
}

TEST(GridInteraction, ToolTipShowsTheGridsToolTipText) {
    auto g = shownGrid(5, 4);
    QObject::connect(g.get(), &FlexGrid::MouseMove, [&](int, int, int, int) {
        // Over the heading row, or outside the cells, the text is set to empty. The handler runs
        // on each move, so the text is up to date before a tip is asked for.
        g->setToolTipText(g->MouseRow() > 0 ? g->TextMatrix(g->MouseRow(), g->MouseCol()) : QString());
    });
    // From another cell first: a move to where the pointer already is
    // (a test run again in the same process) sends no event.
    QPoint local, before;
    QWidget* w = widgetAtCell(*g, 3, 2, &local);
    QTest::mouseMove(widgetAtCell(*g, 1, 1, &before), before);
    EXPECT_EQ(g->ToolTipText(), QStringLiteral("r1c1"));
    QTest::mouseMove(w, local);
    EXPECT_EQ(g->ToolTipText(), QStringLiteral("r3c2"));
    // Asks for the tip directly instead of waiting for the pointer to rest.
    QHelpEvent help(QEvent::ToolTip, local, w->mapToGlobal(local));
    QApplication::sendEvent(w, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("r3c2"));
    // The tip is shared by the whole application, so it is taken down before other tests run.
    QToolTip::hideText();
}

TEST(GridInteraction, ScrollTipsAskForTheirTextWhileTheSliderIsDragged) {
    auto g = shownGrid(500, 4);
    std::vector<int> rows;
    QObject::connect(g.get(), &FlexGrid::BeforeScrollTip, [&](int row) {
        rows.push_back(row);
        g->setScrollTipText(QStringLiteral(" Row %1 ").arg(row));
    });
    QScrollBar* bar = gridScrollBar(*g, Qt::Vertical);
    ASSERT_NE(bar, nullptr);
    // A scroll bar counts setSliderPosition as a drag only while its slider is down.
    bar->setSliderDown(true);
    bar->setSliderPosition(100);
    EXPECT_TRUE(rows.empty()); // scroll tips are off
    g->setScrollTips(true);
    bar->setSliderPosition(120);
    bar->setSliderDown(false);
    // One step of the slider asks once, and letting go of it does not ask again.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], 121); // the 121st scrollable row: row 0 is fixed
    EXPECT_EQ(g->ScrollTipText(), QStringLiteral(" Row 121 "));
    QToolTip::hideText();
}

TEST(GridInteraction, PicturesAreDrawnFromTheirKeys) {
    auto g = shownGrid(4, 3);
    // The two sizes differ, so the recorded sizes tell which picture was drawn and that neither
    // was scaled.
    QPixmap folder(12, 12), entry(10, 14);
    folder.fill(Qt::yellow);
    entry.fill(Qt::blue);
    g->setPictureSource([&](const QString& key) {
        // An unknown key gives a null pixmap. Row 3 has such a key and must draw nothing, so only
        // two sizes are recorded.
        return key == QStringLiteral("folder") ? folder : key == QStringLiteral("entry") ? entry : QPixmap();
    });
    g->setCellPicture(1, 1, QStringLiteral("folder"));
    g->setCellPicture(2, 1, QStringLiteral("entry"));
    g->setCellPicture(3, 1, QStringLiteral("unknown"));
    const auto drawn = recordPainting(*g);
    std::vector<QSize> sizes;
    for (const DrawnPixmap& p : drawn->pixmaps())
        sizes.push_back(p.size);
    EXPECT_EQ(sizes, (std::vector<QSize>{QSize(12, 12), QSize(10, 14)}));
    const QRect cell = twips::toPixels(g->CellRect(1, 1).x(), g->CellRect(1, 1).y(), g->CellRect(1, 1).width(),
                                       g->CellRect(1, 1).height());
    EXPECT_TRUE(cell.contains(drawn->pixmaps()[0].at.toRect()));
    // The text moves past the picture.
    const DrawnText* text = drawn->find(QStringLiteral("r1c1"));
    ASSERT_NE(text, nullptr);
    // The text has to begin at or after the right edge of the picture, or the two would overlap.
    EXPECT_GE(text->at.x(), drawn->pixmaps()[0].at.right());
}

TEST(GridInteraction, RowHeightsAreTwipsAndMoveTheRowsBelow) {
    auto g = shownGrid(6, 3);
    const int defaultHeight = g->RowHeight(2);
    g->setRowHeight(2, 600);
    EXPECT_EQ(g->RowHeight(2), 600);
    EXPECT_EQ(g->CellRect(2, 1).height(), 600);
    // The extra height pushes down the row below: row 3 starts exactly 600 twips under the top of
    // row 2.
    EXPECT_EQ(g->CellRect(3, 1).top(), g->CellRect(2, 1).top() + 600);
    // A height of -1 gives the row back the default height, here the one read before the change.
    g->setRowHeight(2, -1);
    EXPECT_EQ(g->RowHeight(2), defaultHeight);
}
