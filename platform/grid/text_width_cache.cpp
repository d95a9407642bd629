#include "text_width_cache.h"

#include <QGuiApplication>

#include <memory>
#include <vector>

namespace veltra::grid::text_width_cache {
namespace {

// The store starts afresh before a sizing once it holds this many texts in
// all its fonts (at most some tens of megabytes): the widths of a few
// dictionaries' names, not of every text ever sized.
constexpr qsizetype kMostTexts = 200000;
// Fonts past this many start the store afresh.
constexpr size_t kMostFonts = 16;

struct FontWidths {
    QFont font;
    qreal dpi;
    QHash<QString, int> widths;
};

struct Store {
    std::vector<std::unique_ptr<FontWidths>> fonts; // a grid or two's fonts: looked through
    const QGuiApplication* watched = nullptr;
};

Store& store() {
    static Store s;
    return s;
}

} // namespace

QHash<QString, int>& widthsFor(const QFont& font, const QFontMetrics& metrics) {
    Store& s = store();
    if (s.watched != qGuiApp) {
        // Widths shaped under another application, or before its fonts
        // could be watched, are not trusted.
        s.fonts.clear();
        s.watched = qGuiApp;
        if (qGuiApp)
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { store().fonts.clear(); });
    }
    qsizetype texts = 0;
    for (const std::unique_ptr<FontWidths>& f : s.fonts)
        texts += f->widths.size();
    if (texts >= kMostTexts || s.fonts.size() >= kMostFonts)
        s.fonts.clear();
    const qreal dpi = metrics.fontDpi();
    for (const std::unique_ptr<FontWidths>& f : s.fonts)
        if (f->dpi == dpi && f->font == font)
            return f->widths;
    s.fonts.push_back(std::make_unique<FontWidths>(FontWidths{font, dpi, {}}));
    return s.fonts.back()->widths;
}

} // namespace veltra::grid::text_width_cache
