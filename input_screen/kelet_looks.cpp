// How a value looks in its field: a document or web address underlined in
// dark blue, a negative number in the station's negative colour, both giving
// way to a text colour the host sent for the cell; the special-font cells,
// the link panel's font and the colours a field has by its definition.
//
// The host's text colour of a cell is the second part (characters 11-20) of
// the cell's kept colour data (kelet_colours.cpp); blank, or the editing
// look's "-1", is none.

#include "kelet.h"
#include "kelet_letters.h"

#include "VlpTextBox.h"

#include "LinkBox.h"
#include "field_types.h"
#include "foundation_state.h"
#include "grid/flex_grid.h"
#include "host_number_picture.h"
#include "kelet_fault.h"
#include "kelet_grid_layout.h"
#include "kelet_widget_colours.h"
#include "mdl_system.h"
#include "mdl_system_services.h"
#include "station_settings.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"

#include <QFont>
#include <QLineEdit>

namespace veltra {
namespace {

using namespace kelet_letters;

QColor colorOf(int32_t number) { return vb::colorFromNumber(qint64(number)); }

bool isLink(const QString& value) {
    bool link = false;
    guarded(QStringLiteral("check_whether_doc_or_address---mdl_system"), [&] { link = is_doc_or_address(value); });
    return link;
}

bool negativeNumber(const QString& value) { return vb::IsNumeric(value) && number_of_text(value) < 0; }
bool negativePercent(const QString& value) {
    return value.startsWith(QLatin1Char('-')) && value.contains(QLatin1Char('%'));
}

int32_t negativeColour() { return int32_t(vb::Val(stationSettings().g_display_negative_numbers)); }

// Whether the host gave the cell's text its own colour.
bool hostTextColour(const grid::FlexGrid& flex, int row, int col) {
    if (row < 0 || row >= flex.Rows() || col < 0 || col >= flex.Cols())
        return false;
    // Read in place: every value the host sends passes through here.
    const QVariant data = flex.CellData(row, col);
    if (!data.isValid())
        return false;
    const QString text = data.toString();
    QStringView fore = QStringView(text).mid(10, 10);
    while (!fore.isEmpty() && fore.front() == QLatin1Char(' '))
        fore = fore.sliced(1);
    while (!fore.isEmpty() && fore.back() == QLatin1Char(' '))
        fore.chop(1);
    return !fore.isEmpty() && vb::Val(fore) >= 0;
}

} // namespace

void kelet::edit_sadot(const QString& text, int16_t i) {
    reported("edit_sadot", [&] {
        if (vb::Trim(text).isEmpty() || hostTextColour(*flex, paging.currentRow(), kelet_grid::fieldColumn(i)))
            return;
        const bool link = isLink(text);
        sadot_init_gotfocus(i, false);
        QLineEdit* field = kelet_widgets::formField(sadot, i);
        QFont font = field->font();
        font.setUnderline(link);
        field->setFont(font);
        if (link) {
            kelet_widgets::setForeColor(field, colorOf(colour("vbBlue_dark")));
        } else {
            kelet_widgets::setForeColor(field, colorOf(colour("vbBlack")));
            closeFrmStopProccess();
        }
    });
}

void kelet::flex_edit_sadot(const QString& value, int row, int col) {
    reported("flex_edit_sadot", [&] {
        if (vb::Trim(value).isEmpty() || hostTextColour(*flex, row, col))
            return;
        const bool link = isLink(value);
        QFont font = flex->CellFont(row, col);
        // A cell keeps a font of its own only when it needs one.
        if (font.underline() != link) {
            font.setUnderline(link);
            flex->setCellFont(row, col, font);
        }
        if (link) {
            flex->setCellForeColor(row, col, colorOf(colour("vbBlue_dark")));
            return;
        }
        // The cell's own text is the value written, mostly: then the checks
        // just made hold for it.
        const QString text = flex->TextMatrix(row, col);
        if (text == value)
            colour_by_sign(row, col, text);
        else
            set_color_num_neg_zar(row, col, text);
    });
}

void kelet::set_color_num_neg_rahav(int16_t i, const QString& value) {
    reported("set_color_num_neg_rahav", [&] {
        if (hostTextColour(*flex, paging.currentRow(), kelet_grid::fieldColumn(i)) || !isNumericFieldType(arr_sade[i - 1]))
            return;
        const bool negative = negativePercent(value) || negativeNumber(value);
        kelet_widgets::setForeColor(kelet_widgets::formField(sadot, i),
                                    colorOf(negative ? negativeColour() : colour("vbBlack")));
    });
}

void kelet::set_color_num_neg_zar(int row, int col, const QString& value) {
    reported("set_color_num_neg_zar", [&] {
        // A document or address keeps its link look: the cell writers
        // colour a value after its editing look.
        if (hostTextColour(*flex, row, col) || isLink(value))
            return;
        colour_by_sign(row, col, value);
    });
}

void kelet::colour_by_sign(int row, int col, const QString& value) {
    const bool numeric = vb::IsNumeric(value);
    const double number = numeric ? number_of_text(value) : 0;
    if (numeric && number == 0)
        return;
    // The row-key column and column 0 hold no field: nothing to colour.
    const int field = kelet_grid::fieldOfColumn(col);
    if (field < 1 || field > arr_sade.count())
        return;
    const sade_details& record = arr_sade[field - 1];
    const bool negative = (isNumericFieldType(record) && negativePercent(value)) || (numeric && number < 0);
    if (negative) {
        flex->setCellForeColor(row, col, colorOf(negativeColour()));
        return;
    }
    // Black is what a cell without a colour of its own shows already.
    const QColor own = flex->CellForeColor(row, col);
    if (!own.isValid())
        return;
    const QColor black = colorOf(colour("vbBlack"));
    if (own != black)
        flex->setCellForeColor(row, col, black);
}

void kelet::UpdateLinkBoxFont() {
    reported("UpdateLinkBoxFont", [&] {
        const StationSettings& station = stationSettings();
        QFont font;
        font.setBold(station.sw_font_bold);
        font.setUnderline(station.sw_font_underline);
        font.setItalic(station.sw_font_italic);
        if (!station.g_font_name.isEmpty())
            font.setFamily(station.g_font_name);
        const double size = vb::Val(station.g_font_size);
        if (size > 0)
            font.setPointSizeF(size);
        // A Qt font has no character set: the Hebrew of the right-to-left
        // interface is drawn from the text itself.
        FrmtLinkBox->setFontObject(font);
    });
}

bool kelet::IsOnlyFontZ2U(int row, int col) {
    bool result = false;
    reported("IsOnlyFontZ2U", [&] {
        if (row == kelet_grid::kCaptionRow)
            return;
        const sade_details& record = arr_sade[kelet_grid::fieldOfColumn(col) - 1];
        result = vb::Trim(record.format).toUpper() == QLatin1String("Z2U") ||
                 (stationSettings().g_display_negative_format == 1 &&
                  (record.type == QLatin1String("1") || record.type == QLatin1String("5") ||
                   record.type == QLatin1String("261")));
    });
    return result;
}

int32_t kelet::GetOriginalBackColor(int16_t idx) {
    int32_t result = 0;
    reported("GetOriginalBackColor", [&] {
        const sade_details& record = arr_sade[idx];
        if (record.sw_locked_col == kYes)
            result = colour("locked_col");
        else if (record.hova == QStringLiteral("ה") || record.bdika == QStringLiteral("ל") ||
                 record.bdika == QStringLiteral("ע"))
            result = colour("enabled_col");
        else if (record.key == kYes)
            result = colour("key_col");
        else
            result = colour("regular_col");
    });
    return result;
}

int32_t kelet::GetOriginalForeColor(const QVariant& value) {
    int32_t result = 0;
    reported("GetOriginalForeColor", [&] {
        const QString text = value.toString();
        if (vb::Trim(text).isEmpty())
            result = colour("vbBlack");
        else if (isLink(text))
            result = colour("vbBlue_dark");
        else if (negativeNumber(text) || negativePercent(text))
            result = negativeColour();
        else
            result = colour("vbBlack");
    });
    return result;
}

} // namespace veltra
