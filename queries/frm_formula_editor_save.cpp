// Saving the designer's definition: the head record, the statement lines,
// then one record per output, criteria and sort column and per parameter
// row, and the closing record, all under the save mode and the query's name
// and number.

#include "frm_formula_editor.h"

#include "event_guard.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "kelet_letters.h"
#include "mdl_sheilta.h"
#include "sheilta_records.h"

#include "shell/FormulaEditor.h"
#include "vb/vb_values.h"
#include "z2u_func/c_general.h"

#include <algorithm>
#include <cmath>

namespace veltra {
namespace {

// The longest piece of a statement line one record carries.
constexpr int kSqlPiece = 98;

// Swaps the characters end for end, so that a word kept in visual order, "תירבע", can be compared
// with its reading order, "עברית".
QString reversedText(QString text) {
    std::reverse(text.begin(), text.end());
    return text;
}

// The host's type code of an output column's type word (kept in visual
// order). English Z2U travels as "-1", so that it comes back as it went.
QString saveTypeCode(const QString& word) {
    // Tested before the reversal: turned round, this mixed word would read "אנגלית U2Z", match
    // none of the words below and travel with an empty code.
    if (word == QStringLiteral("Z2U תילגנא"))
        return QStringLiteral("-1");
    const QString reading = vb::Trim(reversedText(word));
    if (reading == QStringLiteral("עברית"))
        return QStringLiteral("128");
    if (reading == QStringLiteral("אנגלית"))
        return QStringLiteral("0");
    if (reading == QStringLiteral("מספר"))
        return QStringLiteral("5");
    if (reading == QStringLiteral("תאריך"))
        return QStringLiteral("7");
    return QString();
}

// A font check cell as the yes or no letter.
QString saveFontLetter(const QString& cell) {
    // Both "-1" and " true " give yes; anything else, an empty cell or "1" included, gives no.
    const QString t = vb::Trim(cell);
    return t == QLatin1String("-1") || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ? kelet_letters::kYes
                                                                                                   : kelet_letters::kNo;
}

// A column (or parameter row) that holds nothing is no part of the
// definition: the save passes over it, so that the host receives the filled
// ones one after the other, also those after an empty one.
template <class Cell>
bool holdsAnything(int last, Cell cell) {
    // Cells are numbered from 1, and blanks alone do not count as content. A last below 1 gives
    // false without reading a cell.
    for (int i = 1; i <= last; ++i)
        if (!vb::Trim(cell(i)).isEmpty())
            return true;
    return false;
}

// The highest cell index of each grid, counted from 1. kWhereRows must also equal the number of
// entries in the fields table of send_criteria_sadot.
constexpr int kWhereRows = 8;
constexpr int kMiyunRows = 4;
constexpr int kParmCols = 13;

} // namespace

// Builds a header of fixed places: 20 for the name, 20 blanks, 8 for the number and 10 for the
// role, 58 in all, so the number starts at index 40 and the role at 48. Callers must pass name and
// number already fixed to 20 and 8, since only the role is fixed here.
void frm_formula_editor::sendSaveRecord(const QString& mode, const QString& name, const QString& number,
                                        const QString& role, const QString& data) {
    frm_tikshoret* session = frm_tikshoret::loaded();
    // Without a session the throw leaves the caller's guarded body: at "BOF" this ends the save
    // before a section goes out, inside a section's sender it ends that section.
    if (!session)
        throw vb::VbError(vb::ObjectNotSet);
    const QString header = name + QString(20, QLatin1Char(' ')) + number + vb::Fixed(role, 10);
    session->send_data(QStringLiteral("SHEILTA"), mode, QString(), data, header, false);
}

// Settles name, number and statement text once, then hands the same values to the senders, so that
// the records of one save carry the same header. editor_ must be set before the call, as it is
// dereferenced at once.
void frm_formula_editor::FormulaEditor_UppAdd(const QString& mode) {
    guarded(QStringLiteral("FormulaEditor_UppAdd"), [&] {
        qry::FormulaEditor& e = *editor_;
        z2u::c_general& g = general();
        const QString kind = vb::Fixed(e.type_sheilta(), 20);
        QString name = vb::Fixed(g.FixTeur(e.Name_sheilta()), 20);
        // The kind mark takes the 20th place, over whatever stands there, so a marked name keeps
        // 19 characters of its own. Other kinds leave the name as it is.
        if (vb::Trim(kind) == QStringLiteral("ציר"))
            name[19] = QChar(0x00AE);
        else if (vb::Trim(kind) == QStringLiteral("מחולל דוחות"))
            name[19] = QChar(0x00A9);
        const QString number = vb::Fixed(e.Num_sheilta(), 8);

        sheilta_head_rec head;
        head.owner = e.User_name();
        head.num_duv = e.num_duv();
        head.sw_auto = e.sw_auto();
        head.kind = kind;
        head.long_name = g.FixTeur(e.Long_Name_sheilta());
        head.main_head = e.OPE_sw_main_head();
        head.total_sum = e.OPE_sw_total_sum();
        head.fore_color = e.OPE_w_total_sum_fore_color();
        head.middle_sum = e.OPE_sw_middle_sum();
        head.line_space = e.OPE_line_space();
        head.view_or_print = e.OPE_view_or_print();
        head.num_copys = e.OPE_num_copys();
        head.num_pages = e.OPE_sw_num_pages();
        head.grid_lines = e.OPE_sw_show_grid_lines();
        head.font_name = e.OPE_w_font_name();
        head.font_size = e.OPE_w_font_size();
        head.back_color = e.OPE_w_total_sum_back_color();
        // Only an exact "0" means no for these two switches; an empty value gives yes.
        head.hidden = e.OPE_sw_Hide_sh() == QLatin1String("0") ? kelet_letters::kNo : kelet_letters::kYes;
        head.ranges = e.OPE_sw_ChkParms() == QLatin1String("0") ? kelet_letters::kNo : kelet_letters::kYes;
        head.data_source = e.OPE_Cmb_DataSource();

        // Lines end in CR LF however they were typed; the designer keeps the
        // text so written as its unchanged copy.
        QString text = e.Text().remove(QLatin1Char('\r'));
        e.setText(text);
        // With the carriage returns removed first, each line feed gains exactly one, so a line
        // that already ended in CR LF does not get a doubled return. send_sql_sentence depends on
        // this, because it splits at the pair.
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        e.setText(text);

        sendSaveRecord(mode, name, number, QStringLiteral("BOF"), head.toClient());
        send_sql_sentence(text, mode, name, number);
        send_fields_sadot(mode, name, number);
        send_criteria_sadot(mode, name, number);
        send_sort_sadot(mode, name, number);
        send_parms_sadot(mode, name, number);
        sendSaveRecord(mode, name, number, QStringLiteral("EOF"), QString());
    });
}

void frm_formula_editor::send_sql_sentence(const QString& text, const QString& mode, const QString& name,
                                           const QString& number) {
    guarded(QStringLiteral("send_sql_sentence"), [&] {
        QString rest = text;
        while (!rest.isEmpty()) {
            const qsizetype end = rest.indexOf(QStringLiteral("\r\n"));
            QString line = end < 0 ? rest : rest.left(end);
            rest = end < 0 ? QString() : rest.mid(end + 2);
            line = FixTeurParm(line);
            // An empty line does not enter the loop, so blank lines of the statement send no
            // record.
            for (qsizetype i = 0; i < line.size();) {
                QString piece = line.mid(i, kSqlPiece);
                // A full piece is cut back to just after its last blank, so words stay whole and
                // the pieces joined together give the line again. If the last blank among the
                // first 98 characters stands at index 90, the piece has 91 characters and the next
                // starts at 91. A stretch of 98 without a blank is cut as it stands.
                if (piece.size() == kSqlPiece) {
                    const qsizetype blank = piece.lastIndexOf(QLatin1Char(' '));
                    if (blank >= 0)
                        piece = piece.left(blank + 1);
                }
                sendSaveRecord(mode, name, number, QStringLiteral("SQL"), piece);
                i += piece.size();
            }
        }
    });
}

void frm_formula_editor::send_fields_sadot(const QString& mode, const QString& name, const QString& number) {
    guarded(QStringLiteral("send_fields_sadot"), [&] {
        qry::FormulaEditor& e = *editor_;
        const int cols = e.flex_sadot_cols();
        const int rows = e.flex_sadot_rows() - 1;
        for (int n = 1; n <= cols; ++n) {
            const auto cell = [&](int row) { return e.Get_flex_sadot_text(row, n); };
            if (!holdsAnything(rows, cell))
                continue;
            // The width below undoes 160 twips plus 100 per character: a column of 1360 gives 12,
            // and 1410 gives 12.5, which becomes 12.
            sheilta_sade_rec rec;
            rec.teur = general().FixTeur(cell(1));
            // Twips back to characters, halves to the even number.
            rec.width = QString::number(qint64(std::nearbyint((e.Get_flex_sadot_col_width(n) - 160) / 100.0)));
            rec.type = saveTypeCode(cell(2));
            rec.format = cell(3);
            rec.table = cell(4);
            rec.field = cell(5);
            rec.func = cell(6);
            rec.displayed = cell(7);
            rec.alias = cell(8);
            rec.operation = cell(9);
            rec.middle_sum = cell(10);
            rec.grouping = cell(11);
            // From here the record no longer follows the grid's row order: the font colour is in
            // row 18, the cell colour in row 12. Row 13 is not sent, though text in it alone makes
            // the column count as filled.
            rec.fore_color = cell(18);
            rec.cell_color = cell(12);
            rec.bold = saveFontLetter(cell(19));
            rec.underline = saveFontLetter(cell(20));
            rec.italic = saveFontLetter(cell(21));
            rec.calc_type = cell(15);
            rec.space_lines = cell(14);
            rec.show_zero = cell(16);
            rec.formula = cell(17);
            sendSaveRecord(mode, name, number, QStringLiteral("SADE"), rec.toClient());
        }
    });
}

void frm_formula_editor::send_criteria_sadot(const QString& mode, const QString& name, const QString& number) {
    guarded(QStringLiteral("send_criteria_sadot"), [&] {
        qry::FormulaEditor& e = *editor_;
        const int cols = e.flex_criteria_cols();
        for (int n = 1; n <= cols; ++n) {
            if (!holdsAnything(kWhereRows, [&](int row) { return e.Get_flex_criteria_text(row, n); }))
                continue;
            sheilta_where_rec rec;
            // The order is the mapping: grid row 1 fills table and row 8 fills alias. Moving an
            // entry changes which cell fills it.
            QString* fields[] = {&rec.table, &rec.field, &rec.type, &rec.line1,
                                 &rec.line2, &rec.line3, &rec.line4, &rec.alias};
            for (int row = 1; row <= kWhereRows; ++row)
                *fields[row - 1] = e.Get_flex_criteria_text(row, n);
            sendSaveRecord(mode, name, number, QStringLiteral("WHERE"), rec.toClient());
        }
    });
}

void frm_formula_editor::send_sort_sadot(const QString& mode, const QString& name, const QString& number) {
    guarded(QStringLiteral("send_sort_sadot"), [&] {
        qry::FormulaEditor& e = *editor_;
        const int cols = e.flex_sort_cols();
        for (int n = 1; n <= cols; ++n) {
            // With columns 1 and 3 filled and 2 empty, two records go out. Neither is given its
            // column number, so their sequence is what keeps the sort order.
            if (!holdsAnything(kMiyunRows, [&](int row) { return e.Get_flex_sort_text(row, n); }))
                continue;
            sheilta_miyun_rec rec;
            rec.table = e.Get_flex_sort_text(1, n);
            rec.field = e.Get_flex_sort_text(2, n);
            rec.order = e.Get_flex_sort_text(3, n);
            rec.alias = e.Get_flex_sort_text(4, n);
            sendSaveRecord(mode, name, number, QStringLiteral("MIYUN"), rec.toClient());
        }
    });
}

void frm_formula_editor::send_parms_sadot(const QString& mode, const QString& name, const QString& number) {
    guarded(QStringLiteral("send_parms_sadot"), [&] {
        qry::FormulaEditor& e = *editor_;
        const int rows = e.flex_parms_rows();
        for (int r = 1; r <= rows; ++r) {
            const auto cell = [&](int col) { return e.Get_flex_parms_text(r, col); };
            if (!holdsAnything(kParmCols, cell))
                continue;
            sheilta_parm_rec rec;
            rec.teur = general().FixTeur(cell(1));
            rec.type = cell(2);
            rec.format = cell(3);
            rec.length = cell(4);
            // The yes letter, blanks trimmed, becomes "1"; anything else leaves the flag empty.
            rec.row_flag = vb::Trim(cell(5)) == kelet_letters::kYes ? QStringLiteral("1") : QString();
            rec.default_value = cell(6);
            // A blank lookup is sent as an explicit no; a filled one goes untrimmed.
            rec.lookup = vb::Trim(cell(7)).isEmpty() ? kelet_letters::kNo : cell(7);
            rec.lookup_kind = cell(8);
            rec.lookup_table = cell(9);
            rec.lookup_field = cell(10);
            rec.lookup_condition = cell(11);
            // The grid holds these two the other way round: the row place in column 12, the column
            // place in 13.
            rec.col_place = cell(13);
            rec.row_place = cell(12);
            sendSaveRecord(mode, name, number, QStringLiteral("PARM"), rec.toClient());
        }
    });
}

} // namespace veltra
