/*
 * Keeps a page's display list compact by splitting a text run into a fixed-size record and letters
 * appended to one shared string, and puts the run together again when it is read. Appending
 * settles whether a run fits a record or is kept whole, and starts a new stretch when colour or
 * kind changes. Reading looks the stretch up from the record's index, so records and stretches
 * have to grow together in drawing order.
 */
#include "print/page_items.h"

#include <algorithm>
#include <limits>

namespace veltra::print {

void PageItems::push_back(const TextRun& run) {
    const qsizetype length = run.text.size();
    // A record holds the length in 16 bits and the letters' start in 32, so 65535 letters still
    // fit and 65536 go whole. The font number kWhole marks whole items, so a run carrying it
    // cannot be a record.
    if (run.font == kWhole || length > std::numeric_limits<uint16_t>::max() ||
        letters_.size() + length > qsizetype(std::numeric_limits<uint32_t>::max())) {
        pushWhole(run);
        return;
    }
    // Must run before the record is pushed, as the stretch begins at that record's index. Items
    // kept whole open none: red runs at 0 and 2 around a rectangle at 1 share the stretch from 0.
    if (stretches_.empty() || stretches_.back().color != run.color || stretches_.back().stored != run.stored ||
        stretches_.back().bidiLeftToRight != run.bidiLeftToRight)
        stretches_.push_back(Stretch{uint32_t(records_.size()), run.color, run.stored, run.bidiLeftToRight});
    records_.push_back(Record{run.origin.x(), run.origin.y(), run.width, uint32_t(letters_.size()),
                              uint16_t(length), run.font});
    letters_.append(run.text.constData(), length);
}

void PageItems::fill(TextRun& run, const Record& record, const Stretch& stretch) const {
    run.origin = QPointF(record.x, record.y);
    run.text = record.length ? QString::fromRawData(letters_.constData() + record.at, record.length) : QString();
    run.width = record.width;
    run.color = stretch.color;
    run.font = record.font;
    run.stored = stretch.stored;
    run.bidiLeftToRight = stretch.bidiLeftToRight;
}

PageItem PageItems::operator[](size_t index) const {
    const Record& record = records_.at(index);
    if (record.font == kWhole)
        return whole_[record.at];
    // The last stretch that starts at or before the record.
    const auto stretch = std::upper_bound(stretches_.begin(), stretches_.end(), index,
                                          [](size_t at, const Stretch& s) { return at < s.from; }) -
                         1;
    TextRun run;
    fill(run, record, *stretch);
    // A text of its own: the item may outlive the page's letters as they stand.
    run.text = QString(run.text.constData(), run.text.size());
    return run;
}

void PageItems::squeeze() {
    records_.shrink_to_fit();
    letters_.squeeze();
    stretches_.shrink_to_fit();
    whole_.shrink_to_fit();
}

void PageItems::reserveLike(const PageItems& other) {
    records_.reserve(other.records_.size());
    letters_.reserve(other.letters_.size());
}

} // namespace veltra::print
