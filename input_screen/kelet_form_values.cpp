// The pieces of the form view that its layout and the display code call for
// single elements: a field's caption, the caption columns' left edges, the
// showing of all elements, a form field's properties, the refresh after the
// host changed field definitions, and the option buttons and check boxes
// that show option and yes/no values over grid cells and form fields.

#include "kelet.h"
#include "kelet_letters.h"

#include "VlpTextBox.h"

#include "foundation_state.h"
#include "geometry/twips.h"
#include "grid/flex_grid.h"
#include "kelet_widget_colours.h"
#include "kelet_fault.h"
#include "kelet_grid_layout.h"
#include "mdl_Maintenance_text_order.h"
#include "station_settings.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace veltra {
namespace {

using namespace kelet_letters;
// A second value that counts as yes: the control is checked as for kYes and also takes the
// special_chk colour.
const QString kSpecialYes = QStringLiteral("ס");

// The custom mouse pointer of a caption that opens a lookup.
constexpr int kCustomPointer = 99;

// A null control or one that is not a button is passed over without an error.
void setChecked(QWidget* control, bool on) {
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setChecked(on);
}

// Keeps the order and the null entries, so an index means the same element in both lists.
QList<QWidget*> widgets(const QList<QRadioButton*>& list) { return {list.begin(), list.end()}; }

} // namespace

// In zar and criteria the caption is just a header cell of the grid; in rahav and IDKUN it is a
// label that gets its font, colours, pointer and tooltip here. Any other view leaves both
// untouched.
void kelet::set_caption_kot(int n, const QString& caption, const QString& lookup, const QString& hova) {
    reported("set_caption_kot", [&] {
        // The caption is turned round character by character, so "abc" is shown as "cba".
        const QString text = vb::StrReverse(caption);
        const QString& mode = state.sw_show;
        if (mode == QLatin1String("zar") || mode == QLatin1String("criteria")) {
            flex->setTextMatrix(kelet_grid::kCaptionRow, kelet_grid::fieldColumn(n), text);
            return;
        }
        if (mode != QLatin1String("rahav") && mode != QLatin1String("IDKUN"))
            return;
        QLabel* label = kelet_widgets::element(kot, n);
        const StationSettings& station = stationSettings();
        QFont font = label->font();
        // A blank font name or a size of 0 keeps what the label has already; bold is taken from
        // the station in every case.
        if (!vb::Trim(station.g_font_name).isEmpty())
            font.setFamily(vb::Trim(station.g_font_name));
        font.setBold(station.sw_font_bold);
        if (vb::Val(station.g_font_size) > 0)
            font.setPointSizeF(vb::Val(station.g_font_size));
        kelet_widgets::setBackColor(label, vb::colorFromNumber(colour("kot_color")));
        label->setText(QStringLiteral(" ") + text);
        // A caption that opens the field's lookup reads as a link.
        const bool opensLookup = lookup == kYes && hova != QStringLiteral("ה");
        // The underline is the opposite of the station's usual one, so a lookup caption still
        // stands out where all captions are underlined.
        font.setUnderline(opensLookup ? !station.sw_font_underline : station.sw_font_underline);
        label->setFont(font);
        // Set in both directions, because labels are reused by later layouts and one may lose its
        // lookup.
        label->setProperty("MousePointer", opensLookup ? kCustomPointer : 0);
        if (opensLookup)
            label->setCursor(Qt::PointingHandCursor);
        else
            label->unsetCursor();
        const bool rtl = foundationState().sw_rtl;
        if (station.sw_display_menu_tooltip) {
            const sade_details& field = arr_sade[n - 1];
            label->setToolTip(vb::Trim(field.tavla) + QStringLiteral(".") + vb::Trim(field.name));
        } else if (!rtl) {
            label->setToolTip(QStringLiteral(" ") + vb::Trim(FixTeur_kelet(caption, false)));
        } else {
            label->setToolTip(QStringLiteral(" ") + vb::Trim(text));
        }
        label->setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        label->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    });
}

// Fills the captions' left edges for columns 1 to k; entry 0 is a filler, so that the column
// number is the index. With k below 1 there is just that entry.
void kelet::set_arr_left_kot(int16_t k, QList<int16_t>& lefts, int16_t W, int32_t C, int16_t S) {
    lefts = QList<int16_t>(qMax<int>(k, 0) + 1, 0);
    if (k < 1)
        return;
    if (!foundationState().sw_rtl) {
        lefts[1] = 300;
        // With W 12300 and 3 columns the edges are 300, 4300 and 8300.
        for (int i = 2; i <= k; ++i)
            lefts[i] = vb::CInt(lefts[i - 1] + double(W - 300) / k);
    } else {
        // Column 1 is the rightmost. With W 12000, 3 columns, C 1500 and S 100 the edges are
        // 10400, 6400 and 2400: each column's right edge less the caption and its gap.
        for (int i = 1; i <= k; ++i)
            lefts[i] = vb::CInt(double(W) / k * (k - i + 1) - double(C + S));
    }
}

void kelet::visible_elements_on_screen(bool show) {
    reported("visible_elements_on_screen", [&] {
        for (int i = 1; i <= state.num_sadot_controls && i < flex->Cols(); ++i) {
            // Hidden fields are left out when showing, but hiding takes them too, so nothing stays
            // on screen during a layout.
            if (show && arr_sade[i - 1].sw_hidden == kYes)
                continue;
            curr_screen_event(QStringLiteral("visible"), kelet_widgets::element(kot, i), int16_t(i), show,
                              QStringLiteral("visible_elements_on_screen"));
            curr_screen_event(QStringLiteral("visible"), kelet_widgets::element(sadot, i), int16_t(i), show,
                              QStringLiteral("visible_elements_on_screen"));
        }
        for (int j = 1; j <= state.num_opt_sadot && j < opt_sadot.size(); ++j)
            if (opt_sadot[j])
                opt_sadot[j]->setVisible(show);
    });
}

void kelet::set_sade_properties_rahav(const sade_details& record, int i) {
    reported("set_sade_properties_rahav", [&] {
        QString type, format;
        // The type comes from a search by the record's name, not from the type kept in the record
        // that was passed in.
        get_type_and_format_by_name(record.name, type, format);
        set_sade_color(record, i);
        tipul_alignment_sade(i, type);
        if (vb::Trim(type) == QLatin1String("503")) {
            QLineEdit* field = kelet_widgets::formField(sadot, i);
            // 42 is the character code of the asterisk, shown in place of each typed character
            // once the echo mode is Password.
            field->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
            field->setEchoMode(QLineEdit::Password);
        }
    });
}

void kelet::refresh_screen() {
    const QString& mode = state.sw_show;
    if (mode == QLatin1String("zar")) {
        refresh_screen_zar();
    } else if (mode == QLatin1String("rahav") || mode == QLatin1String("IDKUN")) {
        // The form views bring the grid's columns up to date as well, before their own fields.
        refresh_screen_zar();
        refresh_screen_rahav();
    }
}

void kelet::refresh_screen_zar() {
    reported("refresh_screen_zar", [&] {
        // The list of changed fields is read from entry 1; the second test stops the loop if the
        // count is larger than the list.
        for (int e = 1; e <= state.num_idkun_sadot && e < state.arr_idkun_sadot.size(); ++e)
            flex_set_col_properties(state.arr_idkun_sadot[e], QStringLiteral("refresh_screen_zar"));
    });
}

void kelet::refresh_screen_rahav() {
    reported("refresh_screen_rahav", [&] {
        for (int e = 1; e <= state.num_idkun_sadot && e < state.arr_idkun_sadot.size(); ++e) {
            const int x = state.arr_idkun_sadot[e];
            // The entries are record numbers from 0, so record x belongs to form field x + 1.
            set_sade_maxlength(x + 1);
            // A copy, so the properties are set from one unchanging record even if the calls below
            // touch arr_sade.
            const sade_details copy = arr_sade[x];
            set_sade_properties_rahav(copy, x + 1);
        }
    });
}

void kelet::refresh_kot() {
    if (state.sw_show == QLatin1String("zar"))
        refresh_kot_zar();
    else if (state.sw_show == QLatin1String("rahav"))
        refresh_kot_rahav();
}

// Adds one option button for the grid's current column in the given row. The number is raised
// first, so the first button is element 1. The value is set before the button is placed and shown.
void kelet::set_opt_on_sade(int row) {
    reported("set_opt_on_sade", [&] {
        state.sw_cell_update = true;
        ++state.num_opt_sadot;
        while (opt_sadot.size() <= state.num_opt_sadot)
            opt_sadot.append(nullptr);
        auto* option = new QRadioButton(flex);
        option->setObjectName(QStringLiteral("opt_sadot"));
        option->setProperty("Index", int(state.num_opt_sadot));
        // Each button stands for itself, not as one of a group.
        option->setAutoExclusive(false);
        // Only the user's click chooses: the program's setChecked raises none.
        const int element = state.num_opt_sadot;
        connect(option, &QRadioButton::clicked, this, [this, element] { opt_sadot_Click(element); });
        opt_sadot[state.num_opt_sadot] = option;
        flex_set_obj_val(widgets(opt_sadot), row);
        flex_set_object_on_sadot(option, row, state.num_opt_sadot);
        state.sw_cell_update = false;
    });
    // Cleared once more outside the guarded body, so the flag does not stay set if that body was
    // left early.
    state.sw_cell_update = false;
}

void kelet::flex_set_obj_val(const QList<QWidget*>& controls, int row) {
    reported("flex_set_obj_val", [&] {
        state.sw_cell_update = true;
        // Works on the newest button, the one at num_opt_sadot, and on the grid's current column;
        // both must be set before the call.
        QWidget* control = kelet_widgets::element(controls, state.num_opt_sadot);
        const QString text = vb::Trim(flex->TextMatrix(row, flex->Col()));
        setChecked(control, text == kSpecialYes || text == kYes);
        if (text == kSpecialYes)
            kelet_widgets::setBackColor(control, vb::colorFromNumber(colour("special_chk")));
        state.sw_cell_update = false;
    });
}

void kelet::flex_set_object_on_sadot(QWidget* control, int row, int index) {
    reported("flex_set_object_on_sadot", [&] {
        state.sw_cell_update = true;
        const int c = flex->Col();
        const double H = flex->RowHeight(row);
        const int T = twips::fromPixels(flex->y());
        // Qt hides a widget when its parent changes, so a control moved here has to be shown
        // again; that is done below for an index of 0 or more.
        if (control->parentWidget() != flex)
            control->setParent(flex);
        // The tag is how get_obj_index finds the control later: the column for an index of 0 or
        // more, the row for a negative one.
        control->setProperty("Tag", index >= 0 ? c : row);
        const int width = flex->ColWidth(c) - 60;
        // Counts the rows above as being as high as this one. For row 3 with H 400 and T 0 the top
        // is 800 + 148 = 948 and the height 30. Sideways, 40 twips stay free on the left and 20 on
        // the right.
        const int top = vb::CInt((row - 1) * H + T + 0.37 * H);
        const int left = flex->ColPos(c) + 40;
        const int height = vb::CInt(0.075 * H);
        control->setGeometry(twips::toPixels(left, top, width, height));
        if (index >= 0)
            control->setVisible(true);
        state.sw_cell_update = false;
    });
    state.sw_cell_update = false;
}

void kelet::set_obj_val(const QList<QWidget*>& controls, int i, int j) {
    reported("set_obj_val", [&] {
        // The record is read in rahav alone; other views go on with an empty one, which
        // set_sade_color then receives.
        const sade_details record = state.sw_show == QLatin1String("rahav") ? arr_sade[i - 1] : sade_details{};
        state.sw_cell_update = true;
        QLineEdit* field = kelet_widgets::formField(sadot, i);
        QWidget* control = kelet_widgets::element(controls, j);
        // The field's own text does not show under the control.
        kelet_widgets::setForeColor(field, kelet_widgets::backColor(field));
        const QString text = vb::Trim(field->text());
        setChecked(control, text == kYes || text == kSpecialYes);
        // The special value colours the control and the field alike; for any other text both get
        // their usual colours back, so an earlier special colour does not linger.
        if (text == kSpecialYes) {
            const QColor special = vb::colorFromNumber(colour("special_chk"));
            kelet_widgets::setBackColor(control, special);
            kelet_widgets::setBackColor(field, special);
        } else {
            set_sade_color(record, i);
            set_obj_color(controls, i, j);
        }
        state.sw_cell_update = false;
    });
    state.sw_cell_update = false;
}

// Finds the element whose tag is n, looking at 0 to last inclusive, and returns the first match.
// If the button at index 2 is tagged 4, a search for 4 gives 2. An unknown array name or no match
// gives -1.
int16_t kelet::get_obj_index(int16_t n, const QString& array_name, int16_t last) const {
    QList<QWidget*> controls;
    if (array_name == QLatin1String("opt_sadot"))
        controls = widgets(opt_sadot);
    else if (array_name == QLatin1String("chk_sadot"))
        controls = {chk_sadot.begin(), chk_sadot.end()};
    else
        return -1;
    for (int j = 0; j <= last && j < controls.size(); ++j)
        if (controls[j] && int(vb::Val(controls[j]->property("Tag").toString())) == n)
            return int16_t(j);
    return -1;
}

} // namespace veltra
