/*
 * Builds the pages of a report out of drawing calls. Each call measures its text through the font
 * table, places a run, rectangle or picture in twips and hands it to the state, which picks the
 * overlay page or else the newest one, starting a first page when there is none. While a link is
 * open, the areas drawn are gathered into its region. The page header is held aside and copied
 * onto the pages in EndDoc.
 */
#include "print/page_document.h"

#include "print/page_document_state.h"
#include "print/report_picture.h"
#include "print/twips_font.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>

namespace veltra::print {

PageDocument::PageDocument() : d_(std::make_unique<State>()) {}
// Defined here, where State is a complete type, because the unique_ptr needs that to delete it.
PageDocument::~PageDocument() = default;

// The font table and the page header survive a new start, so a header set before StartDoc still
// has a valid font number.
void PageDocument::StartDoc() {
    d_->pages.clear();
    d_->started = true;
    d_->overlay = 0;
    d_->link.reset();
    CurrentX = MarginLeft;
    CurrentY = MarginTop;
}

void PageDocument::EndDoc() {
    if (d_->started && d_->pageHeader) {
        for (Page& page : d_->pages)
            page.items.push_back(*d_->pageHeader);
    }
    d_->started = false;
    d_->overlay = 0;
    d_->link.reset();
}

void PageDocument::KillDoc() {
    d_->pages.clear();
    // Runs hold font numbers, so the table may be emptied only together with the pages and the
    // header that use them.
    d_->fonts.clear();
    d_->pageHeader.reset();
    d_->table.reset();
    EndDoc();
}

namespace {

// A run of the text in the document's font and colour (a right-to-left
// line's reading order put into its visual order first), measured as it is
// drawn; its origin is the caller's. The run shares the table's font.
TextRun measuredRun(const PageDocument& doc, const QString& text, const FontTable::Entry& font) {
    TextRun run;
    run.text = doc.ReadingOrder ? visualOrder(text, !doc.LeftToRightLine) : text;
    run.font = font.number;
    run.color = doc.TextColor;
    // ReadingOrder wins when both flags are set: the text is then already in visual order, and the
    // bidirectional rules must not order it again.
    run.bidiLeftToRight = doc.BidiLeftToRight && !doc.ReadingOrder;
    run.stored = !run.bidiLeftToRight;
    run.width =
        run.bidiLeftToRight ? font.metrics.horizontalAdvance(shownOrder(run)) : FontTable::width(font, run.text);
    return run;
}

} // namespace

void PageDocument::setPageHeader(const QString& text) {
    if (text.isEmpty()) {
        d_->pageHeader.reset();
        return;
    }
    const FontTable::Entry& font = d_->fonts.of(Font);
    TextRun run = measuredRun(*this, text, font);
    // Centres the line in the top margin: with a margin of 1440 and a height of 240 it starts at
    // 600. A font taller than the margin starts at 0.
    const double top = std::max(0.0, (MarginTop - font.height) / 2);
    run.origin = QPointF(MarginLeft, top + font.ascent);
    d_->pageHeader = std::move(run);
}

QString PageDocument::PageHeader() const { return d_->pageHeader ? d_->pageHeader->text : QString(); }

bool PageDocument::docStarted() const { return d_->started; }

void PageDocument::NewPage() {
    Page page;
    // A finished page keeps no room beyond its items, and the next one
    // starts with room for as many (a report's pages hold much the same).
    if (!d_->pages.empty()) {
        PageItems& last = d_->pages.back().items;
        last.squeeze();
        page.items.reserveLike(last);
    }
    page.orientation = d_->orientation;
    page.width = PageWidth();
    page.height = PageHeight();
    // The page joins the list before onNewPage runs, so that, with no overlay set, what the
    // callback draws lands on it and not on the page before.
    d_->pages.push_back(std::move(page));
    CurrentX = MarginLeft;
    CurrentY = MarginTop;
    if (onNewPage)
        onNewPage();
}

int PageDocument::PageCount() const { return int(d_->pages.size()); }
int PageDocument::CurrentPage() const { return int(d_->pages.size()); }

int PageDocument::Orientation() const { return d_->orientation; }
void PageDocument::setOrientation(int orientation) {
    d_->orientation = orientation == kLandscape ? kLandscape : kPortrait;
}
double PageDocument::PageWidth() const { return d_->orientation == kLandscape ? kA4Height : kA4Width; }
double PageDocument::PageHeight() const { return d_->orientation == kLandscape ? kA4Width : kA4Height; }

void PageDocument::setSetting(int id, double value) {
    if (id == kSettingFillColor)
        FillColor = uint32_t(value);
    d_->settings[id] = value;
}

double PageDocument::setting(int id) const {
    // Read from the field, so that a direct assignment to FillColor shows here too.
    if (id == kSettingFillColor)
        return FillColor;
    const auto it = d_->settings.find(id);
    return it == d_->settings.end() ? 0 : it->second;
}

Page& PageDocument::State::target(PageDocument& doc) {
    if (overlay >= 1 && overlay <= int(pages.size()))
        return pages[size_t(overlay - 1)];
    if (pages.empty()) {
        // NewPage moves the position to the margins and onNewPage may move it further; both moves
        // are undone for a page started by drawing.
        const double x = doc.CurrentX;
        const double y = doc.CurrentY;
        doc.NewPage();
        // The first page starts where the drawing stands.
        doc.CurrentX = x;
        doc.CurrentY = y;
    }
    return pages.back();
}

Page& PageDocument::State::drawnOn(PageDocument& doc, const QRectF& area) {
    // Fetched first because this may create the page, and the page count taken for the link below
    // must include it.
    Page& page = target(doc);
    if (link) {
        link->rect = link->rect.isNull() ? area : link->rect.united(area);
        linkPage = overlay >= 1 ? overlay : int(pages.size());
    }
    return page;
}

namespace {

// The lines of a box's text: one line unless wrapped at the width.
QStringList boxLines(const QString& text, const QFont& font, double width, bool wrap) {
    if (!wrap)
        return {text};
    QString flat = text;
    // CR LF goes first; otherwise the next replacement would turn only the LF and leave the CR in
    // the text.
    flat.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    flat.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(flat, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1.0, width));
        QString piece = flat.mid(line.textStart(), line.textLength());
        piece.remove(QChar::LineSeparator);
        lines << piece;
    }
    layout.endLayout();
    return lines.isEmpty() ? QStringList{QString()} : lines;
}

// With left 1000, width 3000 and a text 800 wide, right gives 3200 and centre 2100; any other
// value gives 1000. A text wider than the box starts left of it when centred or right-aligned.
double alignedLeft(int align, double left, double width, double textWidth) {
    if (align == kAlignRight)
        return left + width - textWidth;
    if (align == kAlignCenter)
        return left + (width - textWidth) / 2;
    return left;
}

} // namespace

void PageDocument::TextBox(const QString& text, double x, double y, double w, double h, bool wrap, bool measure,
                           bool frame) {
    const FontTable::Entry& font = d_->fonts.of(Font);
    const double lineHeight = font.height;
    // One line unless wrapped: the text as it is, with no list made of it.
    const QStringList lines = wrap ? boxLines(text, font.font, w, wrap) : QStringList();
    const qsizetype count = wrap ? lines.size() : 1;
    // Three lines at a line height of 240 make 720 when h is 0; a given h is kept even if the text
    // needs more.
    const double height = h > 0 ? h : count * lineHeight;
    d_->lastBoxHeight = height;
    if (measure)
        return;
    const QRectF box(x, y, w, height);
    for (qsizetype i = 0; i < count; ++i) {
        TextRun run = measuredRun(*this, wrap ? lines[i] : text, font);
        run.origin = QPointF(alignedLeft(TextAlign, x, w, run.width), y + i * lineHeight + font.ascent);
        const QRectF area(run.origin.x(), y + i * lineHeight, run.width, lineHeight);
        // The area covers the whole box and also any part of the text that runs past it, as an
        // unwrapped line may.
        d_->add(*this, run, box.united(area));
    }
    if (frame)
        d_->add(*this, RectItem{box, PenColor, PenWidth, 0, false, FillColor}, box);
}

double PageDocument::TextBoxHeight() const { return d_->lastBoxHeight; }

void PageDocument::Text(const QString& text) {
    const FontTable::Entry& font = d_->fonts.of(Font);
    TextRun run = measuredRun(*this, text, font);
    const double left = TextAlign == kAlignCenter  ? CurrentX - run.width / 2
                        : TextAlign == kAlignRight ? CurrentX - run.width
                                                   : CurrentX;
    run.origin = QPointF(left, CurrentY + font.ascent);
    const QRectF area(left, CurrentY, run.width, font.height);
    d_->add(*this, run, area);
    CurrentY += font.height;
}

void PageDocument::DrawRectangle(double x1, double y1, double x2, double y2, double radius, bool filled) {
    // The corners may come in any order: (3000, 2000) to (1000, 500) becomes left 1000, top 500,
    // width 2000, height 1500.
    const QRectF rect = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    d_->add(*this, RectItem{rect, PenColor, PenWidth, radius, filled, FillColor}, rect);
}

bool PageDocument::DrawPicture(const QString& path, double x, double y) {
    const std::optional<ReportPicture> picture = loadReportPicture(path);
    if (!picture)
        return false;
    const QRectF rect(x, y, picture->widthTwips, picture->heightTwips);
    d_->add(*this, PictureItem{rect, picture->image}, rect);
    return true;
}

void PageDocument::StartLink(const QString& tag) {
    // A link still open is replaced without being stored. The null rectangle marks that nothing
    // has been drawn for the new one yet, and EndLink drops a region that stays so.
    d_->link = LinkRegion{QRectF(), tag};
    d_->linkPage = 0;
}

void PageDocument::EndLink() {
    if (d_->link && d_->linkPage >= 1 && !d_->link->rect.isNull())
        d_->pages[size_t(d_->linkPage - 1)].links.push_back(*d_->link);
    d_->link.reset();
}

QString PageDocument::linkAt(int page, double x, double y) const {
    if (page < 1 || page > PageCount())
        return QString();
    // Where regions overlap, the one ended first answers.
    for (const LinkRegion& link : d_->pages[size_t(page - 1)].links) {
        if (link.rect.contains(QPointF(x, y)))
            return link.tag;
    }
    return QString();
}

// A page number out of range sets no overlay, and drawing goes on to the newest page.
void PageDocument::StartOverlay(int page) { d_->overlay = page >= 1 && page <= PageCount() ? page : 0; }
void PageDocument::EndOverlay() { d_->overlay = 0; }

const Page& PageDocument::page(int number) const { return d_->pages.at(size_t(number - 1)); }

// The run's number stays good until KillDoc empties the font table.
const QFont& PageDocument::runFont(const TextRun& run) const { return d_->fonts.font(run.font); }

} // namespace veltra::print
