#include "frm_print.h"

#include "foundation_state.h"
#include "loaded_forms.h"
#include "mdl_arr_doch.h"
#include "mdl_system.h"
#include "report_stream.h"
#include "reports_state.h"

#include "flex_grid.h"
#include "print/print_preview.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {

frm_print::frm_print(QWidget* parent)
    : QWidget(parent), vp(new Preview(this)), Frame1(new QFrame(this)), picBtn5(new QToolButton(this)),
      lbl_num_pages(new QLabel(this)),
      flex_vp_to_excel(new grid::FlexGrid(this)) {
    setObjectName(QStringLiteral("frm_print"));
    loadedForms().load(this);
    vp->setObjectName(QStringLiteral("vp"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* wait = new QVBoxLayout(Frame1);
    wait->addWidget(new QLabel(QStringLiteral("אנא המתן"), Frame1));
    Frame1->hide();
    picBtn5->setObjectName(QStringLiteral("picBtn5"));
    picBtn5->setEnabled(false);
    connect(picBtn5, &QToolButton::clicked, this, [] { continue_paused_report(); });
    lbl_num_pages->setObjectName(QStringLiteral("lbl_num_pages"));
    flex_vp_to_excel->setObjectName(QStringLiteral("flex_vp_to_excel"));
    flex_vp_to_excel->setFixedRows(0);
    flex_vp_to_excel->setFixedCols(0);
    flex_vp_to_excel->setRows(0);
    flex_vp_to_excel->setCols(0);
    flex_vp_to_excel->hide();
    reportsState().g_doch_grid_col = 0;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picBtn5, 0, Qt::AlignLeading);
    layout->addWidget(lbl_num_pages, 0, Qt::AlignLeading);
    layout->addWidget(Frame1);
    layout->addWidget(vp, 1);
}

frm_print::~frm_print() {
    // The next report starts its page afresh (as a page start does, also
    // when the report went to a text file), and the export table's types go
    // with the table.
    ReportsState& r = reportsState();
    r.doch_cursor.curr_y = 100;
    r.doch_cursor.sade_count = 0;
    r.sw_keep_row_height = false;
    r.arr_doch_cell_types.reset();
    // The screen the user returns to knows that the preview has just
    // closed.
    foundationState().sw_back_from_preview = true;
}

frm_print* frm_print::loaded() { return qobject_cast<frm_print*>(loadedForm(QStringLiteral("frm_print"))); }

void frm_print::ConfigureButtons() {}

void frm_print::prepare_to_send_email_or_fax() {}

void frm_print::print_doc() { print_doch_mult_printers(-1); }

} // namespace veltra
