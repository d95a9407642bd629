// The report module's placing of one field on the page the preview is
// generating: its font, colour, frame, place, width and alignment from the
// record and the report's width band, its display order, and the logo in
// place of the standard title.

#include "mdl_arr_doch.h"

#include "foundation_state.h"
#include "mdl_arr_doch_commands.h"
#include "mdl_arr_doch_trap.h"
#include "mdl_Maintenance_files.h"
#include "mdl_Maintenance_text_order.h"
#include "mdl_word.h"
#include "reports_state.h"
#include "station_settings.h"

#include "flex_grid.h"
#include "folders/folders.h"
#include "grid_types.h"
#include "print/page_document.h"
#include "print/print_preview.h"

#include "vb/vb_values.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <cmath>
#include <optional>

namespace veltra {
namespace {

const QString kReportFont = QStringLiteral("Veltra_Z2U");

// A style letter: "כ" yes, another non-blank letter no, blank unchanged.
void applyStyleLetter(const QString& letter, bool& flag) {
    if (!doch::trimmedBlanks(letter).isEmpty())
        flag = letter == QStringLiteral("כ");
}

// The leading number of a type code, 0 when none.
int typeNumber(const QString& type_code) { return int(vb::Val(doch::trimmedBlanks(type_code))); }

// Texts of these types come in the host's storage order and are put into
// display order, unless drawn in the report font, which shows them as they
// come.
bool reorderedType(int type) { return type == 141 || type == 384 || type == 128 || type == 999 || type == 14; }

// The font of a field's font columns: its name and whether it is the table
// font, kept from the field before where the columns are the same (a
// report's fields mostly share their font).
struct FieldFontName {
    QString columns;
    QString name;
    bool tableFont = false;
};
const FieldFontName& fieldFontName(const QString& columns) {
    static FieldFontName kept;
    if (kept.name.isNull() || kept.columns != columns) {
        kept.columns = columns;
        kept.name = get_sade_font_name(columns);
        kept.tableFont = kept.name.toLower() == QLatin1String("veltra_tbl");
    }
    return kept;
}

void setFieldFont(print::PageDocument& doc, const sade_doch& field) {
    const FoundationState& f = foundationState();
    const ReportsState& r = reportsState();
    const FieldFontName& font_name = fieldFontName(field.font_name);
    const QString& name = font_name.name;
    const double size = vb::Val(field.font_size);
    if (f.sw_rtl && !f.sw_win8_or_later) {
        // Only the name, the size and the letters given change; the rest of
        // the font carries over from the field before.
        doc.Font.name = name;
        const QString trimmed = vb::Trim(field.font_size);
        doc.Font.size = trimmed.isEmpty() || trimmed == QLatin1String("0") ? r.g_doch_font_size : size;
        applyStyleLetter(field.underline, doc.Font.underline);
        applyStyleLetter(field.bold, doc.Font.bold);
        return;
    }
    // A whole new font: not bold, italic or underlined unless a letter says.
    print::PrintFont font;
    font.name = name;
    // A size of 0 would draw nothing: the report's base size stands in.
    font.size = size > 0 ? size : r.g_doch_font_size;
    if (f.sw_rtl)
        font.charset = font_name.tableFont ? 0 : 177;
    else
        font.charset = 0;
    applyStyleLetter(field.underline, font.underline);
    applyStyleLetter(field.bold, font.bold);
    doc.Font = font;
}

struct PlacingBand {
    int16_t margin;
    double divisor;
};

PlacingBand placingBand(int width) {
    if (width >= 0 && width <= 60)
        return {350, 72};
    if (width >= 61 && width <= 80)
        return {2000, 95};
    if (width >= 81 && width <= 120)
        return {750, 108};
    if (width >= 121 && width <= 160)
        return {1100, 145};
    if (width >= 161 && width <= 180)
        return {1050, 180};
    if (width >= 181 && width <= 200)
        return {1000, 190};
    return {2000, 160};
}

// The field's font, colour, frame, width, place and alignment on the
// preview's page, and its export cell's alignment.
void placeField(frm_print& window, sade_doch& field, bool& frame, double& width, double& x) {
    print::PageDocument& doc = window.vp->doc();
    setFieldFont(doc, field);
    if (!field.color.isEmpty())
        doc.TextColor = uint32_t(vb::CLng(QStringView(field.color)));
    doc.PenWidth = 0;
    doc.PenColor = 0;
    if (!doch::trimmedBlanks(field.border).isEmpty()) {
        int32_t color = 0;
        int16_t lineWidth = 0;
        tipul_sade_border(field, frame, color, lineWidth);
        doc.PenColor = uint32_t(color);
        doc.PenWidth = lineWidth;
    } else {
        frame = false;
    }
    int16_t margin = 0;
    tipul_width_sade(field.width, doc.PageWidth(), width, margin);
    x = tipul_x_sade(doc.PageWidth(), margin, field.col);
    const int type = typeNumber(field.type_code);
    int align = -1;
    int cell = -1;
    switch (type) {
    case 0: case 7: case 12: case 13: case 256: case 263: case 266: case 998:
        align = print::kAlignLeft;
        cell = grid::AlignLeftCenter;
        break;
    case 1: case 5: case 14: case 261:
        align = print::kAlignRight;
        cell = grid::AlignRightCenter;
        break;
    case 128: case 141: case 384: case 999:
        align = foundationState().sw_rtl ? print::kAlignRight : print::kAlignLeft;
        cell = grid::AlignRightCenter;
        break;
    default:
        break;
    }
    if (align < 0)
        return;
    doc.TextAlign = align;
    grid::FlexGrid& flex = *window.flex_vp_to_excel;
    if (flex.Row() >= 0 && flex.Col() >= 0)
        flex.setCellAlignment(flex.Row(), flex.Col(), cell);
}

} // namespace

const QStringList& standardReportTitles() {
    static const QStringList none;
    return none;
}

void sade_doch_to_preview(sade_doch& field, int number, int32_t& y, const QString& mode,
                          const QStringList& title_forms) {
    doch::trapped(QStringLiteral("sade_doch_to_preview"), [&] {
        ReportsState& r = reportsState();
        if (!doch_command_before_placing(field, y, mode))
            return;
        // With the word-processor document, the document gets the field as
        // it stands after the commands and the drawing, whatever was drawn.
        std::optional<sade_doch> wordCopy;
        if (mode == QLatin1String("biz_and_word"))
            wordCopy = field;
        struct WordCopyOnExit {
            std::optional<sade_doch>& copy;
            ~WordCopyOnExit() {
                if (!copy)
                    return;
                copy->font_name = vb::Trim(get_sade_font_name(copy->font_name));
                if (vb::Trim(copy->color).isEmpty())
                    copy->color = QStringLiteral("0");
                const QString text = copy->text;
                word_tipul_sade(*copy, text);
            }
        } wordCopyOnExit{wordCopy};
        frm_print& window = doch::preview();
        print::PageDocument& doc = window.vp->doc();
        bool frame = false;
        double width = 0;
        double x = 0;
        if (doch::previewMode(mode) && vb::IsNumeric(doch::trimmedBlanks(field.type_code)))
            doch::trapped(QStringLiteral("set_vp_sade_properties"), [&] { placeField(window, field, frame, width, x); });
        DochFieldAction action;
        const bool commandPending = !vb::Trim(r.g_kov).isEmpty();
        doch_command_after_properties(field, x, y, mode, action);
        if (wordCopy && (commandPending || !vb::Trim(r.g_kov).isEmpty()))
            wordCopy->text = vb::Trim(r.g_kov).isEmpty() ? field.text : QString();
        if (wordCopy && !action.word_picture.isEmpty()) {
            wordCopy->type_code = QStringLiteral("-1");
            wordCopy->text = action.word_picture;
        }
        bool draw = true;
        QString logo;
        if (number == 1 && tipul_first_sade(field.text, logo, title_forms)) {
            if (doch::previewMode(mode))
                doc.DrawPicture(logo, 270, 300);
            if (wordCopy) {
                wordCopy->type_code = QStringLiteral("-1");
                wordCopy->text = logo;
            }
            draw = false;
        }
        if (!draw || !doch::previewMode(mode))
            return;
        const bool reordered = doc.Font.name != kReportFont && reorderedType(typeNumber(field.type_code));
        if (reordered)
            field.text = foundationState().sw_rtl ? FixTeur_for_doch(field.text) : vb::StrReverse(field.text);
        // The reordered text is drawn as the bidirectional rules lay it out
        // on a left-to-right line; any other as it came.
        doc.BidiLeftToRight = reordered;
        const auto asStored = qScopeGuard([&doc] { doc.BidiLeftToRight = false; });
        if (!action.link_target.isEmpty()) {
            tipul_link_file(action.link_target, field.text);
            doc.TextBox(field.text, x, y, width, 0, false, false, true);
            doc.EndLink();
        } else if (action.attach) {
            // The attached document takes the field's place; the line goes
            // on below it.
            const QString path = stationSettings().g_belonging_path + field.text;
            if (QFileInfo(folders::toNativePath(path)).isFile()) {
                tipul_attach_file(path);
                y = vb::CLng(std::trunc(doc.CurrentY)) + vb::CLng(16.0 * 210 / r.g_doch_line_divisor);
            }
        } else if (doch::isRichText(field.type_code)) {
            attach_rtf_2_report(field.text, QStringLiteral("string"));
        } else if (r.sw_keep_row_height) {
            // The box wraps at its width; the line below keeps under the
            // tallest box of this one.
            doc.TextBox(field.text, x - width / 16, y, width, 0, true, false, frame);
            doc.TextBox(field.text, x - width / 16, y, width, 0, true, true, frame);
            const double h = doc.TextBoxHeight();
            if (h + y > r.g_doch_row_bottom)
                r.g_doch_row_bottom = vb::CInt(h + y);
        } else {
            doc.TextBox(field.text, x, y, width, 0, false, false, frame);
        }
    });
}

void set_vp_sade_properties(sade_doch& field, bool& frame, double& width, double& x) {
    doch::trapped(QStringLiteral("set_vp_sade_properties"), [&] { placeField(doch::preview(), field, frame, width, x); });
}

void tipul_width_sade(int16_t width, double page_width, double& box_width, int16_t& margin) {
    doch::trapped(QStringLiteral("tipul_width_sade"), [&] {
        const int lineWidth = reportsState().g_doch_line_width;
        double page = page_width;
        // A wide report on a narrow page: the boxes of its narrower fields
        // may reach into the page offset.
        if (page < 12000 && lineWidth > 130) {
            const int o = stationSettings().g_page_offset;
            if (width < vb::CInt(o / 3.0))
                page = o + page - 3.0 * width;
            else if (width < vb::CInt(o / 2.0))
                page = o + page - 2.0 * width;
            else if (width < o)
                page = o + page - width;
        }
        const PlacingBand band = placingBand(lineWidth);
        margin = band.margin;
        box_width = std::min(width * page / band.divisor, page);
    });
}

double tipul_x_sade(double page_width, int16_t margin, int16_t col) {
    double x = 0;
    doch::trapped(QStringLiteral("tipul_x_sade"), [&] {
        const ReportsState& r = reportsState();
        const double constant = r.g_doch_font_size == 12 ? 700 : 200;
        // A report without a width has no column width: every field stands
        // at the constant.
        if (r.g_doch_line_width <= 0) {
            x = constant;
            return;
        }
        x = (page_width - margin) / r.g_doch_line_width * col + constant;
    });
    return x;
}

void tipul_sade_border(sade_doch& field, bool& frame, int32_t& line_color, int16_t& line_width) {
    doch::trapped(QStringLiteral("tipul_sade_border"), [&] {
        if (field.border == QStringLiteral("כ"))
            field.border = QStringLiteral("1");
        else if (field.border == QStringLiteral("ל"))
            field.border = QStringLiteral("0");
        frame = false;
        const int16_t kind = vb::CInt(QStringView(field.border));
        if (kind <= 0)
            return;
        frame = true;
        line_color = kind >= 4 && kind <= 6 ? 255 : kind >= 7 && kind <= 9 ? 16711680 : 0;
        const int group = (kind - 1) % 3 + 1;
        line_width = int16_t(group * 10 + 10);
    });
}

bool tipul_first_sade(const QString& text, QString& logo_path, const QStringList& title_forms) {
    bool found = false;
    doch::trapped(QStringLiteral("tipul_first_sade"), [&] {
        if (!title_forms.contains(vb::Trim(text)))
            return;
        const QString folder = GetCurrentPath(QString());
        logo_path = folder + QStringLiteral("logo_0.bmp");
        if (!QFileInfo::exists(logo_path))
            logo_path = folder + QStringLiteral("logo.bmp");
        found = QFileInfo::exists(logo_path);
    });
    return found;
}

void vp_SetNormal() {
    doch::trapped(QStringLiteral("vp_SetNormal"), [] {
        const ReportsState& r = reportsState();
        print::PageDocument& doc = doch::preview().vp->doc();
        doc.Font.bold = false;
        doc.Font.italic = false;
        doc.Font.underline = false;
        doc.Font.size = r.g_doch_font_size;
        doc.TextColor = 0;
        doc.setSetting(53, 0);
        doc.setSetting(64, 130);
        doc.PenColor = 0;
        doc.setSetting(75, 0);
        doc.PenWidth = 0;
        doc.setSetting(print::kSettingFillColor, 16777215);
        doc.setSetting(print::kSettingZoomStep, r.g_preview_mode);
    });
}

} // namespace veltra
