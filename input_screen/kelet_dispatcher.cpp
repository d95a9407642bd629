// The screen's one entry point for the host's screen commands: each
// operation goes to the handler that owns it, some get a one-field answer,
// and the session learns whether the screen knew the operation. The three
// handlers that live with the dispatcher are here too: the next row, the
// criteria's WHERE text and how many rows the screen wants.

#include "kelet.h"
#include "kelet_letters.h"

#include "VlpTextBox.h"

#include "foundation_state.h"
#include "host_value.h"
#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "kelet_grid_layout.h"
#include "mdl_Maintenance_opening.h"
#include "mdl_arr_window.h"
#include "mdl_screen_event.h"
#include "mdl_sheilta.h"
#include "session_state.h"
#include "shell_state.h"
#include "vb/vb_values.h"

namespace veltra {
namespace {

using namespace kelet_letters;
// The colour prefix of "DISP_LOOP" and "DISP_COLOR" data.
constexpr int kColourPrefix = 18;

// The record that closes a display sequence names no field.
bool endOfDisplay(const QString& obj) { return vb::Trim(obj) == QLatin1String("EOF"); }

void clearHeldAction() {
    update_globals_for_continue(QString(), QString(), QString(), QString(), QString(), QString());
}

// A held window confirmation gives way to the host's own next step.
void clearHeldConfirmation() {
    if (sessionState().g_continue_op == QLatin1String("ISHUR_WIN"))
        clearHeldAction();
}

} // namespace

bool kelet::nihul_masach(QString& OP, QString& OBJ, QString& OBJ_NUM, QString& DATA) {
    bool result = false;
    // A row stream's held drawing goes on before any other command.
    if (rows.drawing_held && OP != QLatin1String("SHOW"))
        resume_drawing_after_rows();
    // Every value the handlers take from the record is checked first: a
    // record that fails is refused whole.
    guarded(QStringLiteral("nihul_masach"), host_value::refusing(
        OP, OBJ, OBJ_NUM, [&, data = DATA] { return loggedData(OP, OBJ, OBJ_NUM, data); }, result, [&] {
        const QString ok = QStringLiteral("OK");
        QString reply;
        bool known = true;
        if (OP == QLatin1String("SHOW")) {
            if (OBJ.isEmpty()) {
                // A value: its field, or one past the fields for the row's
                // key, and the display prefix kept for the end of the block.
                host_value::fieldNumber(OBJ_NUM, showFieldLimit());
                host_value::checkDisplayColours(QStringView(DATA).left(kColourPrefix));
            } else if (OBJ == QLatin1String("EOB") &&
                       (state.sw_show == QLatin1String("rahav") || state.sw_show == QLatin1String("IDKUN"))) {
                // The block's end places the form on its record, row and
                // field: three numbers of ten columns.
                host_value::wholeNumber(vb::Mid(DATA, 1, 10), -32768, 32767, "block offset");
                host_value::wholeNumber(vb::Mid(DATA, 11, 10), -32768, 32767, "block position");
                host_value::wholeNumber(vb::Mid(DATA, 21, 10), -32768, 32767, "block field");
            }
            sessionState().curr_mode = OP;
            show_big_arrival(OP, OBJ, OBJ_NUM, DATA);
        } else if (OP == QLatin1String("LOCKED")) {
            tipul_locked_row(OBJ);
            reply = ok;
        } else if (OP == QLatin1String("FOCUS_LINE")) {
            if (OBJ != QLatin1String("EOF"))
                host_value::wholeNumber(OBJ, 0, 32767, "row");
            reply = QString::number(focus_line(OBJ));
        } else if (OP == QLatin1String("DELETE") || OP == QLatin1String("INSERT")) {
            if (OP == QLatin1String("DELETE"))
                delete_record(paging.curr_rec, paging.first_row);
            else
                insert_record();
            update_globals_for_continue(OP, QString(), QString(), QString(), QString(), WindowCaptionFrom4gl);
            reply = ok;
        } else if (OP == QLatin1String("UPDATE")) {
            if (OBJ == kYes) {
                init_arr_last_row();
                if (!check_blank_line(paging.currentRow(), QString()))
                    state.sw_new_row = false;
            } else if (OBJ == kNo) {
                clearHeldConfirmation();
            } else if (OBJ == QLatin1String("IDKUN_FLD")) {
                update_fast_find(OBJ_NUM, DATA);
            }
            reply = ok;
        } else if (OP == QLatin1String("NEXT_ROW")) {
            const int last = flex->Rows() - 1;
            if (flex->Row() < last || (flex->Row() == last && get_sw_new_rec(win_num) == kYes))
                next_row();
            reply = ok;
        } else if (OP == QLatin1String("DRAW_FRM")) {
            const QString caption = vb::Trim(vb::Mid(DATA, 7));
            if (!caption.isEmpty())
                setWindowTitle(general().FixTeur(caption));
            tipul_draw_frm();
            reply = ok;
        } else if (OP == QLatin1String("CLEAR_WIN")) {
            paging.last_request_row.clear();
            if (vb::Trim(OBJ) == vb::Trim(state.win_name))
                tipul_clean_win();
            reply = ok;
        } else if (OP == QLatin1String("MAKE_FLD")) {
            tipul_sade(OP, OBJ, DATA);
        } else if (OP == QLatin1String("IDKUN_FLD")) {
            tipul_idkun_fld(OBJ, OBJ_NUM, DATA);
        } else if ((OP == QLatin1String("DISP_FLD") || OP == QLatin1String("DISP_LOOP") ||
                    OP == QLatin1String("DISP_COLOR")) &&
                   !endOfDisplay(OBJ) && host_value::fieldOutsideTable(OBJ_NUM, int(arr_sade.count()))) {
            // A field the screen does not have: the record does nothing and
            // is no fault (its acknowledgement went out on arrival).
            if (OP != QLatin1String("DISP_LOOP"))
                reply = ok;
        } else if (OP == QLatin1String("DISP_FLD")) {
            // The whole data: a single field's value carries no prefix.
            if (!endOfDisplay(OBJ))
                host_value::fieldNumber(OBJ_NUM, arr_sade.count());
            tipul_disp_fld(OBJ, DATA, OBJ_NUM);
            reply = ok;
        } else if (OP == QLatin1String("DISP_LOOP") || OP == QLatin1String("DISP_COLOR")) {
            const QString prefix = vb::Mid(DATA, 1, kColourPrefix);
            const bool colours = !endOfDisplay(OBJ);
            int16_t field = 0;
            if (colours) {
                field = host_value::fieldNumber(OBJ_NUM, arr_sade.count());
                host_value::checkDisplayColours(prefix);
            }
            DATA = vb::Mid(DATA, kColourPrefix + 1);
            tipul_disp_fld(OBJ, DATA, OBJ_NUM);
            if (colours)
                tipul_disp_color(OBJ, field, prefix, paging.currentRow(), true);
            if (OP == QLatin1String("DISP_COLOR"))
                reply = ok;
        } else if (OP == QLatin1String("DISP_TXT")) {
            // Only a text-document screen has the text to show it in.
            if (vb::RTrim(state.sw_constr) == QStringLiteral("ט"))
                txt_sade_txt_disp_txt(OBJ, DATA);
        } else if (OP == QLatin1String("MAKE_SHOW")) {
            tipul_make_show(OP);
            reply = t_num_rec_to_show;
        } else if (OP == QLatin1String("MAKE_SQL")) {
            clearHeldConfirmation();
            QString where;
            tipul_make_sql(OP, where);
            send_record(QString(), QString(), QString(), where, QString());
        } else if (OP == QLatin1String("MAKE_SQL_1")) {
            clearHeldConfirmation();
            shellState().sw_back_to_original_screen = true;
            criterion(false);
        } else if (OP == QLatin1String("NOT_BDIKA")) {
            state.sw_no_bdika = true;
            reply = ok;
        } else {
            known = false;
        }
        // The session has acknowledged these records on arrival: an "OK"
        // answer only reaches the message log.
        if (!reply.isEmpty())
            send_record(reply, QString(), QString(), QString(), QString());
        result = known;
    }), false);
    return result;
}

void kelet::update_fast_find(const QString& obj_num, const QString& data) {
    if (!vb::IsNumeric(obj_num) || vb::Val(obj_num) <= 0)
        return;
    const int16_t field = vb::CInt(vb::Val(obj_num));
    sade_details& record = arr_sade[field - 1];
    record.fast_find_sql = vb::Trim(data);
    flex->setCellPicture(kelet_grid::kCaptionRow, kelet_grid::fieldColumn(field), find_picture_of(record));
}

void kelet::next_row() {
    reported("next_row", [&] {
        const int held = count_records();
        const QString& show = state.sw_show;
        if (state.sw_keep_arrays_sized) {
            const int fields = state.num_sadot + 1;
            for (grid::FieldRowTable* table : {&rows.arrbind, &rows.arr_records}) {
                if (table->fields() == fields)
                    table->resizeRows(flex->Rows());
                else
                    table->reset(fields, flex->Rows());
            }
        }
        const bool grid = show == QLatin1String("zar") || show == QLatin1String("criteria");
        const bool form = show == QLatin1String("rahav");
        bool allowed = false;
        if (grid)
            allowed = show == QLatin1String("criteria") || paging.currentRow() < paging.max_rows;
        else if (form)
            allowed = paging.curr_rec < held && paging.curr_rec + 1 < paging.max_rows;
        if (!allowed)
            return;

        if (paging.currentRow() == flex->Rows() - 1 && flex->Row() < paging.max_rows)
            flex_define_num_rows(flex->Rows());
        if (more_rows_mark)
            refresh_more_rows_pic();
        if (form)
            ++paging.curr_rec;
        paging.curr_col_sade = 1;
        int target = 1;
        if (grid)
            target = flex->Row() + 1;
        else
            disp_tochen_line_rahav();
        // The focus moves there when the host hands control back.
        update_globals_for_continue(QStringLiteral("FOCUS_FLD"), QStringLiteral("1"), QString(), QString(),
                                    QString::number(target), WindowCaptionFrom4gl);
    });
}

void kelet::tipul_make_sql(const QString& op, QString& where) {
    reported("tipul_make_sql", [&] {
        where = make_sql_st(op);
        if (vb::Trim(where).isEmpty())
            where = QStringLiteral(" 1=1 ");
        // A criterion refused, or a text the reply cannot carry whole: the
        // host hears what a cancelled entry tells it, never a wider query.
        if (where_refused || !data_fits(QString(), QString(), where))
            where = QStringLiteral("ESC");
    });
}

void kelet::tipul_make_show(const QString& op) {
    reported("tipul_make_show", [&] {
        if (paging.show_request_state == 2) {
            // A second request with no data between: the screen's own count,
            // and no more rows to ask for.
            enable_more_rows_4gl(0);
            t_num_rec_to_show = QString::number(paging.num_rows_in_screen);
        }
        paging.show_request_state = 2;
        if (t_num_rec_to_show.isEmpty())
            t_num_rec_to_show = QString::number(paging.num_rows_in_screen);
        const QString mode = vb::Trim(shellState().g_win_mode);
        if (is_sheilta(WindowCaptionFrom4gl) && (mode == QLatin1String("1") || mode == QLatin1String("2")))
            t_num_rec_to_show = QStringLiteral("99999999");
        send_show_or_idkun(op, QStringLiteral("1 = 1"));
    });
}

} // namespace veltra
