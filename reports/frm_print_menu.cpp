#include "frm_print_menu.h"

namespace veltra {

frm_print_menu::frm_print_menu(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("frm_print_menu"));
}

frm_print_menu::~frm_print_menu() = default;

} // namespace veltra
