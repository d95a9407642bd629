#include "frm_print_menu.h"

#include "loaded_forms.h"

namespace veltra {

frm_print_menu::frm_print_menu(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("frm_print_menu"));
    loadedForms().load(this);
}

frm_print_menu::~frm_print_menu() = default;

} // namespace veltra
