/*
 * Supplies the texts of the control's numbered messages, their title and the reading style of
 * their boxes. Each text goes through designerCaption under a key of its own, with the Hebrew
 * wording passed beside it.
 */
#include "shell/designer_messages.h"

#include "shell/designer_captions.h"

#include "dialog_library/dialog_captions.h"
#include "message_box/message_box.h"

#include <QWidget>

namespace veltra::qry {

QString designerMessageText(int code) {
    static const char* const texts[] = {
        "לא תתכן כותרת ללא סוג",
        "יש להזין לפחות נתוני עמודה אחת בטבלת תוצאות השאילתה",
        "יש לבחור שם שאילתה יעד",
        "יש לבחור מספר שאילתה יעד",
        "יש לבחור שאילתה להעתקה",
        "יש לבחור מספר כניסה",
        "חובה להזין שם שאילתה",
        "משפט ה- SQL חייב להתחיל ב- SELECT",
        "יש להקיש מספר שאילתה",
        "לא קיים קובץ לטעינת המחולל",
        "לא נבחר אופרטור ",
        "לשאילתה המיועדת לבניית טבלת ציר יש להגדיר לפחות שדה אחד עם פונקציה",
        "לשאילתה המיועדת לניתוח המידע יש להגדיר לפחות שדה אחד עם פונקציה",
        "המספר צריך להיות בין 1 ל ",
    };
    // Codes count from 1 and the table from 0, so code 1 reads texts[0]. The bound 14 must stay
    // equal to the number of entries.
    if (code < 1 || code > 14)
        return QString();
    QString text = designerCaption(QStringLiteral("msg_%1").arg(code), texts[code - 1]);
    // The last text ends in a limit; trimming first leaves exactly one blank before 32767.
    if (code == 14)
        text = text.trimmed() + QLatin1Char(' ') + QString::number(32767);
    return text;
}

int designerReading(const QWidget* owner) {
    const Qt::LayoutDirection direction = owner ? owner->layoutDirection() : dialog_library::interfaceDirection();
    return direction == Qt::RightToLeft ? int(msgbox::RightToLeft) : 0;
}

QString designerMessageTitle() { return designerCaption("msg_title", "אשף השאילתות"); }

} // namespace veltra::qry
