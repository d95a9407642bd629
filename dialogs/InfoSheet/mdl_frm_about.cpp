#include "mdl_frm_about.h"

#include "frm_about.h"

namespace veltra::info_sheet::mdl_frm_about {

const dialog_library::Library& library() {
    static const dialog_library::Library instance(QStringLiteral("InfoSheet"), QStringLiteral(" Dll_frm_about --- "));
    return instance;
}

dialog_library::DefaultForm<frm_about>& form() {
    static dialog_library::DefaultForm<frm_about> instance;
    return instance;
}

} // namespace veltra::info_sheet::mdl_frm_about
