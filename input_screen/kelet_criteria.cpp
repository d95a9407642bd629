// Query by example: the screen's grid cut to one criteria row, the window
// modal meanwhile; the checks of each criterion as it is typed and of all
// of them before the query runs; the query itself ("SHOW" "OPEN" with the
// WHERE text, or the plain reply to a criteria entry the host started); the
// way back to the ordinary screen, and the last criteria run or shown
// again.

#include "kelet.h"
#include "kelet_letters.h"

#include "VlpTextBox.h"
#include "grid/flex_grid.h"
#include "kelet_criteria_rules.h"
#include "kelet_fault.h"
#include "kelet_grid_layout.h"
#include "mdl_Maintenance.h"
#include "mdl_flex.h"
#include "mdl_nihul_windows.h"
#include "mdl_screen_event.h"
#include "mdl_system.h"
#include "mdl_system_criteria.h"
#include "session_state.h"
#include "shell_state.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"

namespace veltra {
namespace {

using namespace kelet_letters;
const QString kIllegal = QStringLiteral("illegal_value");
const QString kCheckAll = QStringLiteral("check_all_val_before_make_where_st");

// The checks a criterion gets in a grid cell and in a form field alike.
struct EntryCheck {
    bool legal = true;
    // The leading "=" was taken off.
    bool stripped = false;
    // A date came back in its field's format.
    bool normalised = false;
};

EntryCheck checkCriterion(QString& v, const sade_details& record) {
    EntryCheck result;
    auto refuse = [&] {
        display_hodaa(kIllegal, QString());
        result.legal = false;
    };
    if (v.startsWith(QLatin1Char('=')) && v.size() > 1) {
        if (kelet_criteria::illegalAfterEquals(v[1])) {
            refuse();
            return result;
        }
        // The rest is an ordinary value, and is checked as one: kept with
        // its "=" it would read as "is empty".
        v = v.mid(1);
        result.stripped = true;
    }
    if (kelet_criteria::refusedQuotes(v, kelet_criteria::dialect())) {
        refuse();
        return result;
    }
    if (!vb::Trim(v).isEmpty() && kelet_criteria::checkedType(record.type)) {
        // The check tells the user itself.
        result.legal = check_criteria_values(v, record.type, record.format, record.teur);
        result.normalised = result.legal && kelet_criteria::dateType(record.type);
    }
    return result;
}

} // namespace

// --- Entering criteria mode ------------------------------------------------------

void kelet::criterion(bool show_last) {
    traced("criterion", [&] {
        cancel_locked_cols();
        flex_cancel_frez_cols();
        flex_cancel_frez_rows();
        paging.show_request_state = 1;
        enable_more_rows_4gl(int16_t(vb::False));
        rows.cell_text_at_entry.clear();
        if (state.sw_show == QLatin1String("rahav")) {
            flex_size();
            flex->show();
        }
        unload_elements(QStringLiteral("criterion"), 1);
        state.sw_locked_row = false;
        state.sw_show = QStringLiteral("criteria");
        one_criteria_row(QStringLiteral("criterion"));
        disp_comm_bot_criteria(win_num);
        init_txt_navigation_text();
        tipul_modaly_win(kYes, win_num);
        dell_simun_more_rows(QStringLiteral("criteria"));
        flex->setFocus();
        if (show_last)
            displayLastCriteria();
        tipul_focus(QStringLiteral("1"), QString(), QString(), QString(), QString(), QStringLiteral("1"));
        SessionState& session = sessionState();
        if (session.g_criteria_state == 2) {
            SetFiledDataFromLink();
            session.g_criteria_state = 1;
        }
        send_record(QStringLiteral("CRITERIA"), QString(), QString(), QString(), action_window_header());
        if (state.sw_keep_arrays_sized) {
            rows.arrbind.resizeRows(1);
            rows.arr_records.resizeRows(1);
            state.sw_keep_arrays_sized = false;
        }
    });
}

void kelet::one_criteria_row(const QString& came_from) {
    flex_define_num_rows(1);
    // The date picker comes with the date fields; a screen without it has
    // nothing to hide.
    if (QWidget* picker = findChild<QWidget*>(QStringLiteral("cal_sadot")))
        curr_screen_event(QStringLiteral("visible"), picker, 0, false, came_from);
    set_arr_natun_to_null();
    paging.curr_col_sade = 1;
    paging.prepare_to_first_row();
}

// --- The checks of a criterion ---------------------------------------------------

bool kelet::flex_enter_in_criteria(int col, int row, const QString& value, const QString& came_from) {
    bool illegal = false;
    traced("flex_enter_in_criteria", [&] {
        state.curr_err_key = kIllegal;
        const sade_details& record = arr_sade[kelet_grid::fieldOfColumn(col) - 1];
        QString v = value;
        const EntryCheck check = checkCriterion(v, record);
        illegal = !check.legal;
        if (check.stripped || check.normalised) {
            flex->setTextMatrix(row, col, v);
            // An editor open on the cell shows what the cell now holds.
            const bool editing = isCurrentCell(row, col) && flex->isEditing();
            if (editing || came_from == QLatin1String("KeyUpEdit") ||
                (check.normalised && came_from == QLatin1String("KeyUp")))
                flex->setEditText(v);
        }
        const bool ordinary = vb::Trim(state.sw_constr).isEmpty();
        if (came_from == kCheckAll) {
            if (ordinary) {
                state.curr_err_key.clear();
                if (illegal)
                    mark_refused_cell(row, col);
            } else if (!illegal) {
                state.curr_err_key.clear();
            }
        } else if (!illegal) {
            state.curr_err_key.clear();
            if (ordinary)
                flex_focus_next_fld(QString());
        }
    });
    return illegal;
}

void kelet::mark_refused_cell(int row, int col) {
    focuse_fictive(row, kelet_grid::fieldOfColumn(col));
    DoCellBorder(int32_t(vb::colorNumber(QColor(240, 0, 6))), 2, 3, 2, 2, 1, 1);
    flex_focuse_line(flex, row);
    flex_focuse_col(flex, col);
}

bool kelet::sadot_enter_in_construct_rahav(const QString& value, int16_t n) {
    bool legal = true;
    traced("sadot_enter_in_construct_rahav", [&] {
        state.curr_err_key = kIllegal;
        const sade_details& record = arr_sade[n - 1];
        VlpTextBox* field = n < sadot.size() ? sadot[n] : nullptr;
        QString v = value;
        const EntryCheck check = checkCriterion(v, record);
        legal = check.legal;
        if ((check.stripped || check.normalised) && field)
            field->setText(v);
        if (legal)
            state.curr_err_key.clear();
    });
    return legal;
}

bool kelet::check_all_val_before_make_where_st() {
    bool found = false;
    traced("check_all_val_before_make_where_st", [&] {
        if (state.sw_show != QLatin1String("criteria"))
            return;
        for (int r = kelet_grid::kFirstRecordRow; r < flex->Rows(); ++r) {
            for (int c = 1; c <= flex->Cols() - 2; ++c) {
                const QString value = criteria_cell_text(r, c);
                if (vb::Trim(value).isEmpty())
                    continue;
                bool tooLong = false;
                check_number_before_dot(kelet_grid::fieldOfColumn(c) - 1, value, tooLong);
                if (tooLong || flex_enter_in_criteria(c, r, value, kCheckAll)) {
                    found = true;
                    return;
                }
            }
        }
    });
    return found;
}

QString kelet::criteria_cell_text(int row, int col) const {
    const QString text = flex->TextMatrix(row, col);
    // The cell being typed into counts with what it shows now.
    if (isCurrentCell(row, col) && flex->isEditing() && flex->EditText() != text)
        return flex->EditText();
    return text;
}

// --- The query and the way back ----------------------------------------------------

void kelet::make_where_st() {
    traced("make_where_st", [&] {
        dell_simun_more_rows(kYes);
        if (state.sw_show == QLatin1String("criteria")) {
            QString where = make_sql_st(QString());
            if (where_refused)
                return;
            if (vb::Trim(where).isEmpty())
                where = QStringLiteral(" 1=1 ");
            // A text the record cannot carry whole is not sent, and the
            // criteria stay on the screen to be narrowed.
            if (!data_fits(QStringLiteral("SHOW"), QStringLiteral("OPEN"), where))
                return;
            paging.last_request_kind = QStringLiteral("SHOW");
            paging.last_request_fld = QStringLiteral("1");
            paging.last_request_row.clear();
            back_to_original_screen(QStringLiteral("criteria"), where);
        } else if (state.sw_show != QLatin1String("IDKUN")) {
            paging.last_request_kind = QStringLiteral("FOCUS_FLD");
            paging.last_request_fld = QStringLiteral("1");
            paging.last_request_row = QString::number(flex->Rows() - 1);
            ask_more_rows();
        }
    });
}

void kelet::back_to_original_screen(const QString& kind, const QString& text) {
    traced("back_to_original_screen", [&] {
        original_screen();
        ShellState& shell = shellState();
        if (kind == QLatin1String("criteria") || kind == QLatin1String("IDKUN")) {
            if (!shell.sw_back_to_original_screen) {
                send_show_or_idkun(kind, text);
            } else {
                shell.sw_back_to_original_screen = false;
                send_record(QString(), QString(), QString(), text, QString());
            }
        } else if (kind == QLatin1String("cancel")) {
            if (!shell.sw_back_to_original_screen) {
                flag_force_before_row = true;
                tipul_focus(QStringLiteral("1"), QString(), QString(), QString(), QString(), QStringLiteral("1"));
            } else {
                shell.sw_back_to_original_screen = false;
                send_record(QString(), QString(), QString(), QStringLiteral("ESC"), QString());
            }
        }
        enabled_all_files(true, QStringLiteral("kelet"));
    });
}

void kelet::original_screen() {
    traced("original_screen", [&] {
        back_from_modal_win();
        flex_define_num_rows(1);
        simun_curr_rec(flex->Rows() - 1);
        flex_paint_col_to_regular_color();
        set_arr_natun_to_null();
        back_to_last_style();
        disp_comm_bot_regular();
    });
}

// --- The last criteria --------------------------------------------------------------

void kelet::showLastCriteria() {
    traced("showLastCriteria", [&] {
        if (unsaved_lefted_row())
            return;
        unload_elements(QStringLiteral("criterion"), 1);
        state.sw_locked_row = false;
        one_criteria_row(QStringLiteral("showLastCriteria"));
        init_txt_navigation_text();
        dell_simun_more_rows(QStringLiteral("criteria"));
        tipul_zar(QStringLiteral("showLastCriteria"));
        t_flag_next_show = true;
        show_frm_animation();
        send_record(QStringLiteral("SHOW"), QStringLiteral("OPEN"), QString(), t_LastCriteria,
                    full_header(QStringLiteral("1"), QStringLiteral("SHOW")));
    });
}

void kelet::displayLastCriteria() {
    // Kept rows and columns the grid does not have are left out: criteria
    // entry starts with one row.
    for (int r = kelet_grid::kFirstRecordRow; r < arr_last_criteria.size() && r < flex->Rows(); ++r) {
        const QStringList& kept = arr_last_criteria[r];
        for (int c = 1; c < kept.size() && c < flex->Cols(); ++c)
            if (!vb::Trim(kept[c]).isEmpty())
                flex->setTextMatrix(r, c, vb::Trim(kept[c]));
    }
}

} // namespace veltra
