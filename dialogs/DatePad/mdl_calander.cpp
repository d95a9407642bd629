#include "mdl_calander.h"

#include "frm_calander.h"

namespace veltra::date_pad::mdl_calander {

// The class's one member traps nothing, so no member label is used.
const dialog_library::Library& library() {
    static const dialog_library::Library instance(QStringLiteral("DatePad"), QString());
    return instance;
}

dialog_library::DefaultForm<frm_calander>& form() {
    static dialog_library::DefaultForm<frm_calander> instance;
    return instance;
}

QString procedureLabel(const QString& procedure) { return QStringLiteral("dll_DatePad --- ") + procedure; }

} // namespace veltra::date_pad::mdl_calander
