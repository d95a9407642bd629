// The screen's definition from the host: the window line of OPEN_WIN, the
// field lines of MAKE_FLD collected between "BOF" and "EOF" and parsed into
// the field table, and the look-ups on that table.

#include "kelet.h"
#include "kelet_letters.h"

#include "CaptionModule.h"
#include "DigitalArchiveModule.h"
#include "LanguageModule.h"
#include "MsgBoxModule.h"
#include "RowPickerWs.h"
#include "kelet_fault.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "grid/flex_grid.h"
#include "kelet_grid_layout.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_text_order.h"
#include "mdl_Maintenance_values.h"
#include "mdl_arr_window.h"
#include "mdl_screen_event.h"
#include "mdl_sheilta.h"
#include "mdl_system.h"
#include "object_factory/object_events.h"
#include "session_state.h"
#include "shell_state.h"
#include "station_settings.h"
#include "vb/vb_values.h"
#include "window_definition.h"
#include "z2u_word.h"

#include <QRadioButton>

namespace veltra {
namespace {

using namespace kelet_letters;

// The field numbering is 16-bit: a definition longer than that cannot be
// shown.
constexpr int kMostFields = 32767;

} // namespace

// --- The window line ---------------------------------------------------------------

window_details kelet::set_windows_details(const QString& definition) {
    // Stays as constructed when the window line is refused below, so the caller gets a record with
    // nothing cut into it.
    window_details result;
    reported("set_windows_details", [&] {
        const window_definition cut = cut_window_definition(definition);
        // A count of zero or less refuses the window: paging still takes the count, but the names,
        // the title and the extra details keep what they held before.
        if (cut.max_rows <= 0) {
            paging.max_rows = cut.max_rows;
            display_takala(QStringLiteral("min_input_rows"), sessionState().open_win_name);
            return;
        }
        // next_row reads this limit before it adds a grid row or moves a form on to another
        // record.
        paging.max_rows = cut.max_rows;
        flex_define_num_rows(1);
        result = cut.record;
        // Both names are held at exactly 20 characters, padded or cut, so a comparison has to trim
        // them first, as CLEAR_WIN does in nihul_masach.
        state.win_name = vb::Fixed(sessionState().open_win_name, 20);
        state.prog_name = vb::Fixed(cut.record.prog_name, 20);

        // The title goes up unchanged when the line names a program or the title begins with SH;
        // any other title passes through FixTeur first. A line without a title leaves the present
        // one standing.
        if (cut.titleGiven) {
            const bool asSent = !vb::Trim(cut.record.prog_name).isEmpty() || vb::Left(cut.title, 2) == QLatin1String("SH");
            setWindowTitle(asSent ? cut.title : foundationState().g_general->FixTeur(cut.title));
        }
        // Catches both a line that gave no title and one that gave a blank title.
        if (vb::Trim(windowTitle()).isEmpty())
            setWindowTitle(sessionState().open_win_name);
        // This keeps the window's name, not the title shown. set_arr_sade tests it with
        // is_sheilta, so it must be set before the field lines are parsed.
        WindowCaptionFrom4gl = sessionState().open_win_name;
        // Positions count from 1, so this takes characters 500 to 649 of the line.
        SetExtraDetails(vb::Mid(definition, 500, 150));
    });
    return result;
}

// Win4glFormat has to be in place before the fields are parsed: while it is blank, set_arr_sade
// looks up no fast-find statement.
void kelet::SetExtraDetails(const QString& extra) {
    reported("SetExtraDetails", [&] {
        const window_extra_details d = cut_extra_details(extra);
        Win4glFormat = d.Win4glFormat;
        WinKodFormat = d.WinKodFormat;
        WinLogicSize = d.WinLogicSize;
    });
}

// --- The field lines ---------------------------------------------------------------

void kelet::tipul_sade(const QString& op, const QString& obj, const QString& data) {
    reported("tipul_sade", [&] {
        // While sw_hide is set, the opening, the field lines and the close are all dropped, and
        // the definition held so far stays untouched.
        if (op != QLatin1String("MAKE_FLD") || sessionState().sw_hide)
            return;
        const QString what = vb::Trim(obj);
        if (what == QLatin1String("BOF")) {
            flex_size();
            if (state.sw_show != QLatin1String("rahav"))
                nihul_curr_screen_command();
            // The range is checked before the conversion to 16 bits. "3" gives 3, while "0", a
            // text without a number or "40000" gives 0, which is reported below and replaced by 2.
            const double columns = vb::Val(vb::Trim(data));
            state.num_columns_rahav = columns >= 1 && columns < kMostFields ? vb::CInt(columns) : int16_t(0);
            if (state.num_columns_rahav < 1) {
                const QString text = GetMessage(QStringLiteral("82"),
                                                QStringLiteral("מס' עמודות למסך לא תקין (כניסה 962) , ברירת מחדל 2 "));
                tipul_hodaa(QStringLiteral("ל"), text, QStringLiteral("ל"));
                state.num_columns_rahav = 2;
            }
            rows.sw_arrays_created = false;
        } else if (what == QLatin1String("EOF")) {
            build_field_table();
        } else if (state.field_count < kMostFields) {
            // Lines are only stored here, because the table is sized from their number at EOF. The
            // list never shrinks in this method, so field_count, not the list's size, tells how
            // many entries count.
            if (state.field_lines.size() <= state.field_count)
                state.field_lines.resize(state.field_count + 1);
            state.field_lines[state.field_count] = field_line{obj, data};
            ++state.field_count;
        } else if (!state.sw_definition_too_long) {
            // One report for the whole definition, not one per line.
            state.sw_definition_too_long = true;
            // Raised for the first line past the limit. Later ones fall through silently, and EOF
            // still builds the table from the lines already kept.
            throw vb::VbError(vb::SubscriptOutOfRange,
                              QStringLiteral("The definition of window %1 has more than %2 fields")
                                  .arg(vb::Trim(WindowCaptionFrom4gl))
                                  .arg(kMostFields));
        }
    });
}

// Parses the stored lines into the table, fits the grid to it, prepares the row state and then
// sets up the display for the current mode. Each stage relies on the field count and types settled
// by the one before.
void kelet::build_field_table() {
    const int fields = state.field_count;
    // Returning before the reset leaves the previous table as it was.
    if (fields == 0) {
        display_takala(QStringLiteral("no_format"), WindowCaptionFrom4gl);
        return;
    }
    arr_sade.reset(fields);
    state.num_sadot = int16_t(fields);
    for (int i = 0; i < fields; ++i) {
        // set_arr_sade takes the entry to fill from field_count, so the count serves as the loop's
        // cursor and gets its real value back after the loop.
        state.field_count = int16_t(i);
        set_arr_sade(state.field_lines[i].name, state.field_lines[i].definition);
        const int col = kelet_grid::fieldColumn(i + 1);
        // The column must exist before its properties are set.
        if (flex->Cols() <= col)
            flex->setCols(col + 1);
        flex_set_col_properties(i, QStringLiteral("tipul_sade"));
        sade_details& r = arr_sade[i];
        // This letter asks for a hidden field. It is split in two: hova becomes the other letter,
        // and the hiding moves to sw_hidden and the grid column.
        if (r.hova == QStringLiteral("ב")) {
            r.hova = QStringLiteral("ה");
            r.sw_hidden = kYes;
            flex->setColHidden(col, true);
        } else {
            r.sw_hidden = QStringLiteral("ל");
        }
    }
    state.field_count = int16_t(fields);
    state.sw_definition_too_long = false;
    // One entry more than there are fields, the width next_row also gives the row tables: 5 fields
    // make 6 entries.
    rows.arr_last_row_data = QStringList(fields + 1);

    // The loop above only widens the grid. Here it gets its exact column count, which has to be
    // set before the row key's column can be hidden.
    const int keyCol = kelet_grid::rowKeyColumn(fields);
    flex->setCols(kelet_grid::columnCount(fields));
    flex->setColHidden(keyCol, true);
    for (QRadioButton* option : opt_sadot)
        if (option)
            option->setVisible(true);
    t_num_frez_cols = int16_t(flex->FrozenCols());
    paging.prepare_to_first_row();
    QString style = vb::Trim(get_style_arr_window(win_num));
    redim_arr_natun();
    // Not num_columns_rahav, which came with BOF and keeps its value.
    state.num_cols_rahav = 2;
    // A window drawn anew keeps its row state from before its records come:
    // saved from the first row while it is still empty, it is what the row
    // entry after the records compares with, so a shown record does not
    // count as an untouched blank row (which would be overwritten by the
    // defaults and sent as EMPTY).
    if (shellState().sw_draw_frm) {
        // Cleared at once, so a later definition resets the row state only after another draw
        // request.
        shellState().sw_draw_frm = false;
        init_arr_last_row();
        init_arr_empty();
    }

    if (state.sw_show == QLatin1String("rahav")) {
        // In a text-document window the first field's type alone chooses between the plain text
        // box and the document control. The index is valid because an empty definition has already
        // returned.
        if (state.sw_constr.startsWith(QStringLiteral("ט"))) {
            const QString type = vb::Trim(arr_sade[0].type);
            if (type != QLatin1String("15") && type != QLatin1String("16")) {
                txt_sade_txt_set(QStringLiteral("regular"));
            } else {
                // A rich-text document window: its one field is a document
                // control, typed in Hebrew (15) or English (16).
                txt_sade_txt = addControlAs<Z2U_word>(
                    QStringLiteral("RtfPad.Z2U_word"), QStringLiteral("txt_sade_txt"), this,
                    [this](const QString& name, QVariantList& params) { txt_sade_txt_ObjectEvent(name, params); });
                watch_text_window_focus();
                txt_sade_txt->t_sw_ViewCode = false;
                txt_sade_txt_set(QStringLiteral("rtf"));
                pressAltShift(type == QLatin1String("15") ? 12 : 14);
                txt_sade_txt->init_word();
            }
        } else {
            tipul_rahav();
            disp_tochen_line_rahav();
        }
    } else if (state.sw_show == QLatin1String("zar") || state.sw_show == QLatin1String("both")) {
        flex_start_and_initialize();
    }
    zar_rahav_enabled(style);
}

// Fills the entry at field_count, so the caller must set that count first. The caption comes from
// the first 50 characters, and cut_field_line cuts the line into the entry's other values.
void kelet::set_arr_sade(const QString& name, const QString& definition) {
    reported("set_arr_sade", [&] {
        const int index = state.field_count;
        sade_details& r = arr_sade[index];
        r.name = name;

        QString caption = vb::Fixed(vb::StrReverse(FixTeur_kelet(vb::Trim(vb::Mid(definition, 1, 50)), true)), 50);
        // The cleaning gets the caption reversed, and the second reversal restores its direction.
        // As the caption was padded to 50, the padding stands in front during the cleaning; the
        // trim below removes it at either end.
        if (is_sheilta(WindowCaptionFrom4gl)) {
            caption = vb::StrReverse(caption);
            caption = get_clean_teur_sade(caption, QString(), true, r.teur_extra);
            caption = vb::StrReverse(caption);
        }
        r.teur = vb::Trim(caption);

        cut_field_line(r, definition, shellState().g_win_mode == QLatin1String("2"));
        // The default is converted in place through a copy, after cut_field_line, because the
        // conversion depends on the field's type.
        QString mechdal = r.mechdal;
        tipul_FixTeur(QStringLiteral("set_arr_sade"), name, mechdal, r.type, index);
        r.mechdal = vb::Trim(mechdal);

        if (!IsLoaded(QStringLiteral("frm_print_menu")))
            r.tavla = vb::Fixed(vb::Trim(r.tavla), 10);
        // The entry's main screen tells the document archive which record
        // it shows: its key fields that are columns of a table.
        if (win_num == 1 && r.key == kYes && !vb::Trim(r.tavla).isEmpty())
            SetDigitalArchiveContext(vb::Fixed(r.tavla, 10), sessionState().g_help_teur, name);

        if (stationSettings().sw_find_with_ws && r.iturit == kYes && !vb::Trim(Win4glFormat).isEmpty()) {
            try {
                // For example, "select kod, teur from t" becomes "select kod, fixteur(teur) from
                // t"; a statement without that text stays as it is.
                r.fast_find_sql = get_fast_find_sql(name).replace(QStringLiteral(", teur"),
                                                                  QStringLiteral(", fixteur(teur)"));
            } catch (const vb::VbError& e) {
                write_err_doc_line(e.number(),
                                   e.description() + QStringLiteral(" -->at kelet:set_arr_sade, ListWs.BuildSqlFromFormat"));
                stationSettings().sw_find_with_ws = false;
                MsgBox(QStringLiteral("Web Service Error, Can not Active 'Fast FIND'...."), 0);
            }
        }
    });
}

void kelet::tipul_FixTeur(const QString& came_from, const QString& name, QString& value, const QString& type,
                          int index) {
    Q_UNUSED(came_from);
    Q_UNUSED(name);
    QString t = type;
    // A blank type falls back to the one in the table, so the entry at this zero-based index must
    // already be parsed.
    if (vb::Trim(t).isEmpty())
        t = arr_sade[index].type;
    get_reverse_str(value, vb::Trim(t));
}

// --- Look-ups on the field table ------------------------------------------------------

int16_t kelet::get_idx_sade(const QString& name) const { return int16_t(arr_sade.numberOf(name)); }

// The look-up gives field numbers from 1 and the table is indexed from 0, hence the minus one. The
// name must belong to a field of the table, as nothing here checks it.
QString kelet::get_type_by_name(const QString& name) const { return arr_sade[get_idx_sade(name) - 1].type; }

void kelet::get_type_and_format_by_name(const QString& name, QString& type, QString& format) const {
    const sade_details& r = arr_sade[get_idx_sade(name) - 1];
    type = r.type;
    format = r.format;
}

// Takes the zero-based index, not the field number: field 1 is index 0.
QString kelet::get_type_by_num(int index) const { return arr_sade[index].type; }

// Must follow the table's reset, since the row arrays take their size from its count.
void kelet::redim_arr_natun() { rows.sizeFor(arr_sade.count()); }

QString kelet::get_fast_find_sql(const QString& name) {
    // The lookup definitions the window's load fetched for its format: the
    // field's name at position 7, its statement at position 9 of each row.
    constexpr int kNameField = 7;
    constexpr int kStatementField = 9;
    const QString wanted = vb::Trim(name);
    try {
        // Positions count from 0, so reading position 9 needs at least ten columns.
        if (!rs_iturit_fields || !rs_iturit_fields->isOpen() || rs_iturit_fields->fieldCount() <= kStatementField)
            return QString();
        Recordset& rs = *rs_iturit_fields;
        // Each look-up starts again at the first row, because the one before leaves the shared
        // recordset wherever its match was.
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const QVariant field = rs.Value(kNameField);
            if (!field.isNull() && vb::Trim(field.toString()) == wanted) {
                // The first matching row decides: even if its statement is null, the search ends
                // with an empty text and later rows of the same name are not read.
                const QVariant statement = rs.Value(kStatementField);
                return statement.isNull() ? QString() : statement.toString();
            }
        }
    } catch (const vb::VbError&) {
    }
    // Reached when no row matches or the recordset raises an error; the caller sees the same empty
    // text for both.
    return QString();
}

} // namespace veltra
