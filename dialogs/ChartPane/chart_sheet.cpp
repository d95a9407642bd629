/*
 * Keeps a sparse sheet of cells in a map, draws a range of it into a Qt Charts view, and prints or
 * previews a picture of that view. Cells and range must be set before DrawChart, which reads both
 * as they stand; a later change shows only after another DrawChart. A drawing builds a new QChart
 * and deletes the one before. Preview and print share drawChartPage, so the page shows what the
 * view shows at that moment. Layout, Finish, SetPrintRange and SetPageOptions have empty bodies
 * and change nothing.
 */
#include "chart_sheet.h"

#include "mdl_graph.h"

#include "print/page_document.h"
#include "print/print_job.h"
#include "print/print_preview.h"
#include "print/printer_registry.h"
#include "vb/vb_values.h"

#include <QBarCategoryAxis>
#include <QStackedBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QFontMetrics>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>
#include <cmath>

namespace veltra::chart_pane {
namespace {

// The chart area drawn into a one-page document, at the page's width.
void drawChartPage(QChartView* view, print::PageDocument& doc) {
    // The folder and the picture in it are deleted when the function returns, so the file exists
    // only while the page is built.
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("chart.png"));
    // grab() renders the view at its present size on the screen, so the picture's resolution and
    // proportions follow the window's.
    view->grab().save(picture);
    doc.StartDoc();
    doc.NewPage();
    doc.DrawPicture(picture, 720, 720);
    doc.EndDoc();
}

// The printer the user picks from the station's printers, the default one
// chosen first; empty when the user cancels.
QString askedPrinter(QWidget* parent) {
    QDialog window(parent);
    window.setObjectName(QStringLiteral("chart_printer"));
    window.setWindowTitle(QStringLiteral("הדפסה"));
    window.setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(&window);
    auto* printers = new QListWidget(&window);
    printers->setObjectName(QStringLiteral("lstPrinters"));
    const QString chosen = print::defaultPrinter();
    for (const QString& name : print::printerNames()) {
        auto* item = new QListWidgetItem(name, printers);
        // Case is ignored in matching the default printer's name, so "OFFICE" finds "Office".
        if (name.compare(chosen, Qt::CaseInsensitive) == 0)
            printers->setCurrentItem(item);
    }
    layout->addWidget(printers);
    auto* buttons = new QDialogButtonBox(&window);
    QPushButton* ok = buttons->addButton(QStringLiteral("הדפסה"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKButton"));
    buttons->addButton(QStringLiteral("ביטול"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("CancelButton"));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    QObject::connect(printers, &QListWidget::itemDoubleClicked, &window, &QDialog::accept);
    // An accepted window without a current row, as with an empty list of printers, counts as
    // cancelled too.
    if (window.exec() != QDialog::Accepted || !printers->currentItem())
        return QString();
    return printers->currentItem()->text();
}

} // namespace

ChartSheet::ChartSheet(QWidget* parent) : QWidget(parent), view_(new QChartView(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    view_->setRenderHint(QPainter::Antialiasing);
}

// The columns run from first up to, but not including, first + count: first 2 and count 3 empty
// columns 2, 3 and 4. A count of zero or less removes nothing. erase() returns the next valid
// iterator, so the loop advances by itself only past cells it keeps.
void ChartSheet::ClearColumns(int first, int count) {
    for (auto it = cells_.begin(); it != cells_.end();)
        it = it->first.first >= first && it->first.first < first + count ? cells_.erase(it) : std::next(it);
}

// An option outside 0 to 3 is ignored here and reads as false in displayOption, which keeps the
// index inside the array.
void ChartSheet::setDisplayOption(int option, bool on) {
    if (option >= 0 && option < 4)
        options_[option] = on;
}

bool ChartSheet::displayOption(int option) const { return option >= 0 && option < 4 && options_[option]; }

void ChartSheet::SetCellText(int col, int row, const QString& text) { cells_[{col, row}] = text; }

void ChartSheet::SetCellNumber(int col, int row, double number) { cells_[{col, row}] = number; }

// Looks up with find() rather than [], which would add an empty cell for a place merely read and
// raise cellCount(). The invalid QVariant of a missing cell reads as an empty text or as 0.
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
    // The range is copied, both corners included, and its first row and column hold the names.
    // With the range 0, 0 to 2, 3 the categories come from rows 1 to 3 and the series from columns
    // 1 and 2. A range with no row below its headers gives no categories.
    const auto [c1, r1, c2, r2] = range_;
    auto* chart = new QChart;
    chart->setTitle(title);
    QStringList categories;
    for (int r = r1 + 1; r <= r2; ++r)
        categories << cell(c1, r).toString();
    // A missing cell, or a text that is no number, counts as 0 and is charted as such.
    const auto number = [this](int c, int r) { return cell(c, r).toDouble(); };

    if (kind == Pie) {
        // One series: the range's first value column. A slice is as large
        // as its value's size; a negative value's slice says its value.
        auto* pie = new QPieSeries;
        pie->setName(cell(c1 + 1, r1).toString());
        for (int r = r1 + 1; r <= r2; ++r) {
            // A value of -25 in category A becomes a slice of size 25 labelled "A (-25)", since a
            // slice cannot have a negative size.
            const double value = number(c1 + 1, r);
            const QString& category = categories[r - r1 - 1];
            pie->append(value < 0 ? category + QStringLiteral(" (") + QString::number(value) + QLatin1Char(')')
                                  : category,
                        std::abs(value));
        }
        chart->addSeries(pie);
    } else {
        auto* xAxis = new QBarCategoryAxis;
        xAxis->append(categories);
        xAxis->setTitleText(xTitle);
        auto* yAxis = new QValueAxis;
        yAxis->setTitleText(yTitle);
        chart->addAxis(xAxis, Qt::AlignBottom);
        chart->addAxis(yAxis, Qt::AlignLeft);
        // The value axis spans every value, negative ones too, and zero.
        double top = 0, bottom = 0;
        const auto spanned = [&](double v) {
            top = std::max(top, v);
            bottom = std::min(bottom, v);
        };
        if (kind == Column) {
            // The series of a category stand on one another: a column is as
            // wide as the category allows however many series there are.
            auto* bars = new QStackedBarSeries;
            // One running sum per category for the values above zero and one for those below.
            // max() keeps an inverted range from turning into a huge unsigned size.
            std::vector<double> above(size_t(std::max(0, r2 - r1)), 0.0), below(above.size(), 0.0);
            for (int c = c1 + 1; c <= c2; ++c) {
                auto* set = new QBarSet(cell(c, r1).toString());
                for (int r = r1 + 1; r <= r2; ++r) {
                    const double v = number(c, r);
                    *set << v;
                    // The axis must reach the ends of the stacks, not just the single values: 5, 3
                    // and -2 in one category stack to 8 above and -2 below, and those sums are
                    // what spanned() sees.
                    double& stack = v < 0 ? below[size_t(r - r1 - 1)] : above[size_t(r - r1 - 1)];
                    stack += v;
                    spanned(stack);
                }
                bars->append(set);
            }
            chart->addSeries(bars);
            // A series can be attached to an axis only once both belong to the chart, so
            // addSeries() comes first.
            bars->attachAxis(xAxis);
            bars->attachAxis(yAxis);
        } else {
            for (int c = c1 + 1; c <= c2; ++c) {
                // A kind other than Pie, Column and Bubble is drawn as lines. The cast gives both
                // branches of the choice the common type QXYSeries.
                QXYSeries* series = kind == Bubble ? static_cast<QXYSeries*>(new QScatterSeries) : new QLineSeries;
                series->setName(cell(c, r1).toString());
                for (int r = r1 + 1; r <= r2; ++r) {
                    // The category axis places its first category at 0, the next at 1 and so on,
                    // so x is the row's distance from the first data row.
                    series->append(r - r1 - 1, number(c, r));
                    spanned(number(c, r));
                }
                chart->addSeries(series);
                series->attachAxis(xAxis);
                series->attachAxis(yAxis);
            }
            // A bubble's size tells its value's size, against the largest.
            const double largest = std::max(top, -bottom);
            // Sizes run from 8 for zero to 40 for the largest: with a largest of 50, a value of
            // -25 gets 8 + 32 * 25 / 50 = 24. When no value differs from zero the step is skipped,
            // which avoids a division by zero. The cast holds because this branch adds only
            // scatter series for Bubble.
            if (kind == Bubble && largest > 0)
                for (QAbstractSeries* s : chart->series()) {
                    auto* scatter = static_cast<QScatterSeries*>(s);
                    for (int i = 0; i < scatter->count(); ++i)
                        scatter->setPointConfiguration(i, QXYSeries::PointConfiguration::Size,
                                                       8.0 + 32.0 * std::abs(scatter->at(i).y()) / largest);
                }
        }
        // A tenth of the span is left free beyond the values, but a side without values ends at
        // zero: 80 and -20 give -30 to 90, while 80 and 0 give 0 to 88. If nothing differs from
        // zero, 0 to 1 keeps the axis from having no length.
        const double margin = (top - bottom) * 0.1;
        if (top == bottom)
            yAxis->setRange(0, 1);
        else
            yAxis->setRange(bottom < 0 ? bottom - margin : 0, top > 0 ? top + margin : 0);
    }
    showWholeLegend(chart);
    // setChart() hands the previous chart back to the caller, so it is deleted here, and only
    // after the view has let go of it. Its series and axes go with it.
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
    window.setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(&window);
    // The page, with a print and a close button; Escape closes it too.
    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("הדפסה"), &window);
    print->setObjectName(QStringLiteral("cmd_print"));
    auto* close = new QPushButton(QStringLiteral("סגירה"), &window);
    close->setObjectName(QStringLiteral("cmd_close"));
    buttons->addWidget(print);
    buttons->addWidget(close);
    buttons->addStretch();
    layout->addLayout(buttons);
    // The button named print does not get in the way of the namespace: a name before :: is looked
    // up only among namespaces and types.
    auto* preview = new print::PrintPreview(&window);
    layout->addWidget(preview);
    drawChartPage(view_, preview->doc());
    connect(print, &QPushButton::clicked, &window, [this] {
        // Print can throw when printing fails. The call goes through trapped because an exception
        // must not travel out into Qt's event loop.
        mdl_graph::library().trapped(QStringLiteral("cmd_print_Click --- ChartPane_dll"), [this] { Print(true); });
    });
    connect(close, &QPushButton::clicked, &window, &QDialog::reject);
    // The page view takes the keys and tells them by their virtual-key code.
    constexpr int kEscape = 27;
    connect(preview, &print::PrintPreview::KeyDown, &window, [&window](int key, int) {
        if (key == kEscape)
            window.reject();
    });
    window.resize(900, 700);
    // Gives the keys to the page from the start rather than to the first button.
    preview->setFocus();
    window.exec();
}

void ChartSheet::Print(bool ask) {
    const QString printer = ask ? askedPrinter(this) : print::defaultPrinter();
    // A cancelled choice and a station without a default printer both end here, without an error;
    // only a failed print throws.
    if (printer.isEmpty())
        return;
    print::PageDocument doc;
    drawChartPage(view_, doc);
    if (!print::printPages(doc, printer, 1, 1))
        throw vb::VbError(482, QStringLiteral("Printer error"));
}

void ChartSheet::showWholeLegend(QChart* chart) const {
    // The legend stands beside the chart, a name to a line, so that each
    // name has the room it needs; when there are more names than lines fit
    // the chart's height, it is left out rather than shown as marks
    // without their names.
    QLegend* legend = chart->legend();
    legend->setAlignment(Qt::AlignRight);
    legend->setShowToolTips(true);
    int names = 0;
    // Markers are counted rather than series, because a pie has one for each slice and a stacked
    // series one for each bar set.
    for (QAbstractSeries* s : chart->series())
        names += int(legend->markers(s).size());
    const int line = QFontMetrics(legend->font()).height() + 4;
    // With a font 16 pixels high a line takes 20, so a view 480 high has room for (480 - 80) / 20
    // = 20 names. A view of 80 or less gives 1 / 20 = 0, and the legend is hidden.
    const int room = std::max(1, view_->height() - 80) / line;
    legend->setVisible(names > 0 && names <= room);
}

QStringList ChartSheet::barRectangles() const {
    QStringList out;
    QChart* chart = view_->chart();
    if (!chart)
        return out;
    for (QAbstractSeries* s : chart->series()) {
        auto* bars = qobject_cast<QStackedBarSeries*>(s);
        if (!bars)
            continue;
        // The first set's count serves for the whole series, as DrawChart gives the sets one value
        // for each row of the range.
        const int categories = bars->barSets().isEmpty() ? 0 : int(bars->barSets()[0]->count());
        if (categories == 0)
            continue;
        // barWidth() is the part of a category's width that a column takes: a plot 600 wide with 4
        // categories and a bar width of 0.5 gives columns 75 wide.
        const double width = chart->plotArea().width() / categories * bars->barWidth();
        for (int i = 0; i < categories; ++i) {
            double above = 0, below = 0;
            for (QBarSet* set : bars->barSets()) {
                const double v = set->at(i);
                // The stacking of DrawChart is repeated, so that a part runs from the sum before
                // its value to the sum after it: 5 then 3 gives parts from 0 to 5 and from 5 to 8.
                double& stack = v < 0 ? below : above;
                const QPointF from = chart->mapToPosition(QPointF(i, stack), bars);
                stack += v;
                const QPointF to = chart->mapToPosition(QPointF(i, stack), bars);
                const QRectF scene(from.x() - width / 2, std::min(from.y(), to.y()), width, std::abs(to.y() - from.y()));
                // A part less than a pixel high, a zero value among them, is left out of the list.
                if (scene.height() < 1)
                    continue;
                const QPoint topLeft = view_->mapToGlobal(view_->mapFromScene(scene.topLeft()));
                const QPoint bottomRight = view_->mapToGlobal(view_->mapFromScene(scene.bottomRight()));
                const QRect global = QRect(topLeft, bottomRight).normalized();
                out << QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(global.x())
                           .arg(global.y())
                           .arg(global.width())
                           .arg(global.height())
                           .arg(set->color().name());
            }
        }
    }
    return out;
}

QChart* ChartSheet::chart() const { return view_->chart(); }

} // namespace veltra::chart_pane
