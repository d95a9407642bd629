// The screen described in plain text: its size, place, names, active field
// and caret for the main window's window-details command, and its names,
// row key, mode and current record for the fault report.

#include "kelet.h"

#include "MsgBoxModule.h"
#include "control_place.h"
#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "vb/vb_values.h"
#include "z2u_word.h"

#include <QPlainTextEdit>

namespace veltra {

// The mode picks the source of the active field: the grid's column in the two listing modes,
// paging.curr_col_sade in the two record modes. In any other mode the caption stays empty and the
// place 0.
QString kelet::window_details_text() {
    QString caption;
    int place = 0;
    const QString& mode = state.sw_show;
    if (mode == QLatin1String("zar") || mode == QLatin1String("criteria")) {
        // calc_col turns the grid column into a field number counted from 1, hence the -1 for
        // arr_sade; the record loop below uses it the other way, from field to column. Column 0 or
        // less names no field.
        int16_t col = int16_t(flex->Col());
        if (col > 0)
            caption = arr_sade[calc_col(col) - 1].teur;
    } else if (mode == QLatin1String("rahav") || mode == QLatin1String("IDKUN")) {
        if (paging.curr_col_sade > 0)
            caption = arr_sade[paging.curr_col_sade - 1].teur;
        if (vb::RTrim(state.sw_constr) != QStringLiteral("ט")) {
            // The type of the first field, not of the active one, decides which edit box holds the
            // caret. contains(0) keeps an empty arr_sade from being indexed.
            const QString firstType = arr_sade.contains(0) ? arr_sade[0].type : QString();
            if (firstType == QLatin1String("15") || firstType == QLatin1String("16"))
                place = txt_sade_txt ? txt_sade_txt->SelStart() : 0;
            else
                place = txt_sade_txt_old->textCursor().position();
        }
    }
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Height:  ") + QString::number(place::windowHeight(this)) + crlf +
           QStringLiteral("Top:  ") + QString::number(place::windowTop(this)) + crlf + QStringLiteral("Left:  ") +
           QString::number(place::windowLeft(this)) + crlf + QStringLiteral("Width:  ") +
           QString::number(place::windowWidth(this)) + crlf + QStringLiteral("Win Name: ") + state.win_name + crlf +
           QStringLiteral("Prog Name: ") + state.prog_name + crlf + QStringLiteral("Active_field_name: ") + caption +
           crlf + QStringLiteral("Place_in_field: ") + QString::number(place);
}

void kelet::present_window_details() {
    reported("present_window_details", [&] {
        const QString text = window_details_text();
        MsgBox(text, 0);
    });
}

// The text is handed over only after the last field is added, so if a failure ends the body early
// the result is empty rather than half a record.
QString kelet::get_curr_record_data_to_err_window() {
    QString text;
    reported("get_curr_record_data_to_err_window", [&] {
        QString key(8, QLatin1Char(' ')), mode;
        get_details_to_send(key, mode);
        const QString crlf = QStringLiteral("\r\n");
        QString out = QStringLiteral("win_name:  ") + state.win_name + crlf + QStringLiteral("prog_name: ") +
                      state.prog_name + crlf + QStringLiteral("num_shura: ") + vb::Fixed(key, 8) + crlf +
                      QStringLiteral("show:     ") + vb::Fixed(mode, 10) + crlf + crlf +
                      QStringLiteral("current record data:") + crlf;
        // The row comes from paging, not from the grid's own selection. With num_sadot at 0 the
        // loop adds nothing and the heading lines stand alone.
        const int r = paging.currentRow();
        for (int16_t i = 1; i <= state.num_sadot; ++i) {
            const sade_details& field = arr_sade[i - 1];
            const int c = calc_col(i);
            QString value = flex->TextMatrix(r, c);
            // A password field's value goes into no report: blanks, as in the logs.
            if (column_masked(c))
                value.fill(QLatin1Char(' '));
            // Runs after the masking, so for a password field it is handed only the blanks. It
            // takes the index counted from 0, hence i - 1.
            tipul_FixTeur(QStringLiteral("get_curr_record_data_to_err_window"), field.name, value, field.type, i - 1);
            out += field.name + QStringLiteral(" = ") + value + crlf;
        }
        text = out;
    });
    return text;
}

} // namespace veltra
