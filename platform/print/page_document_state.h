#pragma once
// The inside of a page document, shared by the files that build it.

#include "print/font_table.h"
#include "print/page_document.h"
#include "print/page_items.h"
#include "print/page_table.h"

#include <map>
#include <optional>

namespace veltra::print {

struct PageDocument::State {
    bool started = false;
    std::vector<Page> pages;
    int orientation = kPortrait;
    // The page an overlay draws on; 0 while none is open.
    int overlay = 0;
    std::optional<LinkRegion> link;
    int linkPage = 0;
    double lastBoxHeight = 0;
    std::map<int, double> settings;
    std::optional<TableDraft> table;
    std::optional<TextRun> pageHeader;
    // The fonts the document's boxes and lines are drawn in.
    FontTable fonts;

    // The page drawing goes to: the overlay's, else the page being
    // generated, started when there is none yet.
    Page& target(PageDocument& doc);
    // Draws an item covering an area (which an open link region takes in).
    template <typename Item>
    void add(PageDocument& doc, const Item& item, const QRectF& area) {
        drawnOn(doc, area).items.push_back(item);
    }
    // The target page, with an open link region taking in the area.
    Page& drawnOn(PageDocument& doc, const QRectF& area);
};

} // namespace veltra::print
