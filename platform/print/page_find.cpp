// Finding text in the page document. Report text is stored in visual order
// and rich text in reading order, so a text is looked for as typed and in
// the visual order the host gives it.

#include "print/page_document.h"

#include "print/page_document_state.h"
#include "print/twips_font.h"

#include <QFontMetricsF>

#include <algorithm>

namespace veltra::print {

FindResult PageDocument::FindText(const QString& text) const {
    if (text.isEmpty())
        return {};
    const QString visual = visualOrder(text);
    for (size_t p = 0; p < d_->pages.size(); ++p) {
        for (const PageItem& item : d_->pages[p].items) {
            const TextRun* run = std::get_if<TextRun>(&item);
            if (!run)
                continue;
            qsizetype at = run->text.indexOf(text, 0, Qt::CaseInsensitive);
            if (at < 0 && run->stored)
                at = run->text.indexOf(visual, 0, Qt::CaseInsensitive);
            if (at < 0)
                continue;
            const QFontMetricsF metrics(runFont(*run));
            const double top = run->origin.y() - metrics.ascent();
            if (!run->stored)
                return {int(p + 1), QRectF(run->origin.x(), top, run->width, metrics.height())};
            const double before = metrics.horizontalAdvance(storedOrder(run->text.left(at)));
            const double width = metrics.horizontalAdvance(storedOrder(run->text.mid(at, text.size())));
            return {int(p + 1), QRectF(run->origin.x() + before, top, width, metrics.height())};
        }
    }
    return {};
}

} // namespace veltra::print
