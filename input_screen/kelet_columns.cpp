// The grid columns of the fields: caption, colours, alignment, data type,
// format, drop-down list, the special font, the find picture and the frozen
// key columns; the start of the rows view and the sizing of the columns.

#include "kelet.h"
#include "kelet_letters.h"

#include "VlpTextBox.h"

#include "kelet_fault.h"
#include "field_types.h"
#include "foundation_state.h"
#include "grid/flex_grid.h"
#include "kelet_grid_layout.h"
#include "mdl_Maintenance_values.h"
#include "mdl_arr_window.h"
#include "session_state.h"
#include "station_settings.h"
#include "vb/vb_values.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLineEdit>

namespace veltra {
namespace {

using namespace kelet_letters;

// Gives each field's grid column its look and behaviour from the field table, where index is
// 0-based and the column is fieldColumn(index + 1). flex_set_col_properties is the step for one
// field and calls the colour, alignment and format steps in turn; tipul_alignment_sade aligns the
// matching form field by the same get_alignment word. The special font's family and its columns
// are kept between calls, because they are asked for repeatedly while rows are added.
// flex_start_and_initialize then sorts, fits and shows the grid.
bool isOneOf(const QString& type, std::initializer_list<const char*> types) {
    for (const char* t : types)
        if (type == QLatin1String(t))
            return true;
    return false;
}

// The machine's font families are listed once for a setting's name: a screen
// asks for its special font on every row it adds. Fonts added to the program
// later list them again.
struct special_font_lookup {
    // The trimmed setting this answer belongs to; another name forces a new search.
    QString name;
    // The family as the font database spells it, or empty when the search found none.
    QString family;
    // Tells a search that found nothing from one not yet made, so a missing font is not searched
    // for again on every row.
    bool read = false;
};

special_font_lookup& specialFontLookup() {
    static special_font_lookup kept;
    // The static initialiser runs once, on the first call, so the signal is connected a single
    // time and only if the application object exists by then. A font change drops only the read
    // mark, and the next request searches again.
    static const bool watching = [] {
        if (qGuiApp)
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] { kept.read = false; });
        return true;
    }();
    (void)watching;
    return kept;
}

} // namespace

// Returns the family's own spelling, or an empty text when the setting is blank or the machine
// lacks the font. A setting of " arial " gives "Arial". Callers must test for empty before setting
// a font.
QString kelet::special_font_name() {
    const QString name = vb::Trim(stationSettings().g_special_font_name);
    if (name.isEmpty())
        return QString();
    special_font_lookup& kept = specialFontLookup();
    if (kept.read && kept.name == name)
        return kept.family;
    kept.family.clear();
    for (const QString& family : QFontDatabase::families())
        if (family.compare(name, Qt::CaseInsensitive) == 0) {
            kept.family = family;
            break;
        }
    kept.name = name;
    kept.read = true;
    return kept.family;
}

QList<int> kelet::special_font_columns() {
    // While drawing is held the first answer is reused, which holds as long as fields and columns
    // do not change meanwhile. The separate flag is needed because an empty list is a valid
    // answer.
    if (rows.drawing_held && rows.special_font_columns_read)
        return rows.special_font_columns;
    QList<int> columns;
    // Field i sits one column further on, so i stops at Cols - 2: with 6 columns the last i is 4,
    // for column 5.
    for (int i = 0; i <= flex->Cols() - 2 && i <= arr_sade.upperBound(); ++i)
        if (special_font_field(arr_sade[i]))
            columns.append(kelet_grid::fieldColumn(i + 1));
    if (rows.drawing_held) {
        rows.special_font_columns = columns;
        rows.special_font_columns_read = true;
    }
    return columns;
}

bool kelet::special_font_field(const sade_details& r) {
    // Asked for every column of every row added: no text is made.
    QStringView format(r.format);
    while (!format.isEmpty() && format.front() == u' ')
        format = format.sliced(1);
    while (!format.isEmpty() && format.back() == u' ')
        format.chop(1);
    // A field qualifies by its own format, or, when the station setting is 1, by being numeric.
    return format.compare(QLatin1String("Z2U"), Qt::CaseInsensitive) == 0 ||
           (stationSettings().g_display_negative_format == 1 && isNumericFieldType(r));
}

void kelet::flex_set_col_properties(int index, const QString& came_from) {
    reported("flex_set_col_properties", [&] {
        const int col = kelet_grid::fieldColumn(index + 1);
        const sade_details& r = arr_sade[index];
        // Width and frozen columns are set only on this call. Later calls refresh the rest and
        // leave the user's widths and freezes alone.
        const bool building = came_from == QLatin1String("tipul_sade");
        flex->setTextMatrix(kelet_grid::kCaptionRow, col, vb::StrReverse(r.teur));
        flex_set_color_key_or_enabled(int16_t(index));
        flex_alignment_col(index);
        flex_format_col(index);
        if (building)
            flex->setColWidth(col, r.len_min_zar);

        if (special_font_field(r)) {
            // A font the machine lacks leaves the grid's own font.
            const QString font = special_font_name();
            if (!font.isEmpty())
                flex->setCellFontName(kelet_grid::kFirstRecordRow, col, font);
        }
        if (r.type == QLatin1String("501"))
            flex_set_obj_501();
        if (r.iturit == kYes)
            flex->setCellPicture(kelet_grid::kCaptionRow, col, find_picture_of(r));
        // Each key field overwrites the count, so when fields come in order the last key decides.
        // Keys at index 0 and 2 give 1 and then 3, which freezes the plain field between them too.
        if (building && r.key == kYes)
            flex->setFrozenCols(index + 1);
    });
}

void kelet::flex_format_col(int index) {
    reported("flex_format_col", [&] {
        const int col = kelet_grid::fieldColumn(index + 1);
        const sade_details& r = arr_sade[index];
        const bool rtl = foundationState().sw_rtl;
        // The list is cleared first, so a column keeps no drop-down from an earlier type. Data
        // type and format are not reset this way: a type that no branch below names keeps what the
        // column had.
        flex->setColComboList(col, QString());
        flex->setColMasked(col, isFieldType(r, {503}));
        if (isNumericFieldType(r)) {
            flex->setColDataType(col, grid::DataTypeDecimal);
            QString format = convert_to_vb_format(r.format);
            // With setting 2 the whole format is wrapped, so "#,##0" becomes "(#,##0)".
            if (stationSettings().g_display_negative_format == 2)
                format = QLatin1Char('(') + format + QLatin1Char(')');
            flex->setColFormat(col, format);
        } else if (isOneOf(r.type, {"7", "266"})) {
            flex->setColDataType(col, grid::DataTypeDate);
        } else if (r.type == QLatin1String("502")) {
            flex->setColComboList(col, rtl ? QStringLiteral("|כ|ל|") : QStringLiteral("|y|n"));
        } else if (r.type == QLatin1String("504")) {
            // Unlike the list for 502, this one also offers a blank entry.
            flex->setColComboList(col, rtl ? QStringLiteral("|כ|ל| ") : QStringLiteral("|y|n| "));
        } else if (isOneOf(r.type, {"0", "256", "128", "350", "141", "384", "14", "999", "13", "12", "998", "555"})) {
            flex->setColDataType(col, grid::DataTypeString);
            flex->setColFormat(col, QString());
        }
    });
}

void kelet::flex_alignment_col(int index) {
    reported("flex_alignment_col", [&] {
        const int col = kelet_grid::fieldColumn(index + 1);
        // Any other word leaves the column's alignment as it was; the caption is centred in every
        // case.
        const QString word = get_alignment(arr_sade[index].type);
        if (word == QLatin1String("LEFT_ALIGN"))
            flex->setColAlignment(col, grid::AlignLeftBottom);
        else if (word == QLatin1String("RIGHT_ALIGN"))
            flex->setColAlignment(col, grid::AlignRightBottom);
        flex->setCellAlignment(kelet_grid::kCaptionRow, col, grid::AlignCenterCenter);
    });
}

void kelet::tipul_alignment_sade(int index, const QString& type) {
    SessionState& session = sessionState();
    // The earlier value is put back at the end instead of a plain false, so a caller that had
    // already set the flag keeps it set.
    const bool waiting = session.sw_wait_continue;
    // The control's events are ignored meanwhile.
    session.sw_wait_continue = true;
    reported("tipul_alignment_sade", [&] {
        if (index < 0 || index >= sadot.size() || !sadot[index])
            throw vb::VbError(vb::ControlNotFound);
        VlpTextBox* field = sadot[index];
        const QString word = get_alignment(type);
        field->setEnabled(false);
        if (word == QLatin1String("LEFT_ALIGN"))
            field->setAlignment(0);
        else if (word == QLatin1String("RIGHT_ALIGN"))
            field->setAlignment(1);
        // The field ends enabled whatever it was before, so closing it to entry has to come after
        // this call.
        field->setEnabled(true);
    });
    session.sw_wait_continue = waiting;
}

void kelet::flex_set_obj_501() {
    reported("flex_set_obj_501", [&] {
        // Covers every record row, so the cost of a 501 field grows with the rows already in the
        // grid.
        for (int row = kelet_grid::kFirstRecordRow; row < flex->Rows(); ++row)
            set_opt_on_sade(row);
    });
}

void kelet::flex_start_and_initialize() {
    reported("flex_start_and_initialize", [&] {
        if (state.sw_show != QLatin1String("zar"))
            return;
        if (get_order_arr_window(win_num) == kYes)
            flex->setSort(grid::SortUseColSort);
        fit_grid_to_columns();
        // The position is read from state only after the grid was fitted. A top of 100 and a
        // height of 400 put the first argument at 520.
        nihul_navigation(state.flex_top + state.flex_height + 20, 300, state.flex_left);
        flex->setVisible(true);
        // The focus event comes last, when the grid is already visible.
        flex_curr_screen_event(QStringLiteral("set_focus"), kelet_grid::kFirstRecordRow, kelet_grid::kMarkerColumn,
                               QString());
    });
}

void kelet::auto_size_cols() {
    reported("auto_size_cols", [&] {
        if (state.sw_show == QLatin1String("zar") || state.sw_show == QLatin1String("criteria")) {
            // Column 0 is left at its width. The grid is fitted afterwards because its columns
            // have just changed.
            flex->AutoSize(1, flex->Cols() - 1);
            fit_grid_to_columns();
        }
    });
}

} // namespace veltra
