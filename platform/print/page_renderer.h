#pragma once
// The one renderer of the report pages: the preview, the printer and PDF
// all paint through it.

class QPainter;

namespace veltra::print {

class PageDocument;

// Paints a page (1-based) of the document with the painter's unit one twip.
void paintPage(QPainter& painter, const PageDocument& document, int page);

} // namespace veltra::print
