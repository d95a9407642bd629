/*
 * Gives an input-screen grid its starting look, scrolls it, reads and writes its key texts, and
 * fits the page of its print preview to a table's width. Each public function runs its body inside
 * guarded under its own name, and failed checks are raised there as VbError. Row and column
 * arguments that come as a QVariant pass through toInt or toRow before the grid sees them. Only
 * the key writer needs the active input screen; the others work on the grid or document they are
 * given.
 */
#include "mdl_flex.h"

#include "foundation_state.h"
#include "grid/flex_grid.h"
#include "kelet.h"
#include "print/page_document.h"
#include "station_settings.h"
#include "vb/vb_values.h"

#include <QFont>

namespace veltra {

void set_flex_property(print::PageDocument& preview, int16_t& w_delta, int32_t w_width) {
    guarded(QStringLiteral("set_flex_property--- mdl_flex"), [&] {
        preview.setOrientation(print::kPortrait);
        // Read after portrait is set, because this width serves both the fit test and the
        // difference reported at the end.
        const int32_t portraitWidth = int32_t(preview.PageWidth());
        w_delta = int16_t(portraitWidth);
        preview.MarginLeft = 360;
        preview.MarginRight = 460;
        // An exact fit stays portrait: on a page 11906 twips wide a table of 11086 plus 820 of
        // margins fits, one of 11087 turns the page.
        if (portraitWidth - (w_width + 460 + 360) < 0)
            preview.setOrientation(print::kLandscape);
        // The page width is asked for again because it follows the orientation.
        w_delta = int16_t(int32_t(preview.PageWidth()) - portraitWidth);
    });
}
namespace {

// A value with no numeric reading raises a type mismatch instead of passing as row or column 0.
int toInt(const QVariant& value) {
    const std::optional<double> number = vb::numericValue(value);
    if (!number)
        throw vb::VbError(vb::TypeMismatch);
    return vb::CInt(*number);
}

// A grid row: a screen holds up to 64,000 rows, past the range of an
// Integer.
int toRow(const QVariant& value) {
    const std::optional<double> number = vb::numericValue(value);
    if (!number)
        throw vb::VbError(vb::TypeMismatch);
    // CLng rather than CInt, since a row such as 40000 does not fit 16 bits.
    return vb::CLng(*number);
}

} // namespace

void flex_set_defaults(grid::FlexGrid* flex) {
    guarded(QStringLiteral("flex_set_defaults--- mdl_flex"), [&] {
        if (!flex)
            throw vb::VbError(vb::ObjectNotSet);
        const bool rtl = foundationState().sw_rtl;
        const StationSettings& station = stationSettings();
        // The Hebrew font for the right-to-left interface; its character set
        // comes with the font's name here. A station without a name keeps
        // the program's font: a font asked for by no name is whichever the
        // system lists first, a symbol font among them.
        const QString family = vb::Trim(rtl ? station.g_gtw420_klt_2 : station.g_font_name);
        QFont font = family.isEmpty() ? QFont() : QFont(family);
        const double size = vb::Val(station.g_grid_font_size);
        // A setting that holds no number gives 0, and the font then keeps its own size.
        if (size > 0)
            font.setPointSizeF(size);
        font.setBold(station.sw_grid_font_bold);
        flex->setFont(font);

        flex->setVisible(false);
        flex->setRightToLeft(rtl);
        flex->setRows(1);
        flex->setCols(1);
        flex->setCellPicture(0, 0, QStringLiteral("no_curr_rec"));
        flex->setFixedCols(1);
        flex->setColWidth(0, 350);
        flex->setFixedRows(1);

        // Drawing waits until the options are set; the screen edits its
        // cells itself, and the user may widen its columns.
        flex->setRedraw(grid::RedrawNone);
        flex->setEditable(grid::EditNone);
        flex->setFrozenCols(0);
        flex->setEditMaxLength(0);
        flex->setScrollTips(false);
        flex->setAllowUserResizing(grid::ResizeColumns);
        flex->setToolTipText(QString());
        flex->setRedraw(grid::RedrawDirect);
    });
}

void flex_focuse_line(grid::FlexGrid* flex, const QVariant& w_line) {
    guarded(QStringLiteral("flex_focuse_line--- mdl_flex"), [&] {
        const int line = toInt(w_line);
        // The last row shown counts as out of view: with rows 10 to 20 shown, 19 stays put while
        // 20 and 9 become the top row.
        if (line > flex->BottomRow() - 1 || line < flex->TopRow())
            flex->setTopRow(line);
    });
}

void flex_focuse_col(grid::FlexGrid* flex, const QVariant& w_col) {
    guarded(QStringLiteral("flex_focuse_col--- mdl_flex"), [&] {
        const int col = toInt(w_col);
        // The leftmost column can itself be cut off at the edge; its negative position tells that.
        if (col > flex->RightCol() || col < flex->LeftCol() || flex->ColPos(col) < 0)
            flex->setLeftCol(col);
    });
}

QVariant find_no_new_line_by_key(grid::FlexGrid* flex) {
    QVariant result;
    guarded(QStringLiteral("find_no_new_line_by_key--- mdl_flex"), [&] {
        const int rows = flex->Rows();
        const int col = flex->Col();
        // Row 0 is the heading, so a grid with nothing but the heading gives 1.
        for (int i = 1; i < rows; ++i) {
            if (flex->TextMatrix(i, col).isEmpty()) {
                result = QVariant::fromValue(int16_t(i));
                return;
            }
        }
        result = QVariant::fromValue(int16_t(rows));
    });
    return result;
}

void flex_save_key_at_zero_col(grid::FlexGrid* flex, const QVariant& w_row) {
    guarded(QStringLiteral("flex_save_key_at_zero_col--- mdl_flex"), [&] {
        const int row = toRow(w_row);
        // Emptied first because the key is built by appending; a second save would otherwise
        // double it. Texts "12" and "A7" give "12A7", with no separator.
        flex->setTextMatrix(row, 0, QString());
        kelet& screen = kelet::active();
        const int16_t keys = screen.t_num_frez_cols;
        for (int16_t i = 1; i <= keys; ++i) {
            // calc_col gets a copy, so that nothing done to its argument can move the loop's
            // counter.
            int16_t field = i;
            const int col = screen.calc_col(field);
            flex->setTextMatrix(row, 0, flex->TextMatrix(row, 0) + flex->TextMatrix(row, col));
        }
    });
}

} // namespace veltra
