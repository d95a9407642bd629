/*
 * Turns an escaped exception into the number and text of an error box. Library::trapped() passes
 * what it catches to failureOf(), then show_vb_error() lays the result out with errorText() and
 * shows it without an owner window.
 */
#include "dialog_library.h"

#include "message_box/message_box.h"
#include "vb/vb_values.h"

#include <new>
#include <utility>

namespace veltra::dialog_library {
namespace {

// What a failure that is not one of the language's run-time errors reports.
constexpr int kInternalError = 51;

} // namespace

QString errorText(int number, const QString& description, const QString& procedure) {
    // The number decides, not the exception's type, so a VbError carrying OutOfMemory gets this
    // text as well and its description is dropped.
    const QString what =
        number == vb::OutOfMemory ? QStringLiteral("אין די משאבים במערכת, יש לסגור יישום אחד לפחות .....") : description;
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("VB שגיאה בתכנת") + crlf + QStringLiteral("מספר השגיאה  :") + QString::number(number) +
           crlf + QStringLiteral("תאור השגיאה  :") + what + crlf + QStringLiteral("השגיאה ארעה בפרוצדורה  :") +
           procedure + crlf;
}

Library::Library(QString name, QString memberPrefix) : name_(std::move(name)), memberPrefix_(std::move(memberPrefix)) {}

// OK only, no icon.
void Library::show_vb_error(int number, const QString& description, const QString& procedure) const {
    msgbox::show(nullptr, errorText(number, description, procedure), msgbox::OkOnly, name_);
}

Failure failureOf(const std::exception& error) {
    // A VbError keeps its own number and description. What is neither that nor bad_alloc becomes
    // 51 with its what() text, read in the local 8-bit encoding.
    if (const auto* vbError = dynamic_cast<const vb::VbError*>(&error))
        return {vbError->number(), vbError->description()};
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return {vb::OutOfMemory, vb::errorDescription(vb::OutOfMemory)};
    return {kInternalError, QString::fromLocal8Bit(error.what())};
}

} // namespace veltra::dialog_library
