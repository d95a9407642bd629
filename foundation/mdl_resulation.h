#pragma once
// The client's windows are laid out for a design screen of 800 x 600 pixels
// at 15 twips a pixel; this module adapts them to the screen in use. The
// screen is measured once at start; a window's code then places or rescales
// itself or one of its controls by a rescale class, which a control's name
// can tell.

#include <QString>
#include <QVariant>
#include <cstdint>

class QObject;

namespace veltra {

// The place of a window on the design screen, in twips.
struct design_rect {
    int32_t Width = 0;
    int16_t Left = 0;
    int16_t Height = 0;
    int16_t Top = 0;
};

// Measures the screen once: g_screen_width and g_screen_height, its size in
// pixels normalised to 15 twips a pixel.
void get_resolution();
// The normalised size of a screen of that many pixels at that many twips a
// pixel (1280 x 1024 at 12 gives 1022 x 818); throws the language's
// overflow when a value does not fit 16 bits.
void normalisedScreenSize(double twips_per_pixel, int width_pixels, int height_pixels, int16_t& width,
                          int16_t& height);

// Places or rescales obj by the rescale class: -1 nothing; 0 at the design
// rectangle (a band layout for band codes 111 to 999); 1 to 6 scale the
// current values; 7 lays out the menu tree's menu frame. With the English
// interface only the input screen form is changed.
void set_dim_for_res(QObject* obj, const QVariant& res_class, design_rect& rect, int16_t& band_code);

// Places a window at its design rectangle scaled to the screen (class 0
// without a band layout) in either interface, for a window whose contents
// scale themselves to the screen in both.
void place_at_design_for_screen(QObject* obj, const design_rect& rect);

// The rescale class of a control from the first letters of its name.
QVariant get_val(const QString& name);

} // namespace veltra
