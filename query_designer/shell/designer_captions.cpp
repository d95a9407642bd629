/*
 * Looks up designer captions in the dialog library under a prefixed key, handing along the Hebrew
 * text decoded from UTF-8.
 */
#include "shell/designer_captions.h"

#include "dialog_library/dialog_captions.h"

namespace veltra::qry {

QString designerCaption(const QString& key, const char* hebrew) {
    return dialog_library::caption(QStringLiteral("FormulaEditor_") + key, QString::fromUtf8(hebrew));
}

QString designerCaption(const char* key, const char* hebrew) { return designerCaption(QString::fromLatin1(key), hebrew); }

} // namespace veltra::qry
