#include "FontSelect.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "foundation_state.h"

#include "message_box/message_box.h"

#include <QFont>
#include <QFontInfo>

namespace veltra {

QString SelectFont(const QString& fontName, bool showMessage) {
    // No name is no font to look for: the system's answer for no name is
    // whichever font it lists first, a symbol font among them. The windows
    // keep the program's own font for a station that names none.
    if (fontName.trimmed().isEmpty())
        return QString();
    const QString reported = QFontInfo(QFont(fontName)).family();
    if (reported.compare(fontName, Qt::CaseInsensitive) == 0)
        return fontName;
    if (showMessage) {
        const QString text = GetMessage(QStringLiteral("112"), QStringLiteral("פונט $1 לא מותקן במחשב , הוחלף בפונט $2"),
                                        fontName, reported, QString());
        MsgBox(text, msgbox::Critical | (foundationState().sw_rtl ? msgbox::RightToLeft : 0));
    }
    return reported;
}

} // namespace veltra
