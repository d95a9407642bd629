/*
 * Holds the library's single instances, each made on first use and kept for the run; callers get
 * references, so what one writes the others read.
 */
#include "mdl_sort.h"

#include "frm_sort.h"

namespace veltra::order_picker::mdl_sort {

const dialog_library::Library& library() {
    static const dialog_library::Library instance(QStringLiteral("OrderPicker"), QStringLiteral(" Dll_frm_sort --- "));
    return instance;
}

dialog_library::DefaultForm<frm_sort>& form() {
    static dialog_library::DefaultForm<frm_sort> instance;
    return instance;
}

SortResults& results() {
    static SortResults state;
    return state;
}

} // namespace veltra::order_picker::mdl_sort
