// Printing the grid: the chooser's chosen columns as a table under a title
// block, in the printed-columns preview, rebuilt at every call.

#include "kelet.h"

#include "CaptionModule.h"
#include "VORIREV.h"
#include "foundation_state.h"
#include "frm_cols_to_select.h"
#include "frm_preview_cols_to_print.h"
#include "frm_tikshoret.h"
#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "mdl_Maintenance_values.h"
#include "mdl_arr_doch_pages.h"
#include "mdl_flex.h"
#include "station_settings.h"
#include "twips_place.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"
#include "z2u_func/c_general.h"

#include "print/page_document.h"
#include "print/print_preview.h"

#include <QDateTime>
#include <QListWidget>
#include <QLocale>

namespace veltra {
namespace {

// The grid column numbers of the chosen columns, in the chosen order.
QList<int> columnsChosen(const frm_cols_to_select& chooser) {
    // The column number travels in each item's user data, so the list's order alone sets the print
    // order and the item's text plays no part.
    QList<int> columns;
    columns.reserve(chooser.list_selected_cols->count());
    for (int i = 0; i < chooser.list_selected_cols->count(); ++i)
        columns << chooser.list_selected_cols->item(i)->data(Qt::UserRole).toInt();
    return columns;
}

// Red and blue are equal in both colours, so they read the same in RGB and BGR byte order.
constexpr uint32_t kPrintTitleMagenta = 0x800080;
constexpr uint32_t kPrintWhite = 0xFFFFFF;
// Each printed column is the grid column and this much wider, twips.
constexpr int kPrintedColumnExtra = 155;

// The day's name is added only in the right-to-left form. The time follows after two blanks, in
// the short format of the same locale.
QString dateLine(bool rtl) {
    const QDateTime now = QDateTime::currentDateTime();
    // The day's name in the interface's language.
    const QLocale locale = rtl ? QLocale(QLocale::Hebrew, QLocale::Israel) : QLocale();
    return locale.toString(now.date(), rtl ? QStringLiteral("dd/MM/yyyy, dddd") : QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral("  ") + locale.toString(now.time(), QLocale::ShortFormat);
}

// Works on its own copy of the text, so the caller's caption stays unchanged.
QString replacedEveryCase(QString text, const QString& word, const QString& by) {
    return text.replace(word, by, Qt::CaseInsensitive);
}

} // namespace

// Lays the title block first, then the table under it, and shows the preview only once the
// document is closed. The choice of columns is saved before it is read. Without a loaded chooser
// or preview it throws before the old document is discarded.
void kelet::final_print_flex() {
    reported("final_print_flex", [&] {
        save_last_selected_cols();
        const frm_cols_to_select* chooser = frm_cols_to_select::loaded();
        frm_preview_cols_to_print* preview = frm_preview_cols_to_print::loaded();
        if (!chooser || !preview)
            throw vb::VbError(vb::ObjectNotSet);
        print::PrintPreview& vp = *preview->vp_cols_to_print;
        print::PageDocument& doc = vp.doc();
        const FoundationState& f = foundationState();
        const StationSettings& station = stationSettings();
        const bool rtl = f.sw_rtl;
        // Decides the title's colour, the header's fill and the cells' background. The cells' text
        // colours are printed either way.
        const bool colour = station.sw_to_print_color_table;
        const QList<int> chosen = columnsChosen(*chooser);

        // Page set-up.
        doc.KillDoc();
        vp.setZoom(75);
        int32_t contentWidth = 0;
        // The sum of the plain grid widths; the extra added to each printed column is not in it.
        for (int g : chosen)
            contentWidth += flex->ColWidth(g);
        int16_t extra = 0;
        set_flex_property(doc, extra, contentWidth);
        // Used by the right-to-left title only. With extra at 0 the boxes of the first line start
        // at 6800, 4800 and 2800.
        const double anchor = 6800 + extra;
        doc.MarginTop = 1000;
        doc.StartDoc();

        // Title block.
        doc.Font = print::PrintFont{};
        doc.TextColor = 0;
        doc.TextAlign = print::kAlignLeft;
        doc.PenColor = 0;
        // The title's texts are in reading order: its lines read from the
        // right in the right-to-left interface, from the left in the other,
        // each Hebrew word of the host's from the right in both.
        doc.ReadingOrder = true;
        // The date line is set as a left-to-right line in both interfaces. Direction and alignment
        // take the interface's side only after it.
        doc.LeftToRightLine = true;
        doc.setPageHeader(dateLine(rtl));
        doc.LeftToRightLine = !rtl;
        doc.TextAlign = rtl ? print::kAlignRight : print::kAlignLeft;
        doc.TableBorder = print::kTableBorderAll;
        doc.TextColor = colour ? kPrintTitleMagenta : 0;
        doc.Font.name = QStringLiteral("Arial");
        doc.Font.bold = true;
        doc.Font.size = 12;
        doc.FillColor = kPrintWhite;
        // These four captions serve the left-to-right title; the other branch writes its labels
        // itself.
        const QString concCaption = GetCaption(QStringLiteral("PrintFlexConc"), QStringLiteral(" קונצרן"));
        const QString hevraCaption = GetCaption(QStringLiteral("PrintFlexHevra"), QStringLiteral(" חברה"));
        const QString knisaCaption = GetCaption(QStringLiteral("PrintFlexKnisa"), QStringLiteral("כניסה"));
        const QString windowCaption = GetCaption(QStringLiteral("PrintFlexWindow"), QStringLiteral(" חלון"));
        // Unlike the chooser and the preview, these windows may be absent: their texts are then
        // empty and the print goes on.
        const frm_tikshoret* link = frm_tikshoret::loaded();
        const QString conc = link ? link->conc : QString();
        const QString hevra = link ? link->hevra : QString();
        const QString initTitle = link ? link->init_title : QString();
        const QString mainCaption = VORIREV::loaded() ? VORIREV::loaded()->windowTitle() : QString();
        auto box = [&](const QString& text, double left, double top, double width) {
            doc.TextBox(text, left, top, width, 0, false, false, false);
        };
        if (rtl) {
            // Each label before its value as the line reads, from the right
            // (the texts are in reading order).
            box(QStringLiteral("קונצרן  ") + conc, anchor, 700, 4000);
            box(QStringLiteral("חברה  ") + hevra, anchor - 2000, 700, 4000);
            box(initTitle, anchor - 4000, 700, 4000);
            box(vb::Trim(mainCaption), anchor - 2000, 1100, 6000);
            box(QStringLiteral(" חלון:   ") + WindowCaptionFrom4gl, anchor, 1500, 4000);
        } else {
            box(concCaption + QLatin1Char(' ') + conc, 500, 700, 4000);
            box(hevraCaption + QLatin1Char(' ') + hevra, 2500, 700, 4000);
            box(vb::StrReverse(initTitle), 4500, 700, 4000);
            // The entry word inside the main window's caption is exchanged for its translated
            // caption, and the rest of the title stays.
            box(vb::Trim(replacedEveryCase(mainCaption, QStringLiteral("כניסה"), knisaCaption)), 500, 1100, 6000);
            box(windowCaption + QStringLiteral(": ") + WindowCaption(), 500, 1500, 4000);
        }
        // The table starts below the title block.
        doc.CurrentY = std::max(doc.CurrentY, 1500 + doc.TextBoxHeight());

        // The table.
        doc.Text(QString());
        // Undoes the title's colour before the table begins.
        doc.TextColor = 0;
        // A station that names no font prints the table in the report's
        // own font.
        const QString tableFont = vb::Trim(rtl ? station.g_gtw420_klt_2 : station.g_font_name);
        doc.Font.name = tableFont.isEmpty() ? print::PrintFont().name : tableFont;
        // The size is kept as text. One that is not a number ends the print here, before the table
        // is started and the preview shown.
        const std::optional<double> fontSize = vb::numericValue(station.g_grid_font_size);
        if (!fontSize)
            throw vb::VbError(vb::TypeMismatch);
        doc.Font.size = *fontSize;
        doc.Font.bold = false;
        doc.StartTable();
        // Table columns count from the left, so the right-to-left table takes the choice
        // backwards: 2, 5, 3 becomes 3, 5, 2, and the first chosen column stands at the right.
        QList<int> order = chosen;
        if (rtl)
            std::reverse(order.begin(), order.end());
        QStringList headers, format;
        for (int g : order) {
            headers << flex->TextMatrix(0, g);
            // A provisional width for each column, two columns giving "2300|2300". The loop below
            // replaces it with the real one.
            format << QStringLiteral("2300");
        }
        doc.AddTable(format.join(QLatin1Char('|')), headers.join(QLatin1Char('|')), QString(),
                     colour ? uint32_t(general().convert_constants(QStringLiteral("kot_color"))) : kPrintWhite);
        // Leaves out the caption row, which is already the table's header. Table row r is
        // therefore grid row r, from 1 to bodyRows.
        const int bodyRows = flex->Rows() - 1;
        // The table was added with an empty body, so its size must be set before any cell is
        // filled.
        doc.setTableCell(print::kTableRows, 0, 0, bodyRows);
        doc.setTableCell(print::kTableCols, 0, 0, int(chosen.size()));
        const int cols = doc.TableCell(print::kTableCols).toInt();
        const QColor gridFore = flex->ForeColor();
        const QColor gridBack = flex->BackColor();
        for (int c = 1; c <= cols && c <= order.size(); ++c) {
            const int g = order[c - 1];
            // A grid column 1000 wide is printed 1155 wide.
            doc.setTableCell(print::kTableColWidth, 1, c, bodyRows, c, flex->ColWidth(g) + kPrintedColumnExtra);
            if (!rtl) {
                doc.setTableCell(print::kTableColAlign, 1, c, bodyRows, c, print::kTableAlignLeft);
            } else {
                // Column g shows field g, which is arr_sade[g - 1]. An alignment other than these
                // two leaves the column as the table has it.
                const QString w = get_alignment(arr_sade[g - 1].type);
                if (w == QLatin1String("LEFT_ALIGN"))
                    doc.setTableCell(print::kTableColAlign, 1, c, bodyRows, c, print::kTableAlignLeft);
                else if (w == QLatin1String("RIGHT_ALIGN"))
                    doc.setTableCell(print::kTableColAlign, 1, c, bodyRows, c, print::kTableAlignRight);
            }
            // Takes the text as the grid displays it, not the stored text. An invalid colour means
            // the cell has none of its own, and the grid's colour is used.
            auto cell = [&](int r) {
                doc.setTableCell(print::kTableCellText, r, c, flex->TextDisplay(r, g));
                if (colour) {
                    const QColor back = flex->CellBackColor(r, g);
                    doc.setTableCell(print::kTableCellBackColor, r, c, vb::colorNumber(back.isValid() ? back : gridBack));
                }
                const QColor fore = flex->CellForeColor(r, g);
                doc.setTableCell(print::kTableCellForeColor, r, c, vb::colorNumber(fore.isValid() ? fore : gridFore));
            };
            // The direction changes only the order of filling; each cell is addressed by its row,
            // so the records keep their places.
            if (rtl)
                for (int r = bodyRows; r >= 1; --r)
                    cell(r);
            else
                for (int r = 1; r <= bodyRows; ++r)
                    cell(r);
        }
        // Without colour the header has a white fill like the rest, so bold sets it apart.
        if (!colour)
            doc.setTableCell(print::kTableCellBold, 0, 1, 0, cols, true);
        doc.EndTable();
        doc.EndDoc();

        // Page numbers and showing.
        doc.ReadingOrder = false;
        doc.LeftToRightLine = false;
        doc.Font.name = QStringLiteral("Veltra_Z2U");
        // Comes after EndDoc, when the number of pages is settled.
        set_page_n_of_m(vp, 500);
        // Leaves 200 twips free on each side and the lowest ninth of the form: a form of 12000 by
        // 9000 gives a preview of 11600 by 8000.
        placeTwips(&vp, 200, 0, twipsOf(preview, "Width") - 400, twipsOf(preview, "Height") * 8 / 9);
        vp.show();
        vp.refresh();
    });
}

} // namespace veltra
