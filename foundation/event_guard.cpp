/*
 * Passes an escaped error to tipul_vb_err and, should that throw a VbError or standard exception,
 * writes the new error to the error document.
 */
#include "event_guard.h"

#include "mdl_system.h"

namespace veltra {

void reportEscaped(int number, const QString& description, const QString& procText, bool fatal) {
    try {
        tipul_vb_err(number, description, procText, fatal);
    } catch (const vb::VbError& e) {
        // Records the reporter's own error, not the number and description passed in.
        write_to_err_doc(e.number(), QStringLiteral("proc:  ") + procText + QStringLiteral("   ;  ") + e.description());
    } catch (const std::exception& e) {
        write_to_err_doc(kInternalError,
                         QStringLiteral("proc:  ") + procText + QStringLiteral("   ;  ") + QString::fromLocal8Bit(e.what()));
    }
}

} // namespace veltra
