#pragma once
// One scrolling direction of a grid: the scrollable rows (or columns) shown,
// in order, and the first of them in view. Positions on the scroll bar are
// ordinals in that list, so hidden rows take no room and scrolling goes by
// whole rows.

#include <vector>

class QHeaderView;

namespace veltra::grid {

class ScrollAxis {
public:
    // sizes: the header whose sections give the pixel sizes; fallback: the
    // section reported while none is shown (the first scrollable one);
    // sections: the header's section of each shown one where they differ
    // (rows a view leaves out), else empty.
    void reset(std::vector<int> shown, const QHeaderView* sizes, int fallback, std::vector<int> sections = {});

    int first() const { return first_; }
    void setFirst(int section) { first_ = section; }
    int count() const { return int(shown_.size()); }

    int ordinalOf(int section) const; // of the section, or of the next shown one
    int sectionAt(int ordinal) const; // clamped to the shown sections
    // The highest first ordinal: from it the last sections fill `length`.
    int maxFirstOrdinal(int length) const;
    // The section the view ends at (partly shown included), or -1.
    int lastInView(int length) const;
    // Sections fully in view from the first.
    int fullyInView(int length) const;
    // The first section that shows `section` with the least movement.
    int firstShowing(int section, int length) const;
    // The first section a request for `section` gives.
    int clamped(int section, int length) const;

private:
    int size(int ordinal) const;

    std::vector<int> shown_;
    std::vector<int> sections_;
    const QHeaderView* sizes_ = nullptr;
    int fallback_ = 0;
    int first_ = 0;
};

} // namespace veltra::grid
