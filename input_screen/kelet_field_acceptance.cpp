// Enter on a form field: the value passes the local checks in order (the
// places before a decimal point, its display form, its type, an unlikely
// year, a criterion of a query-by-example form, a mandatory value, a key
// another record holds), goes into the record, and reaches the host as
// AFTER in the host's form. A refused value leaves the field with the
// focus and its message on the message line.

#include "kelet.h"
#include "kelet_letters.h"

#include "VlpTextBox.h"

#include "BufferModule.h"
#include "field_types.h"
#include "foundation_state.h"
#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "kelet_widget_colours.h"
#include "mdl_Maintenance.h"
#include "mdl_system.h"
#include "mdl_system_services.h"
#include "RowPickerWs.h"
#include "vb/vb_values.h"

#include <QLineEdit>

namespace veltra {
namespace {

using namespace kelet_letters;
constexpr int16_t kAnswerNo = 7;

} // namespace

bool kelet::field_masked(int16_t Index) const {
    if (Index < 1 || Index >= sadot.size() || !sadot[Index])
        return false;
    const VlpTextBox* control = sadot[Index];
    return (arr_sade.contains(Index - 1) && isFieldType(arr_sade[Index - 1], {503})) ||
           control->PasswordChar() == QLatin1String("*") || control->txt->echoMode() != QLineEdit::Normal;
}

bool kelet::column_masked(int Col) const {
    return Col >= 1 && arr_sade.contains(Col - 1) && isFieldType(arr_sade[Col - 1], {503});
}

QString kelet::shown_cell_text(int Row, int Col) const {
    return column_masked(Col) ? QString() : flex->TextMatrix(Row, Col);
}

void kelet::refuse_field(int16_t Index) {
    if (!foundationState().sw_is_buffer)
        return;
    // Nothing went to the host: no answer will end the recording the Enter
    // started, and what the user types now belongs to the field alone.
    StopRecoredBuffer();
    kelet_widgets::element(sadot, Index)->setFocus();
}

void kelet::accept_field(int16_t Index) {
    reported("accept_field", [&] {
        ListWs->hide();
        StartRecoredBuffer(true);
        VlpTextBox* control = kelet_widgets::element(sadot, Index);
        QString text = control->Text();
        const int fi = get_idx_arr_sade().toInt() - 1;
        const sade_details record = arr_sade[fi];

        bool refused = false;
        check_number_before_dot(fi, text, refused);
        if (refused) {
            refuse_field(Index);
            return;
        }

        const bool construct = vb::Trim(state.sw_constr) == QLatin1String("CONSTR_R");
        if (!construct) {
            tipul_format(record.type, record.format, text, QStringLiteral("sadot_KeyDown"));
            control->setText(text);
            set_sade_maxlength(Index);
            check_type(int16_t(fi), control->Text(), refused);
            if (refused) {
                sadot_init_gotfocus(Index, false);
                refuse_field(Index);
                return;
            }
            if (check_reasonable_year(record.type, record.format, text) == kAnswerNo) {
                sadot_init_gotfocus(Index, false);
                refuse_field(Index);
                return;
            }
        } else if (!sadot_enter_in_construct_rahav(text, Index)) {
            refuse_field(Index);
            return;
        }

        const QString& mode = state.sw_show;
        if (mode == QLatin1String("zar")) {
            int16_t n = Index;
            idx_2_amuda_shura(n);
        }
        const QString value = control->Text();
        if (value.isEmpty() && record.hova == QStringLiteral("ח") && mode != QLatin1String("IDKUN") &&
            !state.sw_no_bdika && (record.key == kNo || (record.key == kYes && record.key_blank == kNo))) {
            display_hodaa(QStringLiteral("must_data"), vb::StrReverse(record.teur));
            refuse_field(Index);
            return;
        }
        if (record.key == kYes && mode != QLatin1String("criteria") && mode != QLatin1String("IDKUN")) {
            QString key = value;
            int found = -1;
            if (flex_check_duplicate_key(key, found)) {
                // The key is another record's: the one being typed goes and
                // the existing record is shown.
                delete_record(paging.curr_rec, paging.first_row);
                paging.curr_rec = found - 1;
                paging.first_row = 1;
                disp_tochen_line_rahav();
                int16_t first = 1;
                focus_field_in_screen(find_first_sade_to_focus(first));
                return;
            }
        }
        flex_update_natun(fi + 1, value, paging.currentRow());
        if (vb::Trim(value).isEmpty() && mode == QLatin1String("IDKUN"))
            return;
        QString forHost = value;
        convert_to_4gl_data(forHost, record);
        send_after_field(int16_t(fi + 1), forHost);
    });
}

} // namespace veltra
