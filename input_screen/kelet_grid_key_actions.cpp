// What a released key does on the grid. Keys are refused while the grid has
// no current cell or the host has not answered; the edit mode follows the
// current field's entry rights; then the key acts. Enter is the exit from a
// cell: the value is formatted, written back, checked by type, year,
// mandatory rule and duplicate key, and reported to the host with "AFTER".

#include "kelet.h"
#include "kelet_letters.h"

#include "BufferModule.h"
#include "VORIREV.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "grid/flex_grid.h"
#include "input_screen_state.h"
#include "field_types.h"
#include "kelet_fault.h"
#include "kelet_keys.h"
#include "kelet_grid_layout.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_text_order.h"
#include "mdl_Maintenance_values.h"
#include "mdl_arr_window.h"
#include "mdl_system.h"
#include "mdl_system_services.h"
#include "session_state.h"
#include "station_settings.h"
#include "vb/vb_values.h"

namespace veltra {
namespace {

using namespace kelet_keys;

// The answer No of a question.
constexpr int16_t kAnswerNo = 7;


using namespace kelet_letters;
// The value of a field's hova that makes Enter refuse an empty cell, subject to the key and mode
// conditions tested there.
const QString kMandatory = QStringLiteral("ח");

// The keys that still act on a cell that may not be edited.
bool actsOnClosedCell(int16_t key, int16_t shift) {
    // With shift at exactly 1 every key passes. Others, such as Delete, Home and F8, are dropped
    // on a closed cell before last_flex_key is recorded.
    return key == kEnd || key == kEnter || key == kPageDown || key == kDown || key == kF10 || key == kEsc ||
           key == kS || shift == 1;
}

} // namespace

// Shared by Enter's refusals for length, type and year. They come before FinishEditing, so an
// editor that is open is still there to be given back to the user.
void kelet::flex_hold_refused_value() {
    // The user corrects a refused value where it stands: the open editor
    // keeps the focus with its text selected, so typing replaces it.
    if (!flex->isEditing()) {
        flex->setFocus();
        return;
    }
    if (QWidget* editor = flex->editorWidget())
        editor->setFocus();
    flex->setEditSelStart(0);
    flex->setEditSelLength(int(flex->EditText().size()));
}

// Both key-up handlers and the confirm end here. The kind tells where value came from: "KeyUpEdit"
// is the editor's text, "KeyUp" the cell's own. The Enter path rewrites value as it goes, so the
// caller's variable does not keep what was typed.
void kelet::flex_key_down_or_edit(const QString& kind, int16_t& KeyCode, int16_t& Shift, QString& value,
                                  bool& from_confirm) {
    reported("flex_key_down_or_edit", [&] {
        FoundationState& foundation = foundationState();
        // Column 0 is the marker and row 0 the captions, so a position of zero is refused just
        // like a negative one.
        if (flex->Col() <= 0 || flex->Row() <= 0 || sessionState().sw_wait_continue) {
            if (!foundation.sw_is_buffer)
                sound(QStringLiteral("LOCKED"));
            return;
        }
        del_hodaa();
        const QString& mode = state.sw_show;
        const bool criteria = mode == QLatin1String("criteria");
        // Rows() counts the caption row: with 5 rows the last is row 4.
        if (flex->Row() == flex->Rows() - 1 && criteria && !state.sw_flex_busy)
            flex_define_num_rows(flex->Rows());
        // Key down closes the grid to editing on Enter, so the mode is worked out anew here from
        // the cell's rights before the key acts.
        if (flex_cell_may_edit()) {
            flex->setEditable(1);
        } else {
            flex->setEditable(0);
            if (!actsOnClosedCell(KeyCode, Shift))
                return;
        }
        state.last_flex_key = KeyCode;
        // A shifted key ends here whatever it is, so an Enter with shift neither checks the cell
        // nor reports it.
        if (Shift > 0) {
            if (mode == QLatin1String("zar"))
                tipul_shift(Shift, KeyCode, -1);
            else if (criteria && KeyCode == kSemicolon && Shift == 2)
                set_curr_date();
            return;
        }

        const int c = flex->Col();
        const int r = flex->Row();
        switch (KeyCode) {
        case kEnter: {
            // Columns count from 1 and arr_sade from 0: column 3 reads arr_sade[2].
            const sade_details field = arr_sade[c - 1];
            state.num_col_before_end = int16_t(c);
            const QString font = special_font_name();
            if (vb::Trim(field.format).toUpper() == QLatin1String("Z2U") ||
                (stationSettings().g_display_negative_format == 1 && isNumericFieldType(field)))
                if (!font.isEmpty())
                    flex->setCellFontName(r, c, font);
            // The buffer is started for the user's own Enter, not for the one the confirm passes
            // on, nor in criteria entry.
            if (!from_confirm && !criteria)
                StartRecoredBuffer(true);
            opt_sadot_enter(value);
            bool tooLong = false;
            // Tested before the formatted text is written to the cell, so a number refused here is
            // never formatted or sent.
            check_number_before_dot(c - 1, value, tooLong);
            if (tooLong) {
                StopRecoredBuffer();
                flex_hold_refused_value();
                return;
            }
            // Criteria entry ends inside this block. A CONSTR_Z screen in another mode also enters
            // the criterion, then goes on through the ordinary checks below.
            if (vb::Trim(state.sw_constr) == QLatin1String("CONSTR_Z") || criteria) {
                flex->setText(vb::Trim(value));
                flex_enter_in_criteria(c, r, value, kind);
                if (criteria) {
                    StopRecoredBuffer();
                    return;
                }
            }
            QString s = value;
            tipul_format(field.type, field.format, s, QStringLiteral("flex_key_down_or_edit"));
            // Editor and cell both get the formatted text, so neither still shows what was typed.
            flex->setEditText(s);
            flex->setText(s);
            bool cancel = false;
            flex_BeforeEdit(r, c, cancel);
            value = flex->Text();
            // Only text from the open editor is converted and reversed for these types. On "KeyUp"
            // the value was read from the cell, and it goes back as formatted.
            if (kind == QLatin1String("KeyUpEdit") && isFieldType(field, {141, 384, 128, 14, 999})) {
                s = FixTeur_kelet(s, true);
                flex->setText(get_reverse_str(s, vb::Trim(field.type)));
            } else {
                flex->setText(s);
            }
            // Read back from the grid, so that the checks below judge what the cell really holds.
            value = flex->Text();
            bool illegal = false;
            check_type(int16_t(c - 1), value, illegal);
            if (illegal) {
                StopRecoredBuffer();
                flex_hold_refused_value();
                return;
            }
            // The year is questioned only while sw_constr is blank. The answer No keeps the user
            // on the cell, and nothing is sent.
            if (vb::Trim(state.sw_constr).isEmpty() &&
                check_reasonable_year(field.type, field.format, vb::Trim(value)) == kAnswerNo) {
                flex->setFocus();
                focuse_fictive(r, c);
                StopRecoredBuffer();
                flex_hold_refused_value();
                return;
            }
            // A field outside the key qualifies, and a key field only when its key_blank is kNo. A
            // key field with another key_blank may stay empty even if hova marks it mandatory.
            const bool mustHaveKey = field.key == kNo || (field.key == kYes && field.key_blank == kNo);
            if (value.isEmpty() && mode != QLatin1String("IDKUN") && !state.sw_no_bdika && field.hova == kMandatory &&
                mustHaveKey) {
                display_hodaa(QStringLiteral("must_data"), vb::StrReverse(field.teur));
                if (foundation.sw_is_buffer)
                    flex->setFocus();
                return;
            }
            // The value is taken: the cell holds it, and the next key typed
            // on the cell begins a new one.
            flex->FinishEditing(true);
            // The row that already has this key, used below as the place to move the focus to.
            int found = -1;
            QString converted;
            if (!flex_check_duplicate_key(value, found)) {
                // What the cell goes back to when it is left without Enter
                // (after F8, say) is from now the value it reports.
                rows.cell_text_at_entry = flex->TextMatrix(r, c);
                // The conversion works on a copy: the host gets the converted text while value
                // keeps the cell's.
                converted = value;
                convert_to_4gl_data(converted, field);
                send_after_field(int16_t(c), converted);
            } else {
                // A duplicate is not reported: the current record is deleted and the focus goes to
                // column 1 of the row found.
                delete_record(paging.curr_rec, paging.first_row);
                flex_curr_screen_event(QStringLiteral("set_focus"), found, 1, QString());
            }
            // Deleting the duplicate may have shortened the grid, so the position taken at the
            // start is tested again before it is coloured.
            if (r < flex->Rows() && c < flex->Cols())
                set_color_num_neg_zar(r, c, converted);
            return;
        }
        // Only the cell's text is cleared; the host hears of it when Enter reports the cell.
        case kDelete: flex->setText(QString()); return;
        case kHome:
            if (GetActiveControlName() == QLatin1String("txt_mask_zar")) {
                flex->setFocus();
                if (flex->Col() > 1)
                    flex->Select(flex->Row(), 1);
            }
            return;
        // In criteria entry Esc returns to the original screen. Elsewhere it leaves: through
        // Form_Unload when the window has no program name, otherwise through the main window's
        // exit.
        case kEsc: {
            if (criteria) {
                if (VORIREV* main = VORIREV::loaded())
                    main->f_original_screen_Click();
                return;
            }
            const QString entry = vb::Trim(sessionState().curr_knisa);
            if (entry == QLatin1String("914") || entry == QLatin1String("915") || entry == QLatin1String("916") ||
                entry == QLatin1String("917"))
                inputScreenState().sw_local_knisa = true;
            const QString prog = vb::Trim(vb::Fixed(get_prog_name_arr_window(win_num), 20));
            if (prog.isEmpty()) {
                int16_t cancel = 0;
                Form_Unload(cancel);
            } else if (VORIREV* main = VORIREV::loaded()) {
                main->f_exit_Click();
            }
            return;
        }
        // More rows are asked for near the end of those held. With 21 grid rows and 10 to a
        // screen, bottom row 12 leaves 7 below and asks, while row 5 leaves 14 and does not. The
        // 20 records held must also be fewer than max_rows.
        case kPageDown: {
            const int R = flex->Rows();
            const int B = flex->BottomRow();
            if ((R - 2 - B < paging.num_rows_in_screen || B == R - 2) && R - 1 < paging.max_rows &&
                mode == QLatin1String("zar")) {
                flex->setCellPicture(r, kelet_grid::kMarkerColumn, QStringLiteral("no_curr_rec"));
                if (VORIREV* main = VORIREV::loaded())
                    main->f_more_rows_Click();
            }
            return;
        }
        case kF8:
            // F8 gets this far only on a cell that may be edited, since actsOnClosedCell does not
            // list it.
            if (has_iturit(true)) {
                StartRecoredBuffer(true);
                Iturit(QStringLiteral("FIND"));
            }
            return;
        default: return;
        }
    });
}

} // namespace veltra
