#pragma once
// The print document of a report: pages that hold what is drawn on them, in
// twips, for the preview, the printer and PDF alike. Drawing state (font,
// colours, alignment, frame, margins, the current position) carries over
// from one call to the next, as the report drawing relies on.
//
// Texts are drawn in the order stored, left to right: the host sends report
// text in visual order at fixed places.

#include "print/print_font.h"

#include <QRectF>
#include <QString>

#include <cstdint>
#include <memory>

namespace veltra::print {

struct Page;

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

private:
    struct State;
    std::unique_ptr<State> d_;
    friend class RtfFlow;
};

} // namespace veltra::print
