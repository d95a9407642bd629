// The form area's scrolling: the window's two scroll bars are sized for the
// part of picClient that does not fit the window, and their movement moves
// picClient as a whole to a negative offset; the fields inside it never
// move one by one. Bar values are screen pixels, places twips.

#include "kelet.h"

#include "cScrollBars.h"
#include "control_place.h"
#include "event_guard.h"
#include "geometry/twips.h"

#include <cmath>

namespace veltra {
namespace {

// The hidden part in pixels, and the bar's page: a division of whole
// numbers, truncated.
struct BarSize {
    int32_t hidden = 0;
    int32_t large = 0;
};

BarSize barSize(double area, double window, int32_t twipsPerPixel) {
    BarSize size;
    size.hidden = int32_t(std::lround(area - window)) / twipsPerPixel;
    if (size.hidden > 0) {
        const int32_t proportion = size.hidden / (int32_t(std::lround(window)) / twipsPerPixel) + 1;
        size.large = size.hidden / proportion;
    }
    return size;
}

} // namespace

void kelet::SetScroll_new() {
    guarded(QStringLiteral("SetScroll_new"), [&] {
        if (!m_cScroll)
            return;
        constexpr int32_t tpp = twips::kPerPixel;
        const BarSize vertical = barSize(place::height(picClient), place::windowHeight(this), tpp);
        if (vertical.hidden > 0) {
            m_cScroll->setLargeChange(cScrollBars::efsVertical, vertical.large);
            m_cScroll->setSmallChange(cScrollBars::efsVertical, vertical.large / 8);
            m_cScroll->setMax(cScrollBars::efsVertical, vertical.hidden);
            // A new maximum re-places the area, whether or not the bar's
            // value moved with it.
            m_cScroll_Change(cScrollBars::efsVertical);
            m_cScroll->setVisible(cScrollBars::efsVertical, true);
        } else {
            m_cScroll->setVisible(cScrollBars::efsVertical, false);
        }
        const BarSize horizontal = barSize(place::width(picClient), place::windowWidth(this), tpp);
        if (horizontal.hidden > 0) {
            m_cScroll->setLargeChange(cScrollBars::efsHorizontal, horizontal.large);
            m_cScroll->setMax(cScrollBars::efsHorizontal, horizontal.hidden);
            m_cScroll_Change(cScrollBars::efsHorizontal);
            m_cScroll->setVisible(cScrollBars::efsHorizontal, true);
        } else {
            m_cScroll->setVisible(cScrollBars::efsHorizontal, false);
        }
    }, false);
}

void kelet::m_cScroll_Change(int32_t eBar) {
    if (!m_cScroll)
        return;
    constexpr int32_t tpp = twips::kPerPixel;
    if (m_cScroll->Visible(eBar)) {
        if (eBar == cScrollBars::efsHorizontal)
            place::setLeft(picClient, -(tpp * m_cScroll->Value(cScrollBars::efsHorizontal)));
        else
            place::setTop(picClient, -(tpp * m_cScroll->Value(eBar)));
    } else {
        place::move(picClient, 0, 0, place::width(picClient), place::height(picClient));
    }
}

void kelet::m_cScroll_Scroll(int32_t eBar) { m_cScroll_Change(eBar); }

} // namespace veltra
