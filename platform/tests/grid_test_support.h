#pragma once
// Helpers of the grid tests: a shown grid of a given shape, a log of its
// events, clicks and keys at cells, and a paint device that records what a
// widget draws (texts and where), so drawing is checked without a screen.

#include "grid/flex_grid.h"
#include "testing/test_support.h"

#include <QApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QStringList>
#include <QTest>

#include <memory>
#include <ostream>
#include <vector>

class QScrollBar;

// Readable failure messages for lists of texts (a text's own is in
// testing/test_support.h).
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[';
    for (const QString& s : l)
        *os << '"' << s.toStdString() << "\" ";
    *os << ']';
}

namespace veltra::testing {

// A grid of rows × cols with fixed rows and columns, every cell holding
// "r<row>c<col>", shown at 400 × 300 pixels.
inline std::unique_ptr<grid::FlexGrid> shownGrid(int rows, int cols, int fixedRows = 1, int fixedCols = 1) {
    auto g = std::make_unique<grid::FlexGrid>();
    g->resize(400, 300);
    g->setRows(rows);
    g->setCols(cols);
    g->setFixedRows(fixedRows);
    g->setFixedCols(fixedCols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            g->setTextMatrix(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
    g->show();
    QApplication::processEvents();
    return g;
}

// The grid's events as text, in the order they came.
class GridEventLog {
public:
    explicit GridEventLog(grid::FlexGrid& g);
    QStringList events;
    // Answers for the cancel arguments.
    bool cancelRowColChange = false;
    bool cancelCollapse = false;
    bool cancelScroll = false;
    bool cancelValidateEdit = false;
    void clear() { events.clear(); }
};

// Pixel centre of a cell, in the coordinates of the widget under it, and
// that widget.
QWidget* widgetAtCell(grid::FlexGrid& g, int row, int col, QPoint* local);
void clickCell(grid::FlexGrid& g, int row, int col, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A key press and release to the widget with the focus (the grid or its
// editor).
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString());
// Gives the grid the keyboard focus (its window active).
void focusGrid(grid::FlexGrid& g);

// The grid's own scroll bar of that orientation.
QScrollBar* gridScrollBar(grid::FlexGrid& g, Qt::Orientation orientation);

// What a widget draws: each text item with the point where it starts.
struct DrawnText {
    QString text;
    QPointF at;
};
struct DrawnPixmap {
    QSize size;
    QRectF at;
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size);
    ~RecordingDevice() override;
    QPaintEngine* paintEngine() const override;
    std::vector<DrawnText> texts() const;
    std::vector<DrawnPixmap> pixmaps() const;
    // The first drawn text equal to text, or nullptr.
    const DrawnText* find(const QString& text) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    std::unique_ptr<QPaintEngine> engine_;
};

// Draws the widget (and its children) onto a recording device.
std::unique_ptr<RecordingDevice> recordPainting(QWidget& w);

} // namespace veltra::testing
