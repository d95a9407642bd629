#include "chart_sheet.h"

#include "print/page_document.h"
#include "print/print_job.h"
#include "print/print_preview.h"
#include "print/printer_registry.h"
#include "vb/vb_values.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QLineSeries>
#include <QPieSeries>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace veltra::chart_pane {
namespace {

// The chart area drawn into a one-page document, at the page's width.
void drawChartPage(QChartView* view, print::PageDocument& doc) {
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("chart.png"));
    view->grab().save(picture);
    doc.StartDoc();
    doc.NewPage();
    doc.DrawPicture(picture, 720, 720);
    doc.EndDoc();
}

} // namespace

ChartSheet::ChartSheet(QWidget* parent) : QWidget(parent), view_(new QChartView(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    view_->setRenderHint(QPainter::Antialiasing);
}

void ChartSheet::ClearColumns(int first, int count) {
    for (auto it = cells_.begin(); it != cells_.end();)
        it = it->first.first >= first && it->first.first < first + count ? cells_.erase(it) : std::next(it);
}

void ChartSheet::setDisplayOption(int option, bool on) {
    if (option >= 0 && option < 4)
        options_[option] = on;
}

bool ChartSheet::displayOption(int option) const { return option >= 0 && option < 4 && options_[option]; }

void ChartSheet::SetCellText(int col, int row, const QString& text) { cells_[{col, row}] = text; }

void ChartSheet::SetCellNumber(int col, int row, double number) { cells_[{col, row}] = number; }

QVariant ChartSheet::cell(int col, int row) const {
    const auto it = cells_.find({col, row});
    return it == cells_.end() ? QVariant() : it->second;
}

void ChartSheet::Layout(int, int, int, int) {}
void ChartSheet::Layout(int, int) {}

void ChartSheet::SetDataRange(int, int, int firstCol, int firstRow, int lastCol, int lastRow) {
    range_[0] = firstCol;
    range_[1] = firstRow;
    range_[2] = lastCol;
    range_[3] = lastRow;
}

void ChartSheet::DrawChart(int, int, int kind, bool, const QString& title, const QString& xTitle,
                           const QString& yTitle) {
    const auto [c1, r1, c2, r2] = range_;
    auto* chart = new QChart;
    chart->setTitle(title);
    QStringList categories;
    for (int r = r1 + 1; r <= r2; ++r)
        categories << cell(c1, r).toString();
    const auto number = [this](int c, int r) { return cell(c, r).toDouble(); };

    if (kind == Pie) {
        // One series: the range's first value column.
        auto* pie = new QPieSeries;
        pie->setName(cell(c1 + 1, r1).toString());
        for (int r = r1 + 1; r <= r2; ++r)
            pie->append(categories[r - r1 - 1], number(c1 + 1, r));
        chart->addSeries(pie);
    } else {
        auto* xAxis = new QBarCategoryAxis;
        xAxis->append(categories);
        xAxis->setTitleText(xTitle);
        auto* yAxis = new QValueAxis;
        yAxis->setTitleText(yTitle);
        chart->addAxis(xAxis, Qt::AlignBottom);
        chart->addAxis(yAxis, Qt::AlignLeft);
        double top = 0;
        if (kind == Column) {
            auto* bars = new QBarSeries;
            for (int c = c1 + 1; c <= c2; ++c) {
                auto* set = new QBarSet(cell(c, r1).toString());
                for (int r = r1 + 1; r <= r2; ++r) {
                    *set << number(c, r);
                    top = std::max(top, number(c, r));
                }
                bars->append(set);
            }
            chart->addSeries(bars);
            bars->attachAxis(xAxis);
            bars->attachAxis(yAxis);
        } else {
            for (int c = c1 + 1; c <= c2; ++c) {
                QXYSeries* series = kind == Bubble ? static_cast<QXYSeries*>(new QScatterSeries) : new QLineSeries;
                series->setName(cell(c, r1).toString());
                for (int r = r1 + 1; r <= r2; ++r) {
                    series->append(r - r1 - 1, number(c, r));
                    top = std::max(top, number(c, r));
                }
                chart->addSeries(series);
                series->attachAxis(xAxis);
                series->attachAxis(yAxis);
            }
            // A bubble's size tells its value, against the largest.
            if (kind == Bubble && top > 0)
                for (QAbstractSeries* s : chart->series()) {
                    auto* scatter = static_cast<QScatterSeries*>(s);
                    for (int i = 0; i < scatter->count(); ++i)
                        scatter->setPointConfiguration(
                            i, QXYSeries::PointConfiguration::Size,
                            8.0 + 32.0 * std::max(0.0, scatter->at(i).y()) / top);
                }
        }
        yAxis->setRange(0, top > 0 ? top * 1.1 : 1);
    }
    QChart* old = view_->chart();
    view_->setChart(chart);
    delete old;
    ++drawings_;
}

void ChartSheet::Finish(int, int) {}

void ChartSheet::SetPrintRange(int, int, int, int) {}
void ChartSheet::SetPageOptions(double, double, bool) {}
void ChartSheet::SetPageOptions(int, bool, bool) {}

void ChartSheet::PrintPreview(bool) {
    QDialog window(this);
    window.setObjectName(QStringLiteral("chart_preview"));
    auto* layout = new QVBoxLayout(&window);
    auto* preview = new print::PrintPreview(&window);
    layout->addWidget(preview);
    drawChartPage(view_, preview->doc());
    window.resize(900, 700);
    window.exec();
}

void ChartSheet::Print(bool) {
    print::PageDocument doc;
    drawChartPage(view_, doc);
    if (!print::printPages(doc, print::defaultPrinter(), 1, 1))
        throw vb::VbError(482, QStringLiteral("Printer error"));
}

QChart* ChartSheet::chart() const { return view_->chart(); }

} // namespace veltra::chart_pane
