// The screen's side of the column chooser: the columns it offers and the
// numeric fields it may total, the printout of the chosen columns in the
// printed-columns preview, and the analysis window's grid.

#include "kelet.h"

#include "foundation_state.h"
#include "frm_cols_to_select.h"
#include "frm_preview_cols_to_print.h"
#include "frm_total.h"
#include "grid/flex_grid.h"
#include "field_table.h"
#include "kelet_fault.h"
#include "mdl_arr_doch_pages.h"
#include "reports_state.h"
#include "vb/vb_values.h"

#include "print/page_document.h"
#include "print/print_preview.h"

#include <QListWidget>

namespace veltra {
namespace {

frm_cols_to_select& loadedChooser() {
    frm_cols_to_select* chooser = frm_cols_to_select::loaded();
    if (!chooser)
        throw vb::VbError(vb::ObjectNotSet);
    return *chooser;
}

// The field numbers of the chosen columns, in the chosen order.
QList<int> chosenColumns(const frm_cols_to_select& chooser) {
    QList<int> columns;
    for (int i = 0; i < chooser.list_selected_cols->count(); ++i)
        columns << chooser.list_selected_cols->item(i)->data(Qt::UserRole).toInt();
    return columns;
}

// The printout's column width, twips.
constexpr double kPrintedColumnWidth = 1800;

} // namespace

void kelet::fill_frm_cols_to_select() {
    traced("fill_frm_cols_to_select", [&] {
        frm_cols_to_select& chooser = loadedChooser();
        grid::FlexGrid& numeric = *chooser.flex_numeric_fields;
        for (int field = 1; field <= state.num_sadot && field < flex->Cols(); ++field) {
            if (flex->ColHidden(field))
                continue;
            const QString heading = flex->FixedRows() > 0 ? flex->TextMatrix(0, field) : QString();
            chooser.add_column(heading, field);
            if (isNumericFieldType(arr_sade[field - 1])) {
                const int row = numeric.Rows();
                numeric.setRows(row + 1);
                numeric.setTextMatrix(row, 0, QString::number(field));
                numeric.setTextMatrix(row, 1, heading);
            }
        }
        if (reportsState().g_cols_to_select_caller == QLatin1String("group_flex")) {
            chooser.FillColumn_3_Default();
            numeric.setColComboList(3, foundationState().g_total_captions);
        }
    });
}

void kelet::final_print_flex() {
    traced("final_print_flex", [&] {
        const frm_cols_to_select& chooser = loadedChooser();
        frm_preview_cols_to_print* preview = frm_preview_cols_to_print::loaded();
        if (!preview)
            throw vb::VbError(vb::ObjectNotSet);
        const QList<int> columns = chosenColumns(chooser);
        print::PageDocument& doc = preview->vp_cols_to_print->doc();
        doc.KillDoc();
        doc.StartDoc();
        const double bottom = doc.PageHeight() - doc.MarginBottom;
        double y = doc.MarginTop;
        auto line = [&](int row) {
            if (y > bottom) {
                doc.NewPage();
                y = doc.MarginTop;
            }
            double height = 0;
            for (int i = 0; i < columns.size(); ++i) {
                const int col = columns[i];
                const QString text = col >= 0 && col < flex->Cols() ? flex->TextMatrix(row, col) : QString();
                doc.TextBox(text, doc.MarginLeft + i * kPrintedColumnWidth, y, kPrintedColumnWidth, 0, false, false,
                            false);
                height = std::max(height, doc.TextBoxHeight());
            }
            y += std::max(height, 240.0);
        };
        for (int row = 0; row < flex->Rows(); ++row)
            line(row);
        doc.EndDoc();
        set_page_n_of_m(*preview->vp_cols_to_print, 500);
        preview->vp_cols_to_print->refresh();
    });
}

void kelet::flex_analyze() {
    traced("flex_analyze", [&] {
        const frm_cols_to_select& chooser = loadedChooser();
        frm_total* analysis = frm_total::loaded();
        if (!analysis)
            throw vb::VbError(vb::ObjectNotSet);
        QList<int> columns = chosenColumns(chooser);
        const grid::FlexGrid& numeric = *chooser.flex_numeric_fields;
        QStringList kinds(columns.size());
        for (int row = 1; row < numeric.Rows(); ++row)
            if (numeric.TextMatrix(row, 2) == QLatin1String("-1")) {
                columns << int(vb::Val(numeric.TextMatrix(row, 0)));
                kinds << numeric.TextMatrix(row, 3);
            }
        grid::FlexGrid& group = *analysis->flex_group;
        group.setRows(std::max(flex->Rows(), 1));
        group.setCols(columns.size() + 1);
        group.setFixedRows(std::min(flex->FixedRows(), group.Rows()));
        group.setFixedCols(1);
        for (int row = 0; row < flex->Rows(); ++row)
            for (int i = 0; i < columns.size(); ++i) {
                const int col = columns[i];
                QString text = col >= 0 && col < flex->Cols() ? flex->TextMatrix(row, col) : QString();
                if (row == 0 && !kinds[i].isEmpty())
                    text += QStringLiteral(" - ") + kinds[i];
                group.setTextMatrix(row, i + 1, text);
            }
    });
}

} // namespace veltra
