#include "FontSelect.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "foundation_state.h"

#include "message_box/message_box.h"

#include <QFont>
#include <QFontInfo>

namespace veltra {

QString SelectFont(const QString& fontName, bool showMessage) {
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
