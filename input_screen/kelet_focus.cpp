// Field numbers and movement: which field is current, how a field number
// maps to a grid column or a form control, the keyboard's next, previous and
// first-field commands, the grid's stepping to the next or previous
// enterable column, and the form's search for the next field that may take
// entry. The screen runs right to left: "LEFT" is the next field.

#include "kelet.h"
#include "kelet_letters.h"

#include "VlpTextBox.h"

#include "BufferModule.h"
#include "kelet_fault.h"
#include "grid/flex_grid.h"
#include "kelet_grid_layout.h"
#include "kelet_modes.h"
#include "vb/vb_values.h"

#include <QLineEdit>

namespace veltra {
namespace {

using namespace kelet_letters;
// Field numbers rise toward the left, so a step LEFT goes from field 3 to field 4.
const QString kLeft = QStringLiteral("LEFT");
const QString kRight = QStringLiteral("RIGHT");
// In the grid this word keeps a move past the last open column from ending the row. On a form it
// does the opposite: outside IDKUN and criteria, tipul_focus ends the row when no open field is
// left that way.
const QString kOneWay = QStringLiteral("ONEWAY");

} // namespace

// --- Positions and names ---------------------------------------------------------------

QVariant kelet::get_idx_arr_sade() const {
    // The result is a field number counted from 1, so callers subtract 1 before they index
    // arr_sade. A grid standing on column 0, or on no column, reads as field 1.
    if (gridMode(state.sw_show)) {
        const int col = flex->Col();
        return QVariant(col <= 1 ? 1 : col);
    }
    if (formMode(state.sw_show))
        return QVariant(int(paging.curr_col_sade));
    // In neither kind of mode the value is empty; its toInt() is 0, which becomes index -1 in a
    // caller that subtracts 1.
    return QVariant();
}

int16_t kelet::GetTypeSade() const {
    // Stays 0 when the lookup throws, so a caller gets 0 after a reported fault.
    int16_t type = 0;
    guarded(QStringLiteral("GetTypeSade"), [&] {
        type = vb::CInt(vb::Val(arr_sade[get_idx_arr_sade().toInt() - 1].type));
    }, false);
    return type;
}

QString kelet::get_curr_sade_name() {
    QString name;
    reported("get_curr_sade_name", [&] {
        // Before any field is current the first field's name is given.
        const int n = paging.curr_col_sade <= 0 ? 1 : paging.curr_col_sade;
        name = arr_sade[n - 1].name;
    });
    return name;
}

// Turns a field number into an arr_sade index: number 3 gives 2, and 0 gives -1.
int16_t kelet::find_in_vb(const QString& stObj) const { return int16_t(get_idx_sade(stObj) - 1); }

// Brings paging.curr_col_sade in line with the screen. In the grid the argument is ignored and the
// grid's own column is taken; on a form idx becomes the current field. idx itself is left
// unchanged, though it is passed by reference.
void kelet::idx_2_amuda_shura(int16_t& idx) {
    reported("idx_2_amuda_shura", [&] {
        if (gridMode(state.sw_show)) {
            flex_up_shura_pointer();
            paging.curr_col_sade = int16_t(flex->Col());
        } else if (formMode(state.sw_show)) {
            paging.curr_col_sade = idx;
        }
    });
}

// More than a lookup: it moves the current field as idx_2_amuda_shura does, and in the grid it
// names the grid's column whatever idx says.
QString kelet::idx_2_sade(int16_t idx) {
    QString name;
    reported("idx_2_sade", [&] {
        idx_2_amuda_shura(idx);
        name = arr_sade[paging.curr_col_sade - 1].name;
    });
    return name;
}

// Numbers the cells down each column in turn: with 10 rows on the screen, column 3, row 4 is (3 -
// 1) * 10 + 4 = 24.
int32_t kelet::amuda_shura_2_idx(int Col, int Row) const { return (Col - 1) * paging.num_rows_in_screen + Row; }

// The field after w, going round at the end: with 5 fields, 4 gives 5, 5 gives 1, and 6 gives an
// empty value.
QVariant kelet::find_next_arr_sade(int w) const {
    if (w < state.num_sadot)
        return w + 1;
    if (w == state.num_sadot)
        return 1;
    return QVariant();
}

int16_t kelet::calc_col(const QString& w_col) const {
    if (w_col.isEmpty())
        return 0;
    return vb::CInt(QStringView(w_col));
}

QString kelet::GetActiveControlName() const {
    // The form's own control that holds the focus (a grid's inner parts
    // count as the grid, a field's inner text box as the field).
    const QWidget* w = ActiveControl();
    // No named control is told by one blank, not by an empty text, so a caller must trim the name
    // before it tests for none, as get_phon_number does.
    if (!w || w->objectName().isEmpty())
        return QStringLiteral(" ");
    return w->objectName();
}

// --- The keyboard's field commands --------------------------------------------------------

void kelet::next_sade() {
    reported("next_sade", [&] {
        if (formMode(state.sw_show)) {
            left_sadot_rahav();
        } else if (gridMode(state.sw_show)) {
            const int col = flex->Col();
            // Refuses only when the grid stands on its last column and that column is 0 or 1: a
            // grid of two columns has nowhere to go from column 1. The real end-of-row test is in
            // flex_focus_next_fld.
            if (col < flex->Cols() - 1 || col >= 2) {
                if (GetActiveControlName() != QLatin1String("flex"))
                    flex->setFocus();
                tipul_focus(QStringLiteral("NEXT_FLD"), QString::number(col), QString(), kOneWay, kLeft, QString());
            }
        }
    });
}

void kelet::prev_sade() {
    reported("prev_sade", [&] {
        if (formMode(state.sw_show)) {
            right_sadot_rahav();
        } else if (gridMode(state.sw_show)) {
            const int col = flex->Col();
            // Refuses only a grid with at most one field to move among. Column 1 of several fields
            // passes here and is stopped by flex_focus_prev_fld.
            if (col < state.num_sadot || col > 1) {
                if (GetActiveControlName() != QLatin1String("flex"))
                    flex->setFocus();
                tipul_focus(QStringLiteral("NEXT_FLD"), QString::number(col), QString(), kOneWay, kRight, QString());
            }
        }
    });
}

void kelet::left_sadot_rahav() {
    // The number sent is that of the field being left, not of the target; the step itself is made
    // by flex_focus_next_fld in a grid and by find_next_fld on a form.
    tipul_focus(QStringLiteral("NEXT_FLD"), get_idx_arr_sade().toString(), QString(), kOneWay, kLeft, QString());
}

void kelet::right_sadot_rahav() {
    tipul_focus(QStringLiteral("NEXT_FLD"), get_idx_arr_sade().toString(), QString(), kOneWay, kRight, QString());
}

void kelet::home_sadot() {
    reported("home_sadot", [&] {
        if (state.sw_show == QLatin1String("rahav"))
            paging.curr_col_sade = 1;
        else if (state.sw_show == QLatin1String("IDKUN"))
            paging.curr_col_sade = int16_t(flex->FixedCols() + 1);
        // With no object name the number "1" becomes the target, and tipul_focus looks at kOneWay
        // only for NEXT_FLD, so it has no effect here. If the first field is closed, the search
        // goes on to the next open one.
        tipul_focus(QString(), QStringLiteral("1"), QString(), kOneWay, kLeft, QString());
    });
}

// Takes an arr_sade index and passes on a field number, one higher. Outside a form it passes 0,
// which only clears the current field.
void kelet::find_idx_field_to_focus(int i) { focus_field_in_screen(int16_t(formMode(state.sw_show) ? i + 1 : 0)); }

void kelet::focus_field_in_screen(int16_t Col) {
    reported("focus_field_in_screen", [&] {
        paging.curr_col_sade = Col;
        if (formMode(state.sw_show)) {
            // sadot is indexed by the field number itself, without subtracting 1. For "set_focus"
            // curr_screen_event finds the control again by number and reports a missing one, so a
            // null pointer here is no danger.
            QWidget* control = Col >= 0 && Col < sadot.size() ? sadot[Col] : nullptr;
            curr_screen_event(QStringLiteral("set_focus"), control, Col, false, QStringLiteral("focus_field_in_screen"));
        }
    });
}

// --- The grid's own stepping -----------------------------------------------------------------

void kelet::flex_focus_next_fld(const QString& w_sug_tipul) {
    reported("flex_focus_next_fld", [&] {
        int c = calc_col(QString::number(flex->Col()));
        const bool oneWay = w_sug_tipul == kOneWay;
        // On the last field's column there is nothing to search: the row ends, unless the move is
        // one-way.
        if (c >= state.num_sadot) {
            if (flex->Row() <= flex->Rows() - 1 && !oneWay)
                sof_shura(QStringLiteral("EOL"));
            return;
        }
        state.sw_flex_busy = true;
        const int row = flex->Row();
        const int col = flex->Col();
        const int16_t key = state.last_flex_key;
        // The column is reached by selecting it: no key is typed for each
        // column passed.
        do {
            // Only c walks; the grid's selection stays where it was. Column c holds field index c
            // - 1. With 5 fields, starting from column 2 with 3 and 4 closed, the walk stops at 5,
            // or at 6 if that is closed too. The bound is tested first, so no field past the last
            // is asked about.
            ++c;
        } while (c <= state.num_sadot && !(sw_allow_edit(c - 1) && !flex->ColHidden(c)));
        flex->Select(row, col);
        state.last_flex_key = key;
        state.sw_flex_busy = false;
        if (c > state.num_sadot || (c == state.num_sadot && !sw_allow_edit(c - 1))) {
            if (!oneWay)
                sof_shura(QStringLiteral("EOL"));
            return;
        }
        // While this is down FocusTime_Timer does not run the engine. flex_curr_screen_event
        // raises it again, outside criteria mode, before it selects the cell.
        state.sw_deferred_focus = false;
        flex_curr_screen_event(QStringLiteral("set_focus"), flex->Row(), c, QString());
    });
}

void kelet::flex_focus_prev_fld() {
    reported("flex_focus_prev_fld", [&] {
        int c = flex->Col();
        if (c <= 1)
            return;
        do
            --c;
        while (!sw_allow_edit(c - 1) && c != 1);
        // The walk stops at column 1 even when that field is closed; then no column that way is
        // open and the focus stays.
        if (c == 1 && !sw_allow_edit(0))
            return;
        state.sw_deferred_focus = false;
        flex_curr_screen_event(QStringLiteral("set_focus"), flex->Row(), c, QString());
    });
}

// --- The form's next-field search -------------------------------------------------------------

void kelet::find_next_fld(int& i, QString& w_obj, const QVariant& w_obj_num, const QString& w_data,
                          const QString& w_kivun) const {
    // A number above all wins; only when it is empty or zero is the field looked up by the name in
    // w_data.
    const QString given = w_obj_num.toString();
    int n;
    if (given.isEmpty() || vb::Val(given) == 0)
        n = get_idx_sade(w_data);
    else
        n = int(vb::Val(given));
    // n counts from 1 and i from 0, so i = n is already the field after n: number 3 gives index 3,
    // the fourth field. For the last field i equals num_sadot, which the callers read as no field
    // left.
    i = n;
    const QString direction = vb::Trim(w_kivun);
    if (direction.isEmpty() || direction == kLeft) {
        w_obj = arr_sade[n].name;
    } else if (direction == kRight) {
        if (n > 1) {
            // One back from number n: 3 gives index 1, the second field.
            i = n - 2;
            w_obj = arr_sade[i].name;
        } else if (n < 1) {
            // No current field: the walk starts at the first.
            i = 0;
        } else {
            // Nothing lies before field 1. If it is closed, or is a key outside IDKUN, i stays on
            // it for the caller's walk to judge; a key in IDKUN points to the current field
            // instead.
            const sade_details& first = arr_sade[0];
            if (closed_by_letters(first))
                i = 0;
            else if (first.key == kYes && state.sw_show == QLatin1String("IDKUN"))
                i = paging.curr_col_sade - 1;
            else if (first.key == kYes)
                i = 0;
            else
                w_obj = w_data;
        }
    } else {
        w_obj = w_data;
    }
}

void kelet::find_next_fld_to_set_focus(QString& w_obj, int& i, QString w_kivun, bool w_next_row) const {
    const int fields = state.num_sadot;
    // Each field is looked at at most twice, once each way.
    for (int steps = 0;; ++steps) {
        // The end is tested before field_closed, because i == fields is no field. On return i is
        // an open field, or fields when there is none, or -1.
        if (i == fields || !field_closed(i))
            return;
        // With 5 fields the walk gives up at step 12. Without this limit a form whose fields are
        // all closed would turn back and forth between its ends for ever.
        if (steps > 2 * fields + 1) {
            i = fields;
            return;
        }
        const QString direction = vb::Trim(w_kivun);
        // A walk that may not leave the row turns round at either end: with 5 fields, a closed
        // index 4 going LEFT continues RIGHT from there.
        if (!w_next_row) {
            if ((direction.isEmpty() || direction == kLeft) && i + 1 == fields)
                w_kivun = kRight;
            else if (direction == kRight && i == 0)
                w_kivun = kLeft;
        } else if (direction == kRight && i == 0) {
            // A one-way move back that reaches the first field, closed: no
            // field that way; the focus stays where it is.
            i = -1;
            return;
        }
        QString w = QStringLiteral("NEXT_FLD");
        // i + 1 is the number of the field just found closed, so going LEFT from index 2 asks with
        // 3 and gets index 3, and going RIGHT gets index 1.
        find_next_fld(i, w, i + 1, w_obj, w_kivun);
        w_obj = w;
    }
}

int16_t kelet::find_first_sade_to_focus(int16_t& w_asked_col) const {
    const int fields = state.num_sadot;
    // The loop steps before it tests, so starting two below the number makes the asked field the
    // first one tested: asked 3, j starts at 1 and index 2 is looked at first.
    int j = w_asked_col - 2;
    int count = 0;
    do {
        if (j + 1 == fields)
            j = -1;
        ++j;
        ++count;
    } while (field_closed(j) && count <= fields);
    // A count above the number of fields means the walk went all the way round and found them
    // closed; the asked number is then given back as it came.
    return count <= fields ? int16_t(j + 1) : w_asked_col;
}

} // namespace veltra
