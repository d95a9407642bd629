/*
 * Holds the small services shared by the control's procedures. trap_designer in the header sends
 * caught errors to display_error, which builds the box from errorBoxText, errorBoxTitle and the
 * reading direction of the owner.
 */
#include "shell/mdl_general.h"

#include "shell/designer_messages.h"

#include "keyboard/keyboard_layout.h"
#include "message_box/message_box.h"

namespace veltra::qry {

QString errorBoxTitle() { return QString::fromUtf8("שגיאה בתוכנת VB"); }

QString errorBoxText(qint32 number, const QString& description, const QString& label) {
    // Running out of memory shows a fixed text, whatever description the caller passed.
    const QString what = number == vb::OutOfMemory
                             ? QString::fromUtf8("אין די משאבים במערכת, יש לסגור יישום אחד לפחות .....")
                             : description;
    return QString::fromUtf8("מספר השגיאה  :") + QString::number(number) + QStringLiteral("\r\n") +
           QString::fromUtf8("תאור השגיאה :") + what + QStringLiteral("\r\n") +
           QString::fromUtf8("השגיאה ארעה בפרוצדורה :") + label;
}

void display_error(QWidget* owner, qint32 number, const QString& description, const QString& label) {
    msgbox::show(owner, errorBoxText(number, description, label), msgbox::Critical | designerReading(owner),
                 errorBoxTitle());
}

QString designerLabel(const QString& procedure) { return QStringLiteral(" Ocx_formula_editor --- ") + procedure; }

void press_alt_shift(const QString& language) {
    // The reorder flag of the original call only puts the layout first;
    // activating it is all the client's keyboard layer needs.
    if (language == QLatin1String("heb"))
        keyboard::activateLayout(0x040D040D);
    else if (language == QLatin1String("eng"))
        keyboard::activateLayout(0x04090409);
}

// The lowest byte is red. For 33023 (0x80FF) red is 33023 % 256 = 255, green is 32768 / 256 = 128
// and blue is 0.
void ConvertLongToRGBString(qint32 color, qint32& red, qint32& green, qint32& blue) {
    red = color % 256;
    // Clearing the low byte first makes the division by 256 exact.
    green = ((color & ~0xFF) / 256) % 256;
    blue = (color & 0xFF0000) / 65536;
}

} // namespace veltra::qry
