#pragma once
// What a page holds: its paper and the display list drawn on it, in twips.
// The print layer draws it; the report module looks into it.

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

namespace veltra::print {

// A run of text on one line, drawn at its baseline origin: the form a run is
// given to the page in, and read back in. It names its font by its number in
// the document's font table (PageDocument::runFont) rather than holding one.
struct TextRun {
    QPointF origin;
    QString text;
    double width = 0;
    uint32_t color = 0;
    uint16_t font = 0; // twips font, in the document's table
    // Drawn in the order stored (report text); false for rich text, which
    // is in reading order.
    bool stored = true;
    // Laid out by the bidirectional rules on a left-to-right line instead
    // (stored is then false).
    bool bidiLeftToRight = false;
};

struct RectItem {
    QRectF rect;
    uint32_t penColor = 0;
    int penWidth = 0;
    double radius = 0;
    bool filled = false;
    uint32_t fillColor = 0xFFFFFF;
};

struct PictureItem {
    QRectF rect;
    QImage image;
};

using PageItem = std::variant<TextRun, RectItem, PictureItem>;

// A page's display list, in the order drawn. A report page holds hundreds
// of text runs, so a run is kept as a record of 32 bytes (its place, width,
// font and where its letters stand) and its letters in one text of the
// page; its colour and kind are kept once for each stretch of runs that
// share them. Rectangles, pictures and runs too long for a record are kept
// whole beside them, in their place in the order. A run read back gives its
// letters in a text that points into the page's, so reading makes no copy:
// such a text lives while the page is not drawn on.
class PageItems {
public:
    void push_back(const TextRun& run);
    void push_back(const RectItem& rect) { pushWhole(rect); }
    void push_back(const PictureItem& picture) { pushWhole(picture); }

    size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    // An item read by its place, and the items read in order: each is a
    // value made as it is read, with a text of its own, so it outlives the
    // page's letters (forEach reads them without a copy). A pointer into
    // such a value, as std::get_if gives, lives only as long as the value:
    // what is kept past one step of a loop is copied.
    PageItem operator[](size_t index) const;
    class const_iterator {
    public:
        const_iterator(const PageItems& items, size_t index) : items_(&items), index_(index) {}
        PageItem operator*() const { return (*items_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const const_iterator& other) const = default;

    private:
        const PageItems* items_;
        size_t index_;
    };
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, size()}; }

    // Calls visit with each item in order, as a const TextRun&, RectItem& or
    // PictureItem&.
    template <typename Visit>
    void forEach(Visit&& visit) const {
        size_t stretch = 0;
        TextRun run;
        for (size_t i = 0; i < records_.size(); ++i) {
            const Record& record = records_[i];
            if (record.font == kWhole) {
                std::visit(visit, whole_[record.at]);
                continue;
            }
            while (stretch + 1 < stretches_.size() && stretches_[stretch + 1].from <= i)
                ++stretch;
            fill(run, record, stretches_[stretch]);
            visit(std::as_const(run));
        }
    }

    // A finished page gives back its spare room; the next one takes as much
    // room as the one before needed (a report's pages hold much the same).
    void squeeze();
    void reserveLike(const PageItems& other);

private:
    static constexpr uint16_t kWhole = 0xFFFF;
    struct Record {
        double x, y, width;
        uint32_t at;     // the letters' start; for an item kept whole, its index
        uint16_t length; // letters
        uint16_t font;   // kWhole: kept whole
    };
    static_assert(sizeof(Record) == 32);
    struct Stretch {
        uint32_t from; // the first record it covers
        uint32_t color;
        bool stored;
        bool bidiLeftToRight;
    };

    template <typename Item>
    void pushWhole(const Item& item) {
        records_.push_back(Record{0, 0, 0, uint32_t(whole_.size()), 0, kWhole});
        whole_.push_back(item);
    }
    void fill(TextRun& run, const Record& record, const Stretch& stretch) const;

    std::vector<Record> records_;
    QString letters_;
    std::vector<Stretch> stretches_;
    std::vector<PageItem> whole_;
};

struct LinkRegion {
    QRectF rect;
    QString tag;
};

struct Page {
    double width = 0;
    double height = 0;
    int orientation = 0;
    PageItems items;
    std::vector<LinkRegion> links;
};

} // namespace veltra::print
