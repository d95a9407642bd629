#include "dialog_captions.h"

#include <utility>

namespace veltra::dialog_library {
namespace {

CaptionSource& installedSource() {
    static CaptionSource source;
    return source;
}

Qt::LayoutDirection& installedDirection() {
    static Qt::LayoutDirection direction = Qt::RightToLeft;
    return direction;
}

} // namespace

void setCaptionSource(CaptionSource source) { installedSource() = std::move(source); }

QString caption(const QString& key, const QString& defaultText) {
    const CaptionSource& source = installedSource();
    if (!source)
        return defaultText;
    const QString text = source(key, defaultText);
    return text.isEmpty() ? defaultText : text;
}

QString caption(const char* key, const char* defaultText) {
    return caption(QString::fromLatin1(key), QString::fromUtf8(defaultText));
}

void setInterfaceDirection(Qt::LayoutDirection direction) { installedDirection() = direction; }

Qt::LayoutDirection interfaceDirection() { return installedDirection(); }

} // namespace veltra::dialog_library
