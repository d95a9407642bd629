/*
 * Composes and shows the box that trapped() raises when it catches an error.
 */
#include "rtfpad_error.h"

#include "message_box/message_box.h"

namespace veltra::rtfpad {

QString procedureText(const QString& name) { return QStringLiteral(" Ocx_RtfPad --- ") + name; }

void show_vb_error(QWidget* owner, int number, const QString& description, const QString& procedure) {
    // Out of memory replaces the caller's description with a fixed text asking the user to close
    // at least one application.
    const QString what = number == vb::OutOfMemory
                             ? QString::fromUtf8("אין די משאבים במערכת, יש לסגור יישום אחד לפחות .....")
                             : description;
    // The procedure text comes last, and the tests recognise a box by that ending.
    const QString text = QString::fromUtf8("מספר השגיאה  :") + QString::number(number) + QStringLiteral("\r\n") +
                         QString::fromUtf8("תאור השגיאה :") + what + QStringLiteral("\r\n") +
                         QString::fromUtf8("השגיאה ארעה בפרוצדורה :") + procedure;
    msgbox::show(owner, text, msgbox::Critical | msgbox::RightToLeft, QString::fromUtf8("שגיאה בתוכנת VB"));
}

} // namespace veltra::rtfpad
