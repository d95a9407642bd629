// Everything the screen tells the host: the header that names the screen,
// the row and the display mode, and the senders of the row entry, the field
// exit, the data and update-mode requests, the function keys, the
// action-code window and the window's confirmation. Every record leaves
// through send_record, the one way to the session's send_data.

#include "kelet.h"
#include "kelet_letters.h"

#include "VlpTextBox.h"

#include "CaptionModule.h"
#include "VORIREV.h"
#include "frm_tikshoret.h"
#include "grid/flex_grid.h"
#include "input_screen_state.h"
#include "kelet_fault.h"
#include "kelet_modes.h"
#include "kelet_grid_layout.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_opening.h"
#include "mdl_Maintenance_values.h"
#include "mdl_arr_window.h"
#include "mdl_system.h"
#include "session_state.h"
#include "shell_state.h"
#include "station_settings.h"
#include "vb/vb_values.h"
#include "wire/host_record.h"

#include "field_types.h"

#include <QLineEdit>
#include <QScopeGuard>

namespace veltra {
namespace {

using namespace kelet_letters;
// Means "no key given" to get_details_to_send in the form modes; a key of any other content is
// kept there.
const QString kEightBlanks = QString(8, QLatin1Char(' '));


// The host's name of the active input screen, or this screen's own when
// another kind of window is active.
QString activeScreenCaption(const kelet& self) {
    // Falls through to the screen's own name both when no main window is loaded and when its
    // active form is not a kelet.
    if (VORIREV* main = VORIREV::loaded())
        if (auto* active = qobject_cast<kelet*>(main->ActiveForm()))
            return active->WindowCaptionFrom4gl;
    return self.WindowCaptionFrom4gl;
}

} // namespace

// --- The header ------------------------------------------------------------------

void kelet::get_curr_prog_and_win_name(QString& win_name, QString& prog_name) {
    win_name = get_active_win_name();
    prog_name = get_active_win_prog_name();
}

// Padded or cut to 20 characters, because the header's parts are found by place and not by a
// separator.
QString kelet::get_active_win_name() { return vb::Fixed(state.win_name, 20); }

QString kelet::get_active_win_prog_name() { return vb::Fixed(state.prog_name, 20); }

// key is both input and output: the form modes replace it only when it is eight blanks, the grid
// modes replace it whatever it was. mode is output only, the display mode in 10 characters.
void kelet::get_details_to_send(QString& key, QString& mode) const {
    const QString& show = state.sw_show;
    mode = vb::Fixed(show, 10);
    const int keyColumn = kelet_grid::rowKeyColumn(state.num_sadot);
    // The key cell of a grid row; blank when the grid has no such cell.
    auto keyCell = [&](int row) {
        // Row and column are checked first, so a grid without a key column yields an empty cell
        // and the fallbacks below apply.
        return row >= 0 && row < flex->Rows() && keyColumn < flex->Cols() ? flex->TextMatrix(row, keyColumn) : QString();
    };
    if (flex->Cols() < 2) {
        key = QStringLiteral("1");
    } else if (formMode(show)) {
        // A caller's own key, such as the "1" of send_op, passes through unchanged.
        if (key == kEightBlanks) {
            const QString cell = keyCell(paging.currentRow());
            if (!vb::Trim(cell).isEmpty())
                key = cell;
            else if (flex->Rows() == 2)
                key = QString::number(paging.num_row_key + 1);
        }
    } else if (gridMode(show)) {
        const QString cell = keyCell(flex->Row());
        // For an empty key cell the next number is used: num_row_key 4 gives "5".
        key = !vb::Trim(cell).isEmpty() ? cell : QString::number(paging.num_row_key + 1);
    }
    // Whichever branch ran, the key leaves 8 characters wide.
    key = vb::Fixed(key, 8);
}

// Builds 58 characters: window 20, program 20, key 8, mode 10. An unpadded key or mode may be
// passed, as both are brought to width here.
QString kelet::full_header(const QString& key, const QString& mode) {
    QString win_name, prog_name;
    get_curr_prog_and_win_name(win_name, prog_name);
    return win_name + prog_name + vb::Fixed(key, 8) + vb::Fixed(mode, 10);
}

// The empty mode becomes ten blanks, so the header keeps its full length.
QString kelet::keyed_header(const QString& key) { return full_header(key, QString()); }

// --- The one way out --------------------------------------------------------------

bool kelet::data_fits(const QString& op, const QString& obj, QStringView data) {
    // Data of exactly the field's width still passes; one character more is refused whole.
    if (data.size() <= wire::kData.width)
        return true;
    // A cut value would reach the host as if the user had typed it.
    const QString about = vb::Trim(op) + QLatin1Char(' ') + vb::Trim(obj);
    // The message names the operation and the field, and the log line adds the two lengths;
    // neither repeats the value.
    tipul_hodaa(kNo, GetMessage(QStringLiteral("data_too_long"), QStringLiteral("הערך ארוך מדי לשליחה ולא נשלח: $1"), about),
                kNo);
    write_err_doc_line(QStringLiteral("data_too_long"), QStringLiteral("%1: %2 characters, at most %3; nothing sent")
                                                            .arg(about)
                                                            .arg(data.size())
                                                            .arg(wire::kData.width));
    return false;
}

// Returns false only when the data is too long, and then nothing has been sent. A caller that
// sends a sequence has to look at the result, as send_before_row does after each ACCEPT. A missing
// session is an error, not a false.
bool kelet::send_record(const QString& op, const QString& obj, const QString& obj_num, const QString& data,
                        const QString& header) {
    frm_tikshoret* session = frm_tikshoret::loaded();
    if (!session)
        throw vb::VbError(vb::ObjectNotSet);
    if (!data_fits(op, obj, data))
        return false;
    // The value of a masked field reaches the host and no log.
    const int16_t n = get_idx_sade(obj);
    // The mark needs a field name, some data, and a field of type 503 in this screen's table; a
    // record without data is sent unmarked.
    const bool masked = !vb::Trim(obj).isEmpty() && !data.isEmpty() && arr_sade.contains(n - 1) &&
                        isFieldType(arr_sade[n - 1], {503});
    SessionState& s = sessionState();
    s.sw_masked_record = masked;
    // The guard lowers the mark on every way out, also when send_data throws, so the next record
    // is not treated as masked.
    const auto restore = qScopeGuard([&s] { s.sw_masked_record = false; });
    session->send_data(op, obj, obj_num, data, header, false);
    return true;
}

// Forty characters, the action window's code and twenty blanks, with no key or mode after them.
QString kelet::action_window_header() {
    return vb::Fixed(shellState().g_kod_peula_win, 20) + QString(20, QLatin1Char(' '));
}

// --- The senders --------------------------------------------------------------------

void kelet::send_op(const QString& op) { send_op(op, QString()); }

void kelet::send_op(const QString& op, const QString& obj) {
    reported("send_op", [&] {
        // Because "1" is not blank, the form modes send key "1" and not the current row's; the
        // grid modes still put in the row's own.
        QString key = QStringLiteral("1"), mode;
        get_details_to_send(key, mode);
        send_record(op, obj, QString(), QString(), full_header(key, mode));
    });
}

// Opens the row with BEFORE_ROW, then for a filled row sends an ACCEPT for each checked field and
// closes with END_ACCEPT. A blank row, and "IDKUN", send BEFORE_ROW alone.
void kelet::send_before_row(int16_t& field, bool blank) {
    reported("send_before_row", [&] {
        InputScreenState& screens = inputScreenState();
        set_arr_last_row_data();
        QString key = kEightBlanks, mode;
        get_details_to_send(key, mode);
        if (blank) {
            // Replaces the padded display mode, so the later tests and the header all see "EMPTY".
            // sw_new_row is also what locked_sadot_key goes by.
            mode = QStringLiteral("EMPTY");
            state.sw_new_row = true;
        } else {
            state.sw_new_row = false;
            set_arr_last_row_data();
        }
        const sade_details& entered = arr_sade[field - 1];
        // The copy flag is used up by the first row that is not blank; a blank row leaves it
        // raised. The record carries the number of the copied row as data and "COPY" as its mode.
        if (screens.sw_copy_line && vb::RTrim(mode) != QLatin1String("EMPTY")) {
            screens.sw_copy_line = false;
            send_record(QStringLiteral("BEFORE_ROW"), entered.name, QString::number(field),
                        QString::number(screens.g_copy_line_row), full_header(key, QStringLiteral("COPY")));
        } else {
            sessionState().sw_before_row_sent = true;
            send_record(QStringLiteral("BEFORE_ROW"), entered.name, QString::number(field), QString(),
                        full_header(key, mode));
        }
        if (vb::RTrim(mode) == QLatin1String("EMPTY") || state.sw_show == QLatin1String("IDKUN"))
            return;

        const int row = paging.currentRow();
        for (int16_t i = 1; i <= state.num_sadot; ++i) {
            const sade_details& record = arr_sade[i - 1];
            // Fields the host does not check are left out, just as send_after_field sends no AFTER
            // for them.
            if (record.bdika == kNo)
                continue;
            // A copy is passed, so calc_col cannot disturb the loop counter.
            int16_t n = i;
            const int col = calc_col(n);
            // A cell outside the grid gives an empty value, and its ACCEPT still goes out.
            QString value = row < flex->Rows() && col < flex->Cols() ? flex->TextMatrix(row, col) : QString();
            tipul_FixTeur(QStringLiteral("send_before_row"), record.name, value, record.type, i - 1);
            subtraction_achuz(value, record.type);
            convert_to_4gl_data(value, record);
            // The reversal comes last, on the converted text: "abc" leaves as "cba".
            if (record.type == QLatin1String("555"))
                value = vb::StrReverse(value);
            // A refused value ends the sequence: the host must not take the
            // row as whole without it.
            if (!send_record(QStringLiteral("ACCEPT"), record.name, QString::number(i), value,
                             full_header(key, mode)))
                return;
        }
        // END_ACCEPT names the field being entered, or once field 1 when sw_new_rec_first_fld is
        // up: entry at field 4 then ends with 1. A refused value returns earlier and leaves that
        // flag raised.
        int16_t last = field;
        if (state.sw_new_rec_first_fld) {
            state.sw_new_rec_first_fld = false;
            last = 1;
        }
        send_record(QStringLiteral("END_ACCEPT"), arr_sade[last - 1].name, QString::number(last), QString(),
                    full_header(key, mode));
    });
}

// Reports the exit from a field as AFTER with its value. The cell or form field is brought up to
// date on the way, before the value takes the form meant for the host.
void kelet::send_after_field(int16_t field, const QString& value) {
    reported("send_after_field", [&] {
        const sade_details& record = arr_sade[field - 1];
        const QString& show = state.sw_show;
        if (record.bdika == kNo) {
            // The host does not check this field: the focus only moves on.
            if (formMode(show))
                tipul_focus(QStringLiteral("NEXT_FLD"), QString::number(field), QString(), QString(), QString(),
                            QString());
            else if (gridMode(show))
                flex_focus_next_fld(QString());
            return;
        }
        QString key = kEightBlanks, mode;
        get_details_to_send(key, mode);
        QString text = value;
        tipul_FixTeur(QStringLiteral("send_after_field"), record.name, text, record.type, field - 1);
        if (formMode(show))
            sadot_init_gotfocus(paging.curr_col_sade, false);
        if (show == QLatin1String("zar")) {
            flex_edit_sadot(text, flex->Row(), flex->Col());
        } else if (show == QLatin1String("rahav")) {
            // The form is edited from the control's own text, not from the value passed in; a
            // missing control counts as empty text.
            const VlpTextBox* control = field < sadot.size() ? sadot[field] : nullptr;
            edit_sadot(control ? control->Text() : QString(), field);
        }
        // Done after the screen was served, so the reversed text of type 555 goes into the record
        // and not into the grid.
        subtraction_achuz(text, record.type);
        if (record.type == QLatin1String("555"))
            text = vb::StrReverse(text);
        send_record(QStringLiteral("AFTER"), record.name, QString::number(field), text, full_header(key, mode));
    });
}

// "IDKUN" and "criteria" each send one request, while "MAKE_SHOW" only raises the flag for the
// next show and sends nothing.
void kelet::send_show_or_idkun(const QString& kind, const QString& where) {
    reported("send_show_or_idkun", [&] {
        QString key = kEightBlanks, mode;
        get_details_to_send(key, mode);
        // The setting is read through Val and then rounded to a whole number, so text that is no
        // number gives 0.
        if (kind == QLatin1String("criteria"))
            state.sw_auto_size_after_show =
                vb::CInt(vb::Val(stationSettings().g_optimal_column_width_when_back_from_display));
        // Set for each kind, so an "IDKUN" request is noted as "SHOW" too.
        paging.last_request_kind = QStringLiteral("SHOW");
        if (kind == QLatin1String("IDKUN")) {
            // The action is stored before its record leaves, so it is in place whenever the answer
            // arrives.
            update_globals_for_continue(QStringLiteral("IDKUN"), QString(), QString(), QString(), QString(),
                                        activeScreenCaption(*this));
            send_record(QStringLiteral("IDKUN"), QString(), QString(), state.where_idkun, keyed_header(key));
        } else if (kind == QLatin1String("criteria")) {
            t_flag_next_show = true;
            show_frm_animation();
            // Keeps the condition of this request before it is sent.
            t_LastCriteria = where;
            send_record(QStringLiteral("SHOW"), QStringLiteral("OPEN"), QString(), where,
                        full_header(key, QStringLiteral("SHOW")));
        } else if (kind == QLatin1String("MAKE_SHOW")) {
            t_flag_next_show = true;
        }
    });
}

void kelet::send_action(int16_t key_code) {
    reported("send_action", [&] {
        QString key = kEightBlanks, mode;
        get_details_to_send(key, mode);
        const int16_t field = int16_t(get_idx_arr_sade().toInt());
        // Only codes 83 and 81 have an operation; any other leaves op empty, and the method
        // returns before arr_sade is read.
        const QString op = key_code == 83   ? QStringLiteral("ACTION")
                           : key_code == 81 ? QStringLiteral("QUERY")
                                            : QString();
        if (op.isEmpty())
            return;
        send_record(op, arr_sade[field - 1].name, QString::number(field), QString(), full_header(key, mode));
    });
}

void kelet::open_win_kod_peula() {
    reported("open_win_kod_peula", [&] {
        // With the focus outside the form's fields the record goes out with an empty name and
        // number "0".
        QString obj;
        QString obj_num = QStringLiteral("0");
        if (GetActiveControlName() == QLatin1String("sadot")) {
            // The control's Index counts from 1 and the table from 0: Index 3 is arr_sade[2].
            const int index = ActiveControl()->property("Index").toInt();
            obj = arr_sade[index - 1].name;
            obj_num = QString::number(index);
        }
        send_record(QStringLiteral("KOD_PEULA"), obj, obj_num, QString(), action_window_header());
    });
}

void kelet::send_ishur_win() {
    reported("send_ishur_win", [&] {
        // The saved row is renewed first, so the state being confirmed becomes the reference for
        // later comparisons.
        init_arr_last_row();
        send_op(QStringLiteral("ISHUR_WIN"), QString());
    });
}

// Ends the last row and, if the window wants it, confirms the window. The confirmation either goes
// out at once or is held while sof_shura ends the row.
void kelet::tipul_end() {
    reported("tipul_end", [&] {
        state.sw_end_row_pending = false;
        const QString confirm = get_sw_ishur_win(win_num);
        set_arr_last_row_data();
        if (confirm == kYes) {
            // An untouched blank row has nothing to update, so ISHUR_WIN goes straight out. With
            // max_rows 1 even a blank row takes the full row end and its mandatory test.
            if (check_blank_line(paging.currentRow(), QString()) && paging.max_rows >= 2) {
                send_op(QStringLiteral("ISHUR_WIN"));
                return;
            }
            init_arr_last_row();
            // Must come before sof_shura, which looks for this held operation and clears it when a
            // mandatory field is missing.
            update_globals_for_continue(QStringLiteral("ISHUR_WIN"), QString(), QString(), QString(), QString(),
                                        activeScreenCaption(*this));
        }
        sof_shura(QString());
    });
}

void kelet::send_more_rows_request(bool more_rows_command, const QString& rows_wanted) {
    reported("send_more_rows_request", [&] {
        // The count is the host's only for the more-rows command; otherwise
        // the host reads ten characters of code 0 as "the page it had".
        const QString rows = more_rows_command ? vb::Fixed(rows_wanted, 10) : QString(10, QChar(0));
        // Four parts of 10 characters, 40 in all, each number padded with blanks: curr_rec 12 is
        // "12" and eight blanks.
        const QString data = rows + vb::Fixed(QString::number(paging.curr_rec), 10) +
                             vb::Fixed(QString::number(paging.first_row), 10) +
                             vb::Fixed(QString::number(paging.curr_col_sade), 10);
        // The key here is the count of records and not a row's key, so with 30 records the header
        // carries "30".
        send_record(QStringLiteral("SHOW"), QStringLiteral("NEXT"), QString(), data,
                    keyed_header(QString::number(count_records())));
    });
}

} // namespace veltra
