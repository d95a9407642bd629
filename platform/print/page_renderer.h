#pragma once
// The one renderer of the report pages: the preview, the printer and PDF
// all paint through it.

class QPainter;
class QRectF;

namespace veltra::print {

class PageDocument;

// Paints a page (1-based) of the document with the painter's unit one twip.
void paintPage(QPainter& painter, const PageDocument& document, int page);
// The same for a part of the page (twips): what lies wholly outside it is
// not drawn, so a strip of the page repainted costs that strip's items.
void paintPage(QPainter& painter, const PageDocument& document, int page, const QRectF& area);

} // namespace veltra::print
