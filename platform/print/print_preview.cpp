/*
 * Shows a page document in a scroll area and sends it to a printer. layoutPages turns page sizes
 * in twips into pixel rectangles in the scrolled content, and painting, hit testing and page
 * navigation all work from those rectangles less the scroll bar values. The layout is lazy: it is
 * redone when the page count differs from the one laid out, so a change of zoom, mode or width has
 * to mark it stale first. Printing settles the device, copies and range here and leaves the job
 * itself to printPages.
 */
#include "print/print_preview.h"

#include "common_dialog/common_dialog.h"
#include "geometry/twips.h"
#include "keyboard/virtual_keys.h"
#include "print/page_document.h"
#include "print/page_items.h"
#include "print/page_renderer.h"
#include "print/print_job.h"
#include "print/printer_registry.h"
#include "vb/vb_values.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace veltra::print {
namespace {

constexpr int kGap = 10; // pixels around and between pages
constexpr int kMinZoom = 5;
constexpr int kMaxZoom = 1000;

// A bit for each key, so they add up: Shift with Ctrl gives 3, all three keys give 7.
int shiftState(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// Bits again, as a mouse move may come with several buttons held: left and right together give 3.
int buttonCode(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

} // namespace

struct PrintPreview::Private {
    PageDocument doc;
    QString device;
    int zoom = 100;
    bool multi = false;
    NavBar bar = NavBar::Hidden;
    QWidget* barWidget = nullptr;
    QToolButton* printButton = nullptr;
    QHBoxLayout* barRow = nullptr;
    QLabel* pageLabel = nullptr;
    // Each page's place in the scrolled content, in pixels.
    std::vector<QRect> places;
    QSize content;
    // The page count that places and content were worked out for; -1 marks them stale. layoutPages
    // trusts this number alone, so a change that keeps the count, such as a new zoom, shows no
    // effect until it is reset.
    int laidOutPages = -1;
    // Counts paintings, not distinct pages: the same page painted twice adds 2.
    int painted = 0;
    int mousePage = 0;

    // Pixels per twip at the zoom.
    double scale() const { return zoom / 100.0 / twips::kPerPixel; }
};

PrintPreview::PrintPreview(QWidget* parent) : QAbstractScrollArea(parent), d_(std::make_unique<Private>()) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves would arrive just while a button is held, and MouseMove is to be
    // reported at other times too.
    viewport()->setMouseTracking(true);
    // The zoom step lives in the document's settings rather than in Private, so ZoomStep follows
    // whatever is set there.
    d_->doc.setSetting(kSettingZoomStep, 5);

    d_->barWidget = new QWidget(this);
    d_->barWidget->setObjectName(QStringLiteral("navBar"));
    // Pages go from left to right in either interface: the bar keeps its
    // place at the left, clear of what the owner puts beside it.
    d_->barWidget->setLayoutDirection(Qt::LeftToRight);
    auto* row = new QHBoxLayout(d_->barWidget);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(1);
    d_->barRow = row;
    const auto addButton = [&](QStyle::StandardPixmap icon, const char* name, auto action) {
        auto* button = new QToolButton(d_->barWidget);
        button->setObjectName(QLatin1String(name));
        button->setIcon(style()->standardIcon(icon));
        button->setIconSize(QSize(14, 14));
        button->setFixedSize(22, 20);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, action);
        row->addWidget(button);
        return button;
    };
    // The buttons need no range checks of their own: setPreviewPage ignores a page outside the
    // document, so going back from page 1 asks for page 0 and nothing moves.
    addButton(QStyle::SP_MediaSkipBackward, "firstPage", [this] { setPreviewPage(1); });
    addButton(QStyle::SP_MediaSeekBackward, "previousPage", [this] { setPreviewPage(PreviewPage() - 1); });
    d_->pageLabel = new QLabel(d_->barWidget);
    d_->pageLabel->setObjectName(QStringLiteral("pageLabel"));
    row->addWidget(d_->pageLabel);
    addButton(QStyle::SP_MediaSeekForward, "nextPage", [this] { setPreviewPage(PreviewPage() + 1); });
    addButton(QStyle::SP_MediaSkipForward, "lastPage", [this] { setPreviewPage(PageCount()); });
    d_->printButton = addButton(QStyle::SP_FileIcon, "printButton", [this] { PrintDoc(true); });
    // The icon already set serves as the fallback when the icon theme has no printer icon.
    d_->printButton->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), d_->printButton->icon()));
    row->addStretch(1);
    d_->barWidget->hide();
}

PrintPreview::~PrintPreview() = default;

PageDocument& PrintPreview::doc() { return d_->doc; }
const PageDocument& PrintPreview::doc() const { return d_->doc; }
int PrintPreview::PageCount() const { return d_->doc.PageCount(); }

// An empty device is resolved at each call, so the preview follows a later change of the default
// printer.
QString PrintPreview::Device() const { return d_->device.isEmpty() ? defaultPrinter() : d_->device; }

void PrintPreview::setDevice(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        d_->device.clear();
        return;
    }
    const std::optional<Printer> printer = findPrinter(trimmed);
    if (!printer)
        throw vb::VbError(380, QStringLiteral("Invalid property value"));
    // Keeps the registry's spelling, as the lookup ignores case and the name given may differ from
    // it.
    d_->device = printer->name;
}

bool PrintPreview::PrintDialog() {
    QPrinter printer;
    // A file printer is a folder of the registry that the system does not know, so QPrinter is
    // given a name just for a system printer.
    if (const std::optional<Printer> current = findPrinter(Device()); current && !current->file)
        printer.setPrinterName(current->name);
    printer.setCopyCount(Copies);
    printer.setFromTo(1, std::max(1, PageCount()));
    // Remembered before the dialog runs, because the dialog works on this same QPrinter and the
    // choice is told by comparing the two.
    const QPageLayout::Orientation offered = printer.pageLayout().orientation();
    commondialog::Request request;
    request.kind = commondialog::Kind::Printer;
    request.printer = &printer;
    const commondialog::Answer answer = commondialog::ask(window(), request);
    if (!answer.accepted)
        return false;
    // Comes first because it throws for a name the registry lacks; Copies and DialogOrientation
    // then keep their old values.
    setDevice(answer.printerName);
    Copies = std::max(1, answer.copies);
    const QPageLayout::Orientation chosen = printer.pageLayout().orientation();
    // With portrait offered, choosing landscape gives kLandscape, and leaving it at portrait gives
    // -1 rather than kPortrait.
    DialogOrientation = chosen == offered ? -1 : chosen == QPageLayout::Landscape ? kLandscape : kPortrait;
    return true;
}

bool PrintPreview::PageSetupDialog() {
    QPrinter printer;
    printer.setPageOrientation(d_->doc.Orientation() == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    commondialog::Request request;
    request.kind = commondialog::Kind::PageSetup;
    request.printer = &printer;
    if (!commondialog::ask(window(), request).accepted)
        return false;
    d_->doc.setOrientation(printer.pageLayout().orientation() == QPageLayout::Landscape ? kLandscape : kPortrait);
    return true;
}

bool PrintPreview::PrintDoc(bool showDialog, int from, int to) {
    if (PageCount() < 1)
        return false;
    if (showDialog && !PrintDialog())
        return false;
    // Zero or less stands for the open end of the range. In a document of 10 pages, 8 to 20 passes
    // the check and jobPages cuts it to 8 to 10, while a start at 11 sends no job.
    const int first = from > 0 ? from : 1;
    const int last = to > 0 ? to : PageCount();
    if (first > last || first > PageCount())
        return false;
    return printPages(d_->doc, Device(), first, last, Copies);
}

int PrintPreview::Zoom() const { return d_->zoom; }

void PrintPreview::setZoom(int percent) {
    // The clamp also bounds the zoom steps: zooming out from 5 by 5 asks for 0 and stays at 5.
    d_->zoom = std::clamp(percent, kMinZoom, kMaxZoom);
    refresh();
}

int PrintPreview::ZoomStep() const { return int(d_->doc.setting(kSettingZoomStep)); }
void PrintPreview::setZoomStep(int percent) { d_->doc.setSetting(kSettingZoomStep, percent); }
void PrintPreview::zoomIn() { setZoom(Zoom() + ZoomStep()); }
void PrintPreview::zoomOut() { setZoom(Zoom() - ZoomStep()); }

bool PrintPreview::multiPage() const { return d_->multi; }

void PrintPreview::setMultiPage(bool on) {
    d_->multi = on;
    refresh();
}

int PrintPreview::PreviewPage() const {
    // Pages may have been added since the last layout, so even this const query brings the
    // rectangles up to date first.
    const_cast<PrintPreview*>(this)->layoutPages();
    const int top = verticalScrollBar()->value();
    for (size_t i = 0; i < d_->places.size(); ++i) {
        // A page counts as the top one while more than the gap's height of it is left below the
        // view's top. If page 1 fills rows 10 to 1009, it is reported up to a scroll value of 998,
        // and page 2 from 999 on. The result is 0 when there are no pages.
        if (d_->places[i].bottom() > top + kGap)
            return int(i + 1);
    }
    return 0;
}

void PrintPreview::setPreviewPage(int page) {
    layoutPages();
    if (page < 1 || page > int(d_->places.size()))
        return;
    const QRect& place = d_->places[size_t(page - 1)];
    // Stops a gap above the page, so its top edge stays visible. A single column keeps its
    // horizontal position; side by side, the page may also have to be brought in from the right.
    verticalScrollBar()->setValue(place.top() - kGap);
    if (d_->multi)
        horizontalScrollBar()->setValue(place.left() - kGap);
    viewport()->update();
}

void PrintPreview::showRect(int page, const QRectF& rect) {
    layoutPages();
    if (page < 1 || page > int(d_->places.size()))
        return;
    const QRect& place = d_->places[size_t(page - 1)];
    const double s = d_->scale();
    // The extra pixel makes up for truncation and keeps a rectangle without width or height from
    // being empty.
    const QRect target(place.left() + int(rect.left() * s), place.top() + int(rect.top() * s),
                       int(rect.width() * s) + 1, int(rect.height() * s) + 1);
    const QRect view(horizontalScrollBar()->value(), verticalScrollBar()->value(), viewport()->width(),
                     viewport()->height());
    // A rectangle already wholly in view moves nothing. Otherwise it is centred: with a view 600
    // pixels high and the centre at 2000, the view scrolls to 1700.
    if (!view.contains(target)) {
        verticalScrollBar()->setValue(target.center().y() - viewport()->height() / 2);
        horizontalScrollBar()->setValue(target.center().x() - viewport()->width() / 2);
    }
    viewport()->update();
}

PrintPreview::NavBar PrintPreview::navBar() const { return d_->bar; }

void PrintPreview::setNavBarSpan(int left, int right) {
    d_->barRow->setContentsMargins(left, 1, 2, 1);
    // The right end is kept as the bar's maximum width, which setNavBar and resizeEvent read back,
    // so the span outlasts both.
    d_->barWidget->setMaximumWidth(right);
    d_->barWidget->setGeometry(0, 0, std::min(width(), right), d_->barWidget->height());
}

void PrintPreview::setNavBar(NavBar bar) {
    d_->bar = bar;
    d_->barWidget->setVisible(bar != NavBar::Hidden);
    d_->printButton->setVisible(bar == NavBar::WithPrint);
    const int height = bar == NavBar::Hidden ? 0 : d_->barWidget->sizeHint().height();
    // The bar is a child of the control, not of the viewport, so this margin is what keeps it from
    // covering the pages.
    setViewportMargins(0, height, 0, 0);
    d_->barWidget->setGeometry(0, 0, std::min(width(), d_->barWidget->maximumWidth()), height);
}

int PrintPreview::pageAt(const QPoint& viewPoint, QPointF* twipsPoint) const {
    // Scroll values turn the view's point into one of the content, where places are measured. The
    // rectangles are used as last laid out.
    const QPoint at = viewPoint + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    for (size_t i = 0; i < d_->places.size(); ++i) {
        const QRect& place = d_->places[i];
        if (!place.contains(at))
            continue;
        // Outside every page the caller's point is left untouched, so it should hold a usable
        // value beforehand.
        if (twipsPoint)
            *twipsPoint = QPointF((at.x() - place.left()) / d_->scale(), (at.y() - place.top()) / d_->scale());
        return int(i + 1);
    }
    return 0;
}

int PrintPreview::paintedPages() const { return d_->painted; }
int PrintPreview::mousePage() const { return d_->mousePage; }

void PrintPreview::refresh() {
    d_->laidOutPages = -1;
    layoutPages();
    viewport()->update();
}

void PrintPreview::layoutPages() {
    const int count = d_->doc.PageCount();
    if (count == d_->laidOutPages)
        return;
    const double s = d_->scale();
    const int viewWidth = viewport()->width();
    int x = kGap, y = kGap, rowHeight = 0, widest = 0;
    int first = 1;
    // Pages added below a single column, none wider than those placed: only
    // they are placed (a long report adds its pages while it is shown).
    if (!d_->multi && d_->laidOutPages > 0 && count > d_->laidOutPages &&
        d_->places.size() == size_t(d_->laidOutPages)) {
        bool narrower = true;
        // A wider page would change the content's width and with it the centring of pages already
        // placed, so one such page sends the whole document through a full layout.
        for (int p = d_->laidOutPages + 1; p <= count && narrower; ++p)
            narrower = int(d_->doc.page(p).width * s + 0.5) + 2 * kGap <= d_->content.width();
        if (narrower) {
            first = d_->laidOutPages + 1;
            // In a single column the content's height is also the next page's top: two pages of
            // 1000 pixels end at 2030, gap included, and the third starts there.
            y = d_->content.height();
            widest = d_->content.width();
        }
    }
    if (first == 1)
        d_->places.clear();
    d_->laidOutPages = count;
    d_->places.reserve(size_t(count));
    for (int p = first; p <= count; ++p) {
        const Page& page = d_->doc.page(p);
        const QSize size(int(page.width * s + 0.5), int(page.height * s + 0.5));
        // The test for x lets a page wider than the view still stand alone in its row. In a view
        // of 1000, pages of 400 start at 10 and 420; a third at 830 would reach 1240, so it wraps.
        if (d_->multi && x > kGap && x + size.width() + kGap > viewWidth) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        d_->places.emplace_back(QPoint(x, y), size);
        widest = std::max(widest, x + size.width() + kGap);
        rowHeight = std::max(rowHeight, size.height());
        if (d_->multi) {
            x += size.width() + kGap;
        } else {
            y += size.height() + kGap;
            // y has already moved past the page, so a row height left over would be counted again
            // in the content's height.
            rowHeight = 0;
        }
    }
    d_->content = QSize(widest, y + rowHeight + (d_->multi ? kGap : 0));
    // A single column of pages stands in the middle of a wider view.
    if (!d_->multi && widest < viewWidth) {
        // Starts at the newly placed pages; those before were centred for the same view width,
        // since a resize forces a full layout.
        for (auto place = d_->places.begin() + (first - 1); place != d_->places.end(); ++place)
            place->moveLeft((viewWidth - place->width()) / 2);
    }
    horizontalScrollBar()->setRange(0, std::max(0, d_->content.width() - viewWidth));
    verticalScrollBar()->setRange(0, std::max(0, d_->content.height() - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewWidth);
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void PrintPreview::paintEvent(QPaintEvent* event) {
    // Must come before the label and the loop, as a growing document may have more pages than were
    // laid out.
    layoutPages();
    if (d_->pageLabel)
        d_->pageLabel->setText(QStringLiteral("%1 / %2").arg(PreviewPage()).arg(PageCount()));
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    const QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // From here on the event's area is in content pixels like places; onView goes back to viewport
    // pixels for drawing.
    const QRect view = event->rect().translated(offset);
    const double s = d_->scale();
    for (size_t i = 0; i < d_->places.size(); ++i) {
        const QRect& place = d_->places[i];
        if (!place.intersects(view))
            continue;
        const QRect onView = place.translated(-offset);
        painter.fillRect(onView, Qt::white);
        // Each page gets its own clip, shift and scale; without the restore they would pile up on
        // the next page.
        painter.save();
        painter.setClipRect(onView);
        painter.translate(onView.topLeft());
        painter.scale(s, s);
        // Only the page's part the event asks for: a strip repainted (the
        // bar's labels over it, a scroll) draws that strip's items.
        const QRect part = view.intersected(place).translated(-place.topLeft());
        // Back to twips on the page, one pixel larger, so that rounding does not drop items at the
        // strip's edge.
        paintPage(painter, d_->doc, int(i + 1),
                  QRectF(part.left() / s, part.top() / s, (part.width() + 1) / s, (part.height() + 1) / s));
        painter.restore();
        ++d_->painted;
    }
}

void PrintPreview::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    d_->barWidget->setGeometry(0, 0, std::min(width(), d_->barWidget->maximumWidth()),
                               d_->bar == NavBar::Hidden ? 0 : d_->barWidget->sizeHint().height());
    // Centring and wrapping depend on the width while the page count stays the same, so the layout
    // has to be marked stale.
    d_->laidOutPages = -1;
    layoutPages();
}

// No pixels are shifted; the whole view is repainted, and paintEvent reads the new scroll values
// itself.
void PrintPreview::scrollContentsBy(int, int) { viewport()->update(); }

void PrintPreview::keyPressEvent(QKeyEvent* event) {
    // The owner decides what the keys do (page keys, Escape).
    Q_EMIT KeyDown(keyboard::virtualKeyOf(*event), shiftState(event->modifiers()));
}

void PrintPreview::reportMouse(QMouseEvent* event, int kind) {
    QPointF point;
    // Set before the signals go out, so a handler can ask mousePage() for the page its point lies
    // on. Outside every page the point stays 0, 0.
    d_->mousePage = pageAt(event->position().toPoint(), &point);
    // Qt reports no single button for a move, so a move carries all buttons held; a press or
    // release carries the one that changed.
    const int button = buttonCode(kind == 1 ? event->buttons() : QFlags<Qt::MouseButton>(event->button()));
    const int shift = shiftState(event->modifiers());
    if (kind == 0)
        Q_EMIT MouseDown(button, shift, point.x(), point.y());
    else if (kind == 1)
        Q_EMIT MouseMove(button, shift, point.x(), point.y());
    else
        Q_EMIT MouseUp(button, shift, point.x(), point.y());
}

void PrintPreview::mousePressEvent(QMouseEvent* event) {
    // Brings the keyboard to the preview, so that keys after a click reach keyPressEvent.
    setFocus(Qt::MouseFocusReason);
    reportMouse(event, 0);
}
void PrintPreview::mouseMoveEvent(QMouseEvent* event) { reportMouse(event, 1); }
void PrintPreview::mouseReleaseEvent(QMouseEvent* event) { reportMouse(event, 2); }

} // namespace veltra::print
