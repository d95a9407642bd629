// Where the screen's grid sits and how tall it may be, the window's height
// in the form view, and how many grid rows fit in view. Sizes are twips.

#include "kelet.h"
#include "kelet_letters.h"

#include "VlpTextBox.h"
#include "control_place.h"

#include "kelet_fault.h"
#include "geometry/twips.h"
#include "grid/flex_grid.h"
#include "foundation_state.h"
#include "mdl_arr_window.h"
#include "mdl_system.h"
#include "navigation.h"
#include "session_state.h"
#include "vb/vb_values.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

namespace veltra {
namespace {

using namespace kelet_letters;

int heightOf(const QWidget* w) { return twips::fromPixels(w->height()); }

// The window the user sees: the main window's child frame when the screen
// stands in one.
QWidget* frameOf(kelet* screen) {
    // The cast gives null when the screen has no parent or stands in some other widget; the screen
    // is then its own frame.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
        return frame;
    return screen;
}

// Asked of the frame and not of the screen, because in the main window it is the frame that gets
// minimized or maximized.
bool normalState(kelet* screen) {
    const QWidget* frame = frameOf(screen);
    return !frame->isMinimized() && !frame->isMaximized();
}

// The height, in twips, is meant for the screen's inside. A child frame is taller by its caption
// and borders, so that difference, measured in pixels, is added after the conversion: a frame of
// 430 over a screen of 400 has 30 extra, and a height worth 300 pixels makes the frame 330.
void setWindowHeight(kelet* screen, int32_t height) {
    QWidget* frame = frameOf(screen);
    const int chrome = frame == screen ? 0 : frame->height() - screen->height();
    frame->resize(frame->width(), twips::toPixels(height) + chrome);
    if (frame != screen)
        screen->resize(screen->width(), twips::toPixels(height));
}

void placeGrid(kelet* screen) { screen->fit_grid_to_columns(); }

} // namespace

// The grid takes the room the window gives it, but no more than its columns
// (and its vertical bar) need: past its last column it would show only empty
// grey. Narrower than its room, it keeps the edge its columns start from,
// the right one in a right-to-left window.
void kelet::fit_grid_to_columns() {
    // From here on everything is in pixels, while the widths and places kept in state are twips.
    const int room = twips::toPixels(state.flex_width);
    // The sum starts with the scroll bar's width, so that a vertical bar does not cover part of
    // the last column.
    int columns = flex->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, flex);
    for (int col = 0; col < flex->Cols(); ++col)
        if (!flex->ColHidden(col))
            columns += twips::toPixels(flex->ColWidth(col));
    // The room is negative when flex_size ran on a window under 1000 twips wide; the width then
    // stops at zero.
    const int width = std::max(0, std::min(room, columns));
    int left = twips::toPixels(state.flex_left);
    // With a room of 600 and columns needing 450, the left edge moves 150 to the right, so the
    // right edge stays where the room ends.
    if (foundationState().sw_rtl)
        left += room - width;
    // state.flex_width keeps the full room and not the width used, so a later call can widen the
    // grid again when its columns grow.
    flex->setGeometry(left, twips::toPixels(state.flex_top), width, twips::toPixels(state.flex_height));
}

// The order matters: calc_flex_height lowers the flex_height set just before it, the grid is
// placed again once top and left are known, and calc_TEN divides the final height.
void kelet::flex_size() {
    reported("flex_size", [&] {
        const int32_t h = get_height_arr_window(win_num);
        const int32_t width = twips::fromPixels(this->width());
        // The 1000 twips left over are split evenly below, so the grid's room starts 500 from the
        // left edge.
        state.flex_width = width - 1000;
        state.flex_height = h - 800;
        calc_flex_height(h);
        state.flex_top = 200;
        state.flex_left = (width - state.flex_width) / 2;
        placeGrid(this);
        calc_TEN();
    });
}

// Takes the room of the confirm button and the navigation bar off state.flex_height in place. The
// caller must set flex_height afresh first, or the same room is taken off twice.
void kelet::calc_flex_height(int32_t h) {
    reported("calc_flex_height", [&] {
        const QString style = vb::Trim(get_style_arr_window(win_num));
        int16_t extra = get_sw_ishur_win_arr_window(win_num) == kYes ? vb::CInt(heightOf(cmd_ishur_win)) : int16_t(0);
        if (get_sw_navigation_arr_window(win_num) == kYes)
            extra = vb::CInt(heightOf(navigation) + extra);
        // With neither of the two asked for, the bar's height is still kept free.
        if (extra == 0)
            extra = vb::CInt(heightOf(navigation));
        // Lowered while the sizes change here, and raised again once the grid is placed.
        state.sw_enable_resize = false;
        if (extra > 0 && normalState(this)) {
            // The grid keeps at least 800 twips. From flex_size, h = 3000 gives 2200, and an extra
            // of 500 leaves 1700. With h = 1900 only 600 would be left, so the window grows to 500
            // + 1600 = 2100 and the grid gets 800.
            if (state.flex_height - extra < 800) {
                if (style == QLatin1String("zar") || style == QLatin1String("both")) {
                    const int32_t height = extra + 1600;
                    setWindowHeight(this, height);
                    state.flex_height = 800;
                    // Both heights go into the message with their digits reversed, 1900 as 0091,
                    // split by a semicolon.
                    display_hodaa(QStringLiteral("flex_height"), vb::StrReverse(QString::number(h)) + QLatin1Char(';') +
                                                                     vb::StrReverse(QString::number(height)));
                    write_err_doc_line(0, QStringLiteral("Knisa-->") + sessionState().curr_knisa +
                                              QStringLiteral(" Height Must be min-->") + QString::number(height) +
                                              QStringLiteral(" At The Program(4gl) the height is ") +
                                              QString::number(h));
                }
            } else {
                state.flex_height -= extra;
            }
        }
        placeGrid(this);
        state.sw_enable_resize = true;
    });
}

// A screen with a prog_name keeps its height. The grid modes take the height from the window
// table; the form modes grow only when that height is under the extra room plus 400.
void kelet::calc_win_height() {
    reported("calc_win_height", [&] {
        const int32_t h = get_height_arr_window(win_num);
        if (!vb::Trim(state.prog_name).isEmpty())
            return;
        int32_t extra = get_sw_navigation_arr_window(win_num) == kYes ? heightOf(navigation) : 0;
        if (get_sw_ishur_win_arr_window(win_num) == kYes)
            extra = heightOf(cmd_ishur_win);
        state.sw_enable_resize = false;
        if (normalState(this)) {
            const QString& mode = state.sw_show;
            if (mode == QLatin1String("zar") || mode == QLatin1String("criteria")) {
                setWindowHeight(this, h);
            } else if ((mode == QLatin1String("rahav") || mode == QLatin1String("IDKUN")) && h < extra + 400) {
                // num_sadot is itself the index of the last field; an empty slot there raises an
                // error before it is used.
                if (state.num_sadot >= sadot.size() || !sadot[state.num_sadot])
                    throw vb::VbError(vb::ControlNotFound);
                const VlpTextBox* last = sadot[state.num_sadot];
                // The window ends 400 twips below the last field and the extra room: a top of
                // 3000, a field height of 300 and an extra of 500 give 4200.
                setWindowHeight(this, vb::CInt(double(place::top(last) + extra + last->Height())) + 400);
            }
        }
        state.sw_enable_resize = true;
    });
}

// Row 1 stands for all rows, and one row is taken off for the captions in row 0: a height of 4000
// with rows of 300 holds 13, so 12 records fit.
void kelet::calc_TEN() {
    reported("calc_TEN", [&] {
        const int rowHeight = flex->RowHeight(1);
        // A row without height would make the division below fail, so the error is raised here.
        if (rowHeight <= 0)
            throw vb::VbError(vb::DivisionByZero);
        paging.num_rows_in_screen = int16_t(state.flex_height / rowHeight - 1);
    });
}

} // namespace veltra
