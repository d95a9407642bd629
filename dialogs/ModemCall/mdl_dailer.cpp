#include "mdl_dailer.h"

#include "frm_dailer.h"

namespace veltra::modem_call::mdl_dailer {

const dialog_library::Library& library() {
    static const dialog_library::Library instance(QStringLiteral("ModemCall"), QStringLiteral(" Dll_frm_dailer --- "));
    return instance;
}

dialog_library::DefaultForm<frm_dailer>& form() {
    static dialog_library::DefaultForm<frm_dailer> instance;
    return instance;
}

QString& modemPort() {
    static QString port;
    return port;
}

} // namespace veltra::modem_call::mdl_dailer
