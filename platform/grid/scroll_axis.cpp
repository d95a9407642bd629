/*
 * Turns pixel lengths into scroll positions by adding up section sizes over the shown list.
 * Sections are found in it by binary search, so reset must be given them in ascending order. Sizes
 * are read from the header at each call, so it must outlive the queries.
 */
#include "scroll_axis.h"

#include <QHeaderView>

#include <algorithm>

namespace veltra::grid {

// first_ is left alone, so it may name a section no longer shown; ordinalOf then gives the next
// shown one.
void ScrollAxis::reset(std::vector<int> shown, const QHeaderView* sizes, int fallback, std::vector<int> sections) {
    shown_ = std::move(shown);
    sections_ = std::move(sections);
    sizes_ = sizes;
    fallback_ = fallback;
}

int ScrollAxis::size(int ordinal) const {
    return sizes_->sectionSize(sections_.empty() ? shown_[size_t(ordinal)] : sections_[size_t(ordinal)]);
}

int ScrollAxis::ordinalOf(int section) const {
    return int(std::lower_bound(shown_.begin(), shown_.end(), section) - shown_.begin());
}

int ScrollAxis::sectionAt(int ordinal) const {
    if (shown_.empty())
        return fallback_;
    return shown_[size_t(std::clamp(ordinal, 0, count() - 1))];
}

int ScrollAxis::maxFirstOrdinal(int length) const {
    int sum = 0, k = count();
    // Sizes 20, 20, 30 and length 50 stop at ordinal 1. A last section larger than length leaves k
    // at count(), which the min below brings back.
    while (k > 0 && sum + size(k - 1) <= length)
        sum += size(--k);
    return std::min(k, std::max(0, count() - 1));
}

int ScrollAxis::lastInView(int length) const {
    int last = -1, pos = 0;
    for (int k = ordinalOf(first_); k < count() && pos < length; ++k) {
        last = shown_[size_t(k)];
        pos += size(k);
    }
    return last;
}

int ScrollAxis::fullyInView(int length) const {
    int n = 0, pos = 0;
    for (int k = ordinalOf(first_); k < count(); ++k) {
        pos += size(k);
        if (pos > length)
            break;
        ++n;
    }
    return n;
}

int ScrollAxis::firstShowing(int section, int length) const {
    if (shown_.empty())
        return first_;
    const int target = std::min(ordinalOf(section), count() - 1);
    const int top = ordinalOf(first_);
    if (target < top)
        return shown_[size_t(target)];
    // Move on until the section's far edge is in view.
    int from = top, span = 0;
    for (int i = top; i <= target; ++i)
        span += size(i);
    // A target larger than the view ends as the first section itself.
    while (span > length && from < target)
        span -= size(from++);
    return shown_[size_t(from)];
}

int ScrollAxis::clamped(int section, int length) const {
    return sectionAt(std::min(ordinalOf(section), maxFirstOrdinal(length)));
}

} // namespace veltra::grid
