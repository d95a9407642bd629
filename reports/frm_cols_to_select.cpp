#include "frm_cols_to_select.h"

#include "CaptionModule.h"
#include "foundation_state.h"
#include "grid/flex_grid.h"
#include "loaded_forms.h"
#include "reports_state.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace veltra {
namespace {
frm_cols_to_select* loadedInstance = nullptr;
} // namespace

frm_cols_to_select::frm_cols_to_select(QWidget* parent)
    : QDialog(parent), list_all_cols(new QListWidget(this)), list_selected_cols(new QListWidget(this)),
      flex_numeric_fields(new grid::FlexGrid(this)) {
    setObjectName(QStringLiteral("frm_cols_to_select"));
    list_all_cols->setObjectName(QStringLiteral("list_all_cols"));
    list_selected_cols->setObjectName(QStringLiteral("list_selected_cols"));
    flex_numeric_fields->setObjectName(QStringLiteral("flex_numeric_fields"));
    flex_numeric_fields->setCols(4);
    flex_numeric_fields->setRows(1);
    flex_numeric_fields->setFixedRows(1);
    flex_numeric_fields->setTextMatrix(0, 1, GetCaption(QStringLiteral("flex_numeric_fields_1"), QStringLiteral("שדה לסיכום")));
    flex_numeric_fields->setTextMatrix(0, 2, GetCaption(QStringLiteral("flex_numeric_fields_2"), QStringLiteral("כן/לא")));
    flex_numeric_fields->setTextMatrix(0, 3, GetCaption(QStringLiteral("flex_numeric_fields_3"), QStringLiteral("סוג חישוב")));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* lists = new QHBoxLayout;
    lists->addWidget(list_all_cols);
    lists->addWidget(list_selected_cols);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(flex_numeric_fields, 1);
    layout->addWidget(buttons);
    setLayoutDirection(foundationState().sw_rtl ? Qt::RightToLeft : Qt::LeftToRight);

    loadedForms().load(this);
    loadedInstance = this;
}

frm_cols_to_select::~frm_cols_to_select() {
    if (loadedInstance == this)
        loadedInstance = nullptr;
    loadedForms().unload(this);
}

// Unloaded, it is no longer loaded, even before it is gone.
frm_cols_to_select* frm_cols_to_select::loaded() {
    return loadedInstance && loadedForms().indexOf(loadedInstance) >= 0 ? loadedInstance : nullptr;
}

void frm_cols_to_select::before_print_flex() {
    flex_numeric_fields->setVisible(reportsState().g_cols_to_select_caller == QLatin1String("group_flex"));
}

void frm_cols_to_select::add_column(const QString& caption, int grid_col) {
    auto* item = new QListWidgetItem(caption, list_all_cols);
    item->setData(Qt::UserRole, grid_col);
}

} // namespace veltra
