#include "frm_expose_hide_cols.h"

#include "event_guard.h"
#include "grid/flex_grid.h"
#include "kelet.h"
#include "loaded_forms.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltra {

namespace {

// The tick cell's text when ticked.
const QString kTicked = QStringLiteral("-1");

} // namespace

frm_expose_hide_cols::frm_expose_hide_cols(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_expose_hide_cols"));
    setWindowTitle(QStringLiteral("ביטול הסתרת עמודות"));
    setLayoutDirection(Qt::RightToLeft);
    loadedForms().load(this);
    flex_expose_cols = new grid::FlexGrid(this);
    flex_expose_cols->setObjectName(QStringLiteral("flex_expose_cols"));
    cmd_ok = new QPushButton(QStringLiteral("אישור"), this);
    cmd_cancel = new QPushButton(QStringLiteral("ביטול"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmd_ok);
    buttons->addWidget(cmd_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(flex_expose_cols);
    layout->addLayout(buttons);
    connect(cmd_ok, &QPushButton::clicked, this, &frm_expose_hide_cols::cmd_ok_Click);
    connect(cmd_cancel, &QPushButton::clicked, this, &frm_expose_hide_cols::cmd_cancel_Click);
    connect(flex_expose_cols, &grid::FlexGrid::Click, this, &frm_expose_hide_cols::flex_expose_cols_Click);

    guarded(QStringLiteral("Form_Load---frm_expose_hide_cols"), [this] {
        grid::FlexGrid& list = *flex_expose_cols;
        list.setCols(3);
        list.setRows(1);
        list.setFixedRows(1);
        list.setFixedCols(0);
        list.setColHidden(2, true);
        list.setTextMatrix(0, 0, QStringLiteral("עמודה"));
        list.setTextMatrix(0, 1, QStringLiteral("בטל הסתרה"));
        list.setCell(grid::cell::Alignment, 0, 0, int(grid::AlignCenterCenter), 0, 1);
        list.setColDataType(1, grid::DataTypeBoolean);
        kelet::active().Initialize_flex_expose_cols();
    });
}

frm_expose_hide_cols::~frm_expose_hide_cols() { loadedForms().unload(this); }

void frm_expose_hide_cols::flex_expose_cols_Click() {
    guarded(QStringLiteral("flex_expose_cols_Click"), [this] {
        grid::FlexGrid& list = *flex_expose_cols;
        const int row = list.Row(), col = list.Col();
        if (row < 1 || col < 0 || list.ColDataType(col) != grid::DataTypeBoolean)
            return;
        list.setTextMatrix(row, col, list.TextMatrix(row, col) == kTicked ? QString() : kTicked);
    });
}

void frm_expose_hide_cols::cmd_ok_Click() {
    guarded(QStringLiteral("cmd_ok_Click"), [this] {
        kelet::active().update_hide_cols();
        close();
    });
}

void frm_expose_hide_cols::cmd_cancel_Click() {
    guarded(QStringLiteral("cmd_cancel_Click"), [this] { close(); });
}

} // namespace veltra
