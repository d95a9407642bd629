// The current row as the host last displayed or accepted it, and what the
// screen does with it: the test that the row being left holds changes not
// yet saved (its first changed field kept for the main window's unsaved-row
// command), the removal of an untouched new row, the way back to the saved
// row, and undo.

#include "kelet.h"
#include "kelet_letters.h"

#include "event_guard.h"
#include "foundation_state.h"
#include "grid/flex_grid.h"
#include "input_screen_state.h"
#include "kelet_fault.h"
#include "kelet_grid_layout.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_opening.h"
#include "mdl_arr_window.h"
#include "mdl_flex.h"
#include "mdl_system.h"
#include "object_factory/object_factory.h"
#include "session_state.h"
#include "vb/vb_values.h"
#include "z2u_word.h"

#include <QPlainTextEdit>

namespace veltra {
namespace {

using namespace kelet_letters;

bool textDocument(const QString& sw_constr) { return vb::RTrim(sw_constr) == QStringLiteral("ט"); }

bool richTextType(const QString& type) {
    const QString t = vb::Trim(type);
    return t == QLatin1String("15") || t == QLatin1String("16");
}

// The commands in progress that leave an untouched new row in place: they
// start a row, confirm or close the window themselves.
bool keepsNewRow(const QString& command) {
    for (const char* name : {"t_new", "f_new", "t_tofes", "f_tofes", "t_kod_peula", "f_kod_peula", "t_ishur",
                             "f_ishur", "t_sgira", "f_sgira", "t_hataka", "f_hataka"})
        if (command == QLatin1String(name))
            return true;
    return false;
}

} // namespace

// --- The saved row -------------------------------------------------------------------------

void kelet::init_arr_last_row() {
    traced("init_arr_last_row", [&] {
        const int r = paging.currentRow();
        if (!state.sw_line_copied) {
            // Elements 0 .. the field count; field i in element i - 1.
            rows.arr_last_row = QList<last_row_cell>(state.num_sadot + 1);
            if (r >= kelet_grid::kFirstRecordRow && r < flex->Rows())
                for (int i = 1; i <= state.num_sadot; ++i) {
                    const int c = kelet_grid::fieldColumn(i);
                    rows.arr_last_row[i - 1] = last_row_cell{flex->TextMatrix(r, c), flex->CellData(r, c).toString()};
                }
        }
        rows.last_row_first_row = paging.first_row;
        rows.last_row_curr_rec = paging.curr_rec;
        rows.sw_last_row_saved = true;
    });
}

void kelet::init_arr_empty() {
    traced("init_arr_empty", [&] {
        const int r = paging.currentRow();
        if (rows.arr_natun.size() < state.num_sadot + 1)
            rows.arr_natun.resize(state.num_sadot + 1);
        for (int i = 1; i <= state.num_sadot; ++i)
            rows.arr_natun[i - 1] = flex->TextMatrix(r, kelet_grid::fieldColumn(i));
    });
}

void kelet::set_arr_last_row_data() {
    traced("set_arr_last_row_data", [&] {
        const int r = paging.currentRow();
        if (check_blank_line(r, QString()))
            return;
        if (rows.arr_last_row_data.size() < state.num_sadot + 1)
            rows.arr_last_row_data.resize(state.num_sadot + 1);
        for (int i = 1; i <= state.num_sadot; ++i)
            rows.arr_last_row_data[i] = flex->TextMatrix(r, kelet_grid::fieldColumn(i));
    });
}

void kelet::back_to_last_row() {
    traced("back_to_last_row", [&] {
        const QString& mode = state.sw_show;
        if (mode == QLatin1String("zar")) {
            paging.first_row = rows.last_row_first_row;
            paging.curr_rec = rows.last_row_curr_rec;
            const int r = paging.currentRow();
            if (r < flex->Rows()) {
                state.sw_flex_busy = true;
                flex->Select(r, flex->Col());
                state.sw_flex_busy = false;
                // The quiet move enters no cell: the text the cell left next
                // is put back to must be this row's, not that of the row
                // the user was refused (it would overwrite this one).
                rows.cell_text_at_entry = flex->TextMatrix(r, flex->Col());
            }
        } else if (mode == QLatin1String("rahav")) {
            paging.curr_rec = rows.last_row_curr_rec;
            paging.first_row = 1;
            if (!textDocument(state.sw_constr))
                disp_tochen_line_rahav();
        }
    });
}

// --- Leaving a row -------------------------------------------------------------------------

bool kelet::check_unsaved_lefted_row(bool sw_just_return_val) {
    bool result = false;
    traced("check_unsaved_lefted_row", [&] {
        const QString& mode = state.sw_show;
        const QString kind = vb::RTrim(state.sw_constr);
        // A blank program name, whatever its width, names no program.
        const bool gridTest = vb::Trim(get_prog_name_arr_window(win_num)).isEmpty() &&
                              mode != QLatin1String("IDKUN") && mode != QLatin1String("criteria") &&
                              !textDocument(kind) && kind != QLatin1String("CONSTR_Z") &&
                              kind != QLatin1String("CONSTR_R");
        if (!gridTest) {
            if (textDocument(kind)) {
                const QString text = richTextType(arr_sade[0].type) ? (txt_sade_txt ? txt_sade_txt->TextRtf() : QString())
                                                                    : txt_sade_txt_old->toPlainText();
                if (text != rows.arr_last_row.value(1).value) {
                    foundationState().sw_keep_hodaa = true;
                    display_hodaa(QStringLiteral("record_not_saved"));
                    result = true;
                }
            }
            return;
        }

        const int r = rows.last_row_first_row + rows.last_row_curr_rec;
        if (r < kelet_grid::kFirstRecordRow || r >= flex->Rows())
            return;
        bool changed = false;
        for (int i = 1; i <= state.num_sadot; ++i) {
            const int c = kelet_grid::fieldColumn(i);
            const QString s = flex->TextMatrix(r, c);
            const QString saved = rows.arr_last_row.value(i - 1).value;
            if (!flex->ColHidden(c) && arr_sade[i - 1].hova != QStringLiteral("ה") && s != saved) {
                // The row is reported whether or not its details can be kept:
                // the guard must not depend on the helper object.
                std::unique_ptr<QObject>& kept = inputScreenState().g_obj_unsaved_row;
                kept.reset(ObjectFactory::create(QStringLiteral("DraftLineKeeper.details")));
                if (kept) {
                    kept->setProperty("sade", arr_sade[i - 1].name);
                    kept->setProperty("prev_val", saved);
                    kept->setProperty("new_val", s);
                } else {
                    tipul_vb_err(vb::CannotCreateObject, vb::errorDescription(vb::CannotCreateObject),
                                 QStringLiteral("check_unsaved_lefted_row"), false);
                }
                display_hodaa(QStringLiteral("record_not_saved"));
                result = true;
                break;
            }
            if (s != rows.arr_natun.value(i - 1))
                changed = true;
        }
        if (result || sw_just_return_val)
            return;

        // A new row the user left without typing goes quietly, where the
        // window may add, insert and delete records.
        const bool allSwitches = vb::Trim(get_sw_new_rec(win_num)) == kYes &&
                                 vb::Trim(get_sw_insert_rec(win_num)) == kYes &&
                                 vb::Trim(get_del_rec(win_num)) == kYes;
        if (!keepsNewRow(sessionState().g_curr_menu_cmd) && state.sw_new_row && !changed && allSwitches) {
            rows.arr_last_row_ipus();
            delete_record(rows.last_row_curr_rec, rows.last_row_first_row);
            if (mode == QLatin1String("rahav"))
                disp_tochen_line_rahav();
        }
    });
    return result;
}

bool kelet::unsaved_lefted_row() {
    bool held = false;
    traced("unsaved_lefted_row", [&] {
        if (!check_unsaved_lefted_row(false))
            return;
        back_to_last_row();
        if (paging.curr_col_sade == state.num_sadot)
            paging.curr_col_sade = int16_t(paging.curr_col_sade - 1);
        tipul_focus(QString(), QString::number(paging.curr_col_sade), QString(), QString(), QString(),
                    QString::number(paging.currentRow()));
        held = true;
    });
    return held;
}

// --- Undo ------------------------------------------------------------------------------------

void kelet::undo_row() {
    traced("undo_row", [&] {
        if (textDocument(state.sw_constr)) {
            const QString text = rows.arr_last_row.value(1).value;
            if (richTextType(arr_sade[0].type)) {
                if (txt_sade_txt)
                    txt_sade_txt->setTextRtf(text);
            } else {
                txt_sade_txt_old->setPlainText(text);
            }
            return;
        }
        state.curr_err_key.clear();
        const int r = paging.currentRow();
        for (int i = 1; i <= state.num_sadot; ++i) {
            const int c = kelet_grid::fieldColumn(i);
            const last_row_cell saved = rows.arr_last_row.value(i - 1);
            if (state.sw_locked_row && flex->TextMatrix(r, c) != saved.value)
                state.sw_locked_row = false;
            flex->setTextMatrix(r, c, saved.value);
            flex->setCellData(r, c, saved.data);
            set_color_num_neg_zar(r, c, saved.value);
        }
        flex_save_key_at_zero_col(flex, r);
        if (state.sw_show == QLatin1String("zar"))
            rows.cell_text_at_entry = flex->Text();
        else if (state.sw_show == QLatin1String("rahav"))
            disp_tochen_line_rahav();
        del_hodaa();
        // Held before the record goes, so that the host's CONTINUE finds it.
        update_globals_for_continue(QStringLiteral("UNDO_ROW"), QString(), QString(), QString(), QString(),
                                    state.win_name);
        send_op(QStringLiteral("UNDO_ROW"));
    });
}

} // namespace veltra
