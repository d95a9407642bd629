#pragma once
// The chart control of the chart window: a sheet of cells (texts and
// numbers by column and row) and a chart drawn from a range of it, with the
// range's first row as series headers and its first column as categories.
// Its cells are never edited by the user. Preview and print draw the chart
// area into a page of the print document.

#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <map>
#include <utility>

class QChart;
class QChartView;

namespace veltra::chart_pane {

class ChartSheet : public QWidget {
    Q_OBJECT
public:
    explicit ChartSheet(QWidget* parent = nullptr);

    // The kinds it draws.
    enum Kind { Column = 0, Line = 1, Bubble = 2, Pie = 3 };

    int Cols() const { return cols_; }
    void setCols(int cols) { cols_ = cols; }
    int Rows() const { return rows_; }
    void setRows(int rows) { rows_ = rows; }
    // Empties the cells of count columns from the first.
    void ClearColumns(int first, int count);
    // The four display options (headers, grid lines, scroll bars, tabs) the
    // sheet would show over the chart.
    void setDisplayOption(int option, bool on);
    bool displayOption(int option) const;

    void SetCellText(int col, int row, const QString& text);
    void SetCellNumber(int col, int row, double number);
    // A cell's value: a text, a double, or none.
    QVariant cell(int col, int row) const;
    int cellCount() const { return int(cells_.size()); }

    // The layout of the sheet under the chart; kept, with no effect on what
    // is charted.
    void Layout(int a, int b, int c, int d);
    void Layout(int a, int b);
    // The range the next drawing charts.
    void SetDataRange(int sheet, int chart, int firstCol, int firstRow, int lastCol, int lastRow);
    // Draws the range as a chart of the kind with its title and its axes'
    // titles.
    void DrawChart(int sheet, int chart, int kind, bool threeD, const QString& title, const QString& xTitle,
                   const QString& yTitle);
    void Finish(int sheet, int chart);
    int drawings() const { return drawings_; }

    void SetPrintRange(int firstCol, int lastCol, int firstRow, int lastRow);
    void SetPageOptions(double scale, double margin, bool centred);
    void SetPageOptions(int percent, bool fitWide, bool fitTall);
    // The chart area in a page of the print document: previewed (with a
    // print and a close button; Escape closes it), or printed on the
    // printer the user picks (ask) or on the station's default printer.
    void PrintPreview(bool ask);
    void Print(bool ask);

    QChart* chart() const;
    // Each drawn column part of the chart: "x y width height #rrggbb", its
    // rectangle on the screen and its series' colour (for a check of what
    // the screen shows).
    Q_INVOKABLE QStringList barRectangles() const;

private:
    void showWholeLegend(QChart* chart) const;

    std::map<std::pair<int, int>, QVariant> cells_;
    int cols_ = 0, rows_ = 0;
    bool options_[4] = {true, true, true, true};
    int range_[4] = {0, 0, 0, 0};
    int drawings_ = 0;
    QChartView* view_;
};

} // namespace veltra::chart_pane
