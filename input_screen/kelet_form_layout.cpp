// The form view's layout: one caption and one edit field per field inside
// the scrolling area picClient, in columns that run from the window's
// reading edge, in rows, with skipped places and fields that continue
// beside the one before. Every place is computed in twips; in the
// right-to-left interface the arithmetic itself mirrors the places (the
// widgets stand where it puts them, nothing mirrors them again). The
// captions and fields are loaded once each as the layout needs them and
// unloaded once each when it no longer does.

#include "kelet.h"
#include "kelet_letters.h"

#include "StackModule.h"
#include "VlpTextBox.h"
#include "inner_parts.h"
#include "control_place.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "geometry/twips.h"
#include "grid/flex_grid.h"
#include "mdl_Maintenance_grid.h"
#include "mdl_arr_window.h"
#include "station_settings.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"

#include <QLabel>
#include <QRadioButton>
#include <cmath>
#include <cstdlib>

namespace veltra {
namespace {

using namespace kelet_letters;

// Drawing of the window is held back while the layout runs, and given back
// on every way out, a failing one included. A window whose drawing is held
// already (the main window's, while the host works) is left alone: holding
// it here would outlast that hold, and the window would never be drawn.
class FrozenDrawing {
public:
    // was_ is read before drawing is switched off, so it tells whether this object made the change
    // and has to undo it.
    explicit FrozenDrawing(QWidget* window) : window_(window), was_(window->updatesEnabled()) {
        if (was_)
            window_->setUpdatesEnabled(false);
    }
    ~FrozenDrawing() {
        if (was_)
            window_->setUpdatesEnabled(true);
    }
    // A copy would have a destructor of its own and could switch drawing back on while the layout
    // is still running.
    FrozenDrawing(const FrozenDrawing&) = delete;
    FrozenDrawing& operator=(const FrozenDrawing&) = delete;

private:
    // Not owned; the window must outlive this object.
    QWidget* window_;
    bool was_;
};

// A field stands at its left and top; its size is its own.
void moveField(VlpTextBox* field, int32_t left, int32_t top) {
    place::move(field, left, top, field->Width(), field->Height());
}

// Gives the width in twips for a number of characters. The flag is handed over as a local
// variable, so the caller's value stays as it was.
int32_t captionWidth(int32_t characters, bool margin) {
    bool wide = margin;
    return rohav_kot_according_to_num_char(characters, wide);
}

} // namespace

// Finds the caption width the columns share. Captions over 20 characters are left out, as
// draw_rahav gives them a width of their own: lengths 8, 14 and 26 give 14, plus one character to
// spare. The search ends at the first missing record.
int32_t kelet::get_max_rohav_kot() {
    const StackScope trace(QStringLiteral("get_max_rohav_kot"));
    int32_t result = 0;
    guarded(QStringLiteral("get_max_rohav_kot"), [&] {
        int longest = 0;
        for (int i = 0; i < state.num_sadot && arr_sade.contains(i); ++i) {
            const int n = int(vb::Trim(arr_sade[i].teur).size());
            if (n <= 20 && n > longest)
                longest = n;
        }
        result = captionWidth(longest + 1, true);
    }, true);
    return result;
}

// Moves on by the given number of places and starts a new row whenever the last column is passed.
// With 3 columns, col 2 and 2 skips, the first step gives column 3 and the second column 1 of the
// next row, with x_used back at 0. col, top and x_used are changed for the caller; skips is only
// read.
void kelet::calc_skips(int16_t& skips, int16_t& col, int32_t& top, int16_t num_cols, int32_t& x_used) {
    const StackScope trace(QStringLiteral("calc_skips"));
    guarded(QStringLiteral("calc_skips"), [&] {
        for (int step = 0; step < skips; ++step) {
            ++col;
            if (col > num_cols && col > 1) {
                x_used = 0;
                col = 1;
                top += sadot[0]->TextHeight() + 30;
            }
        }
        state.num_line_rahav = int16_t(top / 320 + 1);
    }, true);
}

// Lays out the fields in order, carrying col, skip, top, x_used and prev_x from one to the next,
// so a change to one field's place moves those after it. For each field it loads the widgets,
// looks for a place, sets the properties and then moves caption and field. Surplus elements are
// unloaded before the rest are shown.
void kelet::draw_rahav() {
    const StackScope trace(QStringLiteral("draw_rahav"));
    const FrozenDrawing frozen(this);
    guarded(QStringLiteral("draw_rahav"), [&] {
        const bool rtl = foundationState().sw_rtl;
        // Hiding goes by num_sadot_controls, so it must come before the count is reset below. The
        // old count is kept for unload_unnecessary_sadot.
        visible_elements_on_screen(false);

        const int16_t old_count = state.num_sadot_controls;
        state.num_sadot_controls = 0;
        int16_t col = 1;
        // The window's width as a whole number of the layout's 16-bit range.
        const int32_t W = qMin(place::windowWidth(this), 32767);
        const int32_t K = get_max_rohav_kot();
        int16_t a = 0, skip = 0;
        int32_t top = 0;
        set_val_according_to_num_cols(QVariant(state.num_cols_rahav), a, skip, top);
        QList<int16_t> arr_left_kot;
        set_arr_left_kot(state.num_cols_rahav, arr_left_kot, int16_t(W), K, a);
        // A column outside the list reads as left edge 0 instead of indexing past its end.
        auto leftOf = [&](int c) { return c >= 1 && c < arr_left_kot.size() ? int32_t(arr_left_kot[c]) : 0; };

        if (state.sw_show == QLatin1String("IDKUN") || vb::Trim(get_style_arr_window(win_num)) == QLatin1String("both"))
            curr_screen_event(QStringLiteral("visible"), nullptr, 0, false, QStringLiteral("draw_rahav"));

        // The template field tells the row pitch: its natural single-line
        // height, the height of one line of its font.
        if (arr_sade.contains(0)) {
            sade_details& first = arr_sade[0];
            set_sadot_property(*sadot[0]->txt, state.num_line_rahav, first.type, first.format, first.tavla, first);
        }
        sadot[0]->setTextHeight(0);
        // Measured after the template's properties are set and before the loop starts, because
        // calc_skips adds this height, plus 30 twips, for each new row.
        sadot[0]->setTextHeight(twips::fromPixels(sadot[0]->fontMetrics().height() + 2));

        const int32_t background = vb::Val(stationSettings().g_background) == 1
                                       ? int32_t(vb::colorNumber(palette().color(QPalette::Window)))
                                       : 0xFFFFFF;
        // x_used is the width already taken in the current row, prev_x the far edge of the field
        // placed last, and prev_idx the last field that a later one may stand beside.
        int32_t x_used = 0, prev_x = 0;
        int16_t prev_idx = 0;
        for (int16_t i = 1; i <= state.num_sadot; ++i) {
            int16_t number = i;
            const int16_t g = calc_col(number);
            load_element(i);
            state.num_sadot_controls = i;
            sade_details& record = arr_sade[i - 1];
            VlpTextBox* field = sadot[i];
            QLabel* caption = kot[i];

            QString teur = vb::Trim(record.teur);
            // Captions of up to 20 characters share the width K, which keeps their fields in line;
            // a longer one is measured by its own length.
            int32_t Wk = teur.size() > 20 ? captionWidth(int32_t(teur.size()) + 1, false) : K;
            // A field goes without a place only when its grid column and its record are both
            // hidden. Its widgets are still loaded, so element numbers stay equal to field
            // numbers.
            const bool placed = !flex->ColHidden(g) || record.sw_hidden != kYes;
            const int32_t Wf = record.len_min_rahav;
            const int32_t N = a + Wk + Wf;

            if (placed) {
                int32_t v = 0;
                // A field as wide as the window fits no column beside
                // another; it goes to column 1 of the next row.
                bool passedColumnOne = false;
                // Tries places until v is at least 1. Each turn calc_skips moves on by skip
                // places, and then column 1 or a later column is judged by its own rule.
                do {
                    set_sadot_property(*field->txt, state.num_line_rahav, record.type, record.format, record.tavla, record);
                    calc_skips(skip, col, top, state.num_cols_rahav, x_used);
                    if (col == 1) {
                        // In column 1 a field is taken whatever its width, except when it is
                        // exactly as wide as the window. That one is sent on once, and accepted
                        // when it comes to column 1 again.
                        v = std::abs(W - N);
                        x_used = N;
                        if (v == 0) {
                            if (passedColumnOne)
                                v = 1;
                            else if (skip == 0)
                                skip = 1;
                            passedColumnOne = true;
                        }
                    } else {
                        const int32_t L = leftOf(col);
                        bool room = x_used == 0;
                        // Right to left, the previous field's left edge must lie beyond this
                        // caption's right edge. Left to right, the whole field must end 200 twips
                        // before the window's edge, and the previous one must end at or before
                        // this column.
                        if (!room)
                            room = rtl ? prev_x > L + Wk : (W - 200 >= L + N && prev_x <= L);
                        const bool fits = float(L + Wk + place::windowLeft(this)) >= float(N) && x_used < W &&
                                          skip > 0 && room;
                        if (fits) {
                            // With W 12000, N 3500 and x_used 3500, v is 5000 and the place is
                            // taken. With x_used 9000, v is -500 and the search goes on; x_used is
                            // then 12500, beyond W, so nothing fits until calc_skips starts a new
                            // row and sets it to 0.
                            v = W - (N + x_used);
                            x_used += N;
                        } else if (skip > 0) {
                            // No room here: try the next place, one step at a time. With skip at 0
                            // there is no step to take, and the branch below accepts the place as
                            // it is.
                            skip = 1;
                            v = 0;
                        } else {
                            v = 1;
                        }
                    }
                } while (v < 1);
                // The units digit is the number of places to leave free before the next field, so
                // 72 gives 2 + 1 = 3 steps. A units digit of -1 gives 0, and then the column is
                // advanced at the end of this turn instead.
                skip = int16_t(record.skip_flds % 10 + 1);
            }

            set_caption_kot(i, record.teur, record.iturit, record.hova);
            field->setControlBackColor(vb::colorFromNumber(qint64(background)));
            // A field with a fast-find query becomes an auto-complete field even if it also has a
            // lookup; the lookup style is for those without such a query.
            if (!record.fast_find_sql.isEmpty())
                field->setIsAutoComplete(true);
            else if (record.iturit == kYes)
                field->setAsIturit(true);
            if (record.hova == QStringLiteral("ח"))
                field->setRequiredField(true);

            const QString type = vb::Trim(record.type);
            if (type == QLatin1String("1") || type == QLatin1String("5") || type == QLatin1String("261")) {
                field->setControlType(VlpTextBox::NumberType);
            } else if (type == QLatin1String("7") || type == QLatin1String("263")) {
                field->setControlType(VlpTextBox::DateType);
                const QString format = vb::Trim(record.format);
                field->setTextFormat(format.isEmpty() ? QStringLiteral("DD/MM/YYYY") : format);
            } else {
                field->setControlType(VlpTextBox::StringType);
            }

            const int32_t L = leftOf(col);
            // The tens digit tells how the field joins the one before it: 72 gives 7. The sign is
            // dropped first, so -71 gives 7 as well.
            const int tens = (std::abs(int(record.skip_flds)) / 10) % 10;
            VlpTextBox* previous = sadot.value(prev_idx);
            int32_t X = L;
            if (teur.size() >= 20) {
                // The extra width of a long caption grows to the left. With L 6000, K 1500 and Wk
                // 2400, X is 5100 and the right edge stays at 7500, in line with the shorter
                // captions.
                X = rtl ? L - (Wk - K) : L;
            } else if (tens == 7 && previous) {
                // Beside the previous field, with a caption as wide as its
                // own text.
                caption->setText(caption->text() + QLatin1Char(' '));
                // set_caption_kot has already put a blank before the text and one more was just
                // added after it, so the width covers both. The caption then ends where the
                // previous field begins.
                Wk = captionWidth(int32_t(caption->text().size()), false);
                X = place::left(previous) - Wk;
                top = place::top(previous);
                // The field shares the previous one's place, so the column it was given is handed
                // back for the next field.
                if (col > 1)
                    --col;
            } else if (tens == 8 && previous) {
                // No caption width at all: the place is counted from the previous field's left
                // edge, less its image.
                Wk = 0;
                X = place::left(previous) - previous->ImageWidth();
                top = place::top(previous);
                if (col > 1)
                    --col;
            }

            if (placed) {
                // Right to left, the field stands left of its caption with 100 twips between them:
                // X 5000 and Wf 1200 give F 3700. prev_x keeps the edge facing the next field, for
                // the room test above.
                const int32_t F = rtl ? X - (Wf + 100) : X + Wk + a;
                prev_x = rtl ? F : F + Wf;
                place::move(caption, X, top, Wk, 290);
                set_sade_maxlength(i);
                // The size is set before the move, because moveField passes on the width and
                // height that the field has at that moment.
                field->setTextWidth(Wf);
                field->setTextHeight(200);
                moveField(field, F, top);
                set_sade_properties_rahav(arr_sade[i - 1], i);
                if (skip == 0 && ++col > state.num_cols_rahav)
                    col = 1;
            }
            if (record.sw_hidden != kYes && record.hova != QStringLiteral("ב"))
                prev_idx = i;
        }

        // This must come before the showing, which counts by num_sadot_controls; that count is
        // right again only after the unloading.
        unload_unnecessary_sadot(old_count);
        visible_elements_on_screen(true);
        nihul_curr_screen_command();
        nihul_navigation();
        disp_tochen_line_rahav();

        // The area ends 100 twips and two pixels below the last field that counted as a neighbour,
        // or below the template if there was none. The scrolling is set up after that size is
        // known.
        VlpTextBox* last = sadot.value(prev_idx, sadot[0]);
        place::move(picClient, 0, 0, place::innerWidth(this),
                    place::top(last) + last->Height() + 100 + 2 * twips::kPerPixel);
        SetScroll_new();
    }, true);
}

// Makes element i if its slot is empty and reuses it otherwise, so signals are connected once per
// widget. Lists are filled with nulls up to i. Fonts come from element 0, which must exist by
// then; the new widgets stay hidden until the layout shows them.
void kelet::load_element(int16_t i) {
    while (kot.size() <= i)
        kot.append(nullptr);
    while (sadot.size() <= i)
        sadot.append(nullptr);
    if (!kot[i]) {
        auto* caption = new QLabel(picClient);
        caption->setObjectName(QStringLiteral("kot"));
        caption->setProperty("Index", int(i));
        caption->setFont(kot[0]->font());
        caption->setAutoFillBackground(true);
        caption->hide();
        watch_caption(caption);
        kot[i] = caption;
    }
    if (!sadot[i]) {
        auto* field = new VlpTextBox(picClient);
        field->setObjectName(QStringLiteral("sadot"));
        field->setProperty("Index", int(i));
        field->setFontName(sadot[0]->FontName());
        field->setFontSize(sadot[0]->FontSize());
        field->hide();
        sadot[i] = field;
        connect_form_field(field);
    }
}

// Deletes the elements from first up to the loaded count, but never element 0. The slots stay in
// the lists as null, which tells load_element to make them anew.
void kelet::unload_elements(const QString&, int16_t first) {
    const StackScope trace(QStringLiteral("unload_elements"));
    guarded(QStringLiteral("unload_elements"), [&] {
        // Read once before the loop, since the loop itself lowers num_sadot_controls with each
        // step.
        const int16_t last = state.num_sadot_controls;
        for (int16_t i = qMax<int16_t>(first, 1); i <= last; ++i) {
            if (i < sadot.size() && sadot[i]) {
                delete sadot[i];
                sadot[i] = nullptr;
            }
            if (i < kot.size() && kot[i]) {
                delete kot[i];
                kot[i] = nullptr;
            }
            --state.num_sadot_controls;
        }
        release_option_buttons();
    }, true);
}

// The option buttons in use are elements 1 to num_opt_sadot; those above
// it that are still loaded are released, each once; element 0 stays,
// hidden.
void kelet::release_option_buttons() {
    // Goes from the end down so that removing an entry does not shift those still to be visited.
    // With 6 entries and 2 in use, 5, 4 and 3 go, and 0 to 2 stay.
    for (int j = opt_sadot.size() - 1; j > qMax<int>(state.num_opt_sadot, 0); --j) {
        delete opt_sadot[j];
        opt_sadot.removeAt(j);
    }
    if (!opt_sadot.isEmpty() && opt_sadot[0])
        opt_sadot[0]->hide();
    state.num_opt_sadot_last = state.num_opt_sadot;
}

void kelet::unload_unnecessary_sadot(int16_t old_count) {
    const StackScope trace(QStringLiteral("unload_unnecessary_sadot"));
    guarded(QStringLiteral("unload_unnecessary_sadot"), [&] {
        // The count is raised to the old one for a moment, so that unload_elements reaches the
        // surplus and counts it down again. With 12 before and 8 now, elements 9 to 12 go and the
        // count ends at 8. If there are more fields than before, no field is deleted, but spare
        // option buttons are still released.
        const int16_t previous = state.num_sadot_controls;
        if (old_count >= state.num_sadot_controls)
            state.num_sadot_controls = old_count;
        unload_elements(QString(), int16_t(previous + 1));
    }, true);
}

void kelet::set_to_null_arr_sade() {
    const StackScope trace(QStringLiteral("set_to_null_arr_sade"));
    guarded(QStringLiteral("set_to_null_arr_sade"), [&] {
        if (state.num_sadot <= 0)
            return;
        // Resets name, length and type alone; the other members of each record keep their values.
        for (int i = 0; i <= state.num_sadot && arr_sade.contains(i); ++i) {
            arr_sade[i].name = QStringLiteral("0");
            arr_sade[i].sade_len = 0;
            arr_sade[i].type.clear();
        }
    }, true);
}

void kelet::set_sade_maxlength(int16_t i) {
    const StackScope trace(QStringLiteral("set_sade_maxlength"));
    guarded(QStringLiteral("set_sade_maxlength"), [&] {
        // Field i needs record i - 1, so index 0 ends in the error as well, unless a record -1
        // exists.
        if (i < 0 || i >= sadot.size() || !sadot[i] || !arr_sade.contains(i - 1))
            throw vb::VbError(vb::SubscriptOutOfRange);
        VlpTextBox* field = sadot[i];
        const QString& mode = state.sw_show;
        if (mode == QLatin1String("rahav") || mode == QLatin1String("IDKUN"))
            field->setMaxLength(arr_sade[i - 1].sade_len);
        else if (mode == QLatin1String("criteria"))
            field->setMaxLength(0);
        // Tested last so that it overrides the length set above, whatever the view.
        if (vb::Trim(state.sw_constr) == QLatin1String("CONSTR_R"))
            field->setMaxLength(0);
    }, true);
}

} // namespace veltra
