#pragma once
// The print document of a report: pages that hold what is drawn on them, in
// twips, for the preview, the printer and PDF alike. Drawing state (font,
// colours, alignment, frame, margins, the current position) carries over
// from one call to the next, as the report drawing relies on.
//
// Texts are drawn in the order stored, left to right: the host sends report
// text in visual order at fixed places.

#include "print/print_font.h"

#include <QFont>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>

namespace veltra::print {

struct Page;
struct TextRun;

// TextAlign: left, centred and right in the box (centred on CurrentX, or
// ending there, for a text printed at the current position).
constexpr int kAlignCenter = 3;
constexpr int kAlignLeft = 6;
constexpr int kAlignRight = 8;

// Orientation.
constexpr int kPortrait = 0;
constexpr int kLandscape = 1;

// A4 in twips.
constexpr double kA4Width = 11906;
constexpr double kA4Height = 16838;

// The numbered settings the report drawing sets.
constexpr int kSettingFillColor = 36;
constexpr int kSettingZoomStep = 113;

// The table cell settings, by number. Rows count from 0, the header row;
// columns from 1.
constexpr int kTableRows = 1;       // body rows (read and set)
constexpr int kTableCols = 2;       // columns (read and set)
constexpr int kTableColWidth = 13;  // twips
constexpr int kTableColAlign = 31;  // kTableAlignLeft or kTableAlignRight
constexpr int kTableCellText = 18;
constexpr int kTableCellBackColor = 20;
constexpr int kTableCellForeColor = 21;
constexpr int kTableCellBold = 25;
constexpr int kTableAlignLeft = 0;
constexpr int kTableAlignRight = 2;
// TableBorder: no lines, or every line of the table.
constexpr int kTableBorderNone = 0;
constexpr int kTableBorderAll = 7;

struct FindResult {
    int page = 0; // 0: not found
    QRectF rect;  // twips on the page
};

class PageDocument {
public:
    PageDocument();
    ~PageDocument();
    PageDocument(const PageDocument&) = delete;
    PageDocument& operator=(const PageDocument&) = delete;

    // Document life. A started document has no page until something is
    // drawn or a page is started.
    void StartDoc();
    void EndDoc();
    // Discards the document and its pages.
    void KillDoc();
    bool docStarted() const;
    void NewPage();
    // Called each time a page begins (by NewPage, by the first drawing, or
    // by a table going on to the next page), once the page is there and
    // CurrentY stands at the top margin. What it draws goes onto the new
    // page; a table goes on from CurrentY as it leaves it, so a page's own
    // heading can stand above the table's rows.
    std::function<void()> onNewPage;
    int PageCount() const;
    // The page being generated (1-based; 0 before the first page).
    int CurrentPage() const;

    // The orientation of the pages started from now on; a page keeps the
    // paper and orientation it was started with.
    int Orientation() const;
    void setOrientation(int orientation);
    double PageWidth() const;
    double PageHeight() const;

    double MarginLeft = 1440;
    double MarginRight = 1440;
    double MarginTop = 1440;
    double MarginBottom = 1440;
    int Columns = 1;
    double CurrentX = 1440;
    double CurrentY = 1440;

    PrintFont Font;
    // Colours are Windows colour numbers: 0x00BBGGRR.
    uint32_t TextColor = 0;
    int TextAlign = kAlignLeft;
    uint32_t PenColor = 0;
    int PenWidth = 0;
    uint32_t FillColor = 0xFFFFFF;

    // The numbered settings: 36 the fill colour, 113 the zoom step (kept
    // for the preview); others are kept without visible effect.
    void setSetting(int id, double value);
    double setting(int id) const;

    // The text box: text at (x, y), width w, height h (0: as tall as its
    // text). Without wrap it is one line, neither wrapped nor cut; measure
    // draws nothing and only sets the box height; frame draws its edges in
    // the pen's colour and width.
    void TextBox(const QString& text, double x, double y, double w, double h, bool wrap, bool measure, bool frame);
    // The height of the last text box, drawn or measured.
    double TextBoxHeight() const;
    // Prints a line at the current position by TextAlign, and moves
    // CurrentY below it.
    void Text(const QString& text);

    // A rectangle from (x1, y1) to (x2, y2) in the pen, rounded by radius;
    // filled with FillColor when asked.
    void DrawRectangle(double x1, double y1, double x2, double y2, double radius = 0, bool filled = false);
    // A picture file at its natural size at (x, y): false when it cannot be
    // read, and nothing is drawn.
    bool DrawPicture(const QString& path, double x, double y);

    // A line drawn at the top of every page, above the top margin, at the
    // left margin, in the font and colour it was set with; drawn as the
    // document ends. An empty text draws none.
    void setPageHeader(const QString& text);
    QString PageHeader() const;

    // Texts of text boxes, of Text and of the page header given from now
    // on: false (the default) in the order stored; true in the reading
    // order of a right-to-left line, put into its visual order (reversed,
    // the runs of left-to-right letters and digits kept in their order).
    bool ReadingOrder = false;
    // Texts given from now on as a left-to-right line of the bidirectional
    // rules holds them: right-to-left runs in reading order, the runs
    // themselves in visual order, direction marks between them (a report
    // field after its display reordering). They are drawn as those rules
    // lay such a line out; false (the default) draws them as stored.
    bool BidiLeftToRight = false;
    // With ReadingOrder, the line reads from left to right (an English line
    // that may hold Hebrew words) rather than from right to left.
    bool LeftToRightLine = false;

    // A table: StartTable, AddTable, cell settings, EndTable. AddTable
    // takes the column format (each column's width in twips, "|" between
    // columns, as "2300|2300"), the header texts ("|" between them), the
    // body (rows ";"-separated, cells "|"-separated; empty for none) and the
    // header row's shade. The cells' texts read as they are (reading order)
    // and are drawn in the font current at AddTable. EndTable lays the
    // table out at CurrentY from the left margin, going on to new pages as
    // the bottom margin comes, the header row again at the top of each
    // page, with the lines TableBorder asks for; CurrentY ends below it.
    void StartTable();
    void AddTable(const QString& format, const QString& header, const QString& body, uint32_t headerShade);
    // A setting for one cell or for every cell of the range (row1, col1) to
    // (row2, col2); an empty range sets nothing. The width applies to the
    // columns of the range. A cell out of the table, or no table: error 9.
    void setTableCell(int setting, int row, int col, const QVariant& value);
    void setTableCell(int setting, int row1, int col1, int row2, int col2, const QVariant& value);
    QVariant TableCell(int setting, int row = 0, int col = 0) const;
    void EndTable();
    int TableBorder = kTableBorderNone;

    // What is drawn between the two is a link region with the tag.
    void StartLink(const QString& tag);
    void EndLink();
    // The tag of the link region under a point of a page; empty outside.
    QString linkAt(int page, double x, double y) const;

    // Drawing between the two goes onto an earlier page, over its content.
    void StartOverlay(int page);
    void EndOverlay();

    // An RTF document flowed in at CurrentY between the margins, onto new
    // pages as it needs; CurrentY ends below it.
    void InsertRtf(const QString& rtf);

    // The first page holding the text, compared as it reads (a word typed
    // in reading order finds its visual-order occurrence).
    FindResult FindText(const QString& text) const;

    // The pages, for the renderer (1-based).
    const Page& page(int number) const;
    // The font a run of this document is drawn in.
    const QFont& runFont(const TextRun& run) const;

private:
    struct State;
    std::unique_ptr<State> d_;
    friend class RtfFlow;
};

} // namespace veltra::print
