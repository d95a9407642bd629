// Finding text in the page document. Report text is stored in visual order
// and rich text in reading order, so a text is looked for as typed and in
// the visual order the host gives it.

#include "print/page_document.h"

#include "print/page_document_state.h"
#include "print/twips_font.h"

#include <QFontMetricsF>

#include <algorithm>
#include <type_traits>

namespace veltra::print {
namespace {

// Where the text stands in the run, page 0 when it is not there.
FindResult findIn(const PageDocument& doc, const TextRun& run, const QString& text, const QString& visual, int page) {
    qsizetype at = run.text.indexOf(text, 0, Qt::CaseInsensitive);
    if (at < 0 && run.stored)
        at = run.text.indexOf(visual, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    const QFontMetricsF metrics(doc.runFont(run));
    const double top = run.origin.y() - metrics.ascent();
    if (!run.stored)
        return {page, QRectF(run.origin.x(), top, run.width, metrics.height())};
    const double before = metrics.horizontalAdvance(storedOrder(run.text.left(at)));
    const double width = metrics.horizontalAdvance(storedOrder(run.text.mid(at, text.size())));
    return {page, QRectF(run.origin.x() + before, top, width, metrics.height())};
}

} // namespace

FindResult PageDocument::FindText(const QString& text) const {
    if (text.isEmpty())
        return {};
    const QString visual = visualOrder(text);
    for (size_t p = 0; p < d_->pages.size(); ++p) {
        FindResult found;
        d_->pages[p].items.forEach([&](const auto& item) {
            if constexpr (std::is_same_v<std::decay_t<decltype(item)>, TextRun>) {
                if (found.page == 0)
                    found = findIn(*this, item, text, visual, int(p + 1));
            }
        });
        if (found.page != 0)
            return found;
    }
    return {};
}

} // namespace veltra::print
