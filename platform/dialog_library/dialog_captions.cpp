/*
 * Holds two process-wide settings, the caption lookup and the layout direction, in function-local
 * statics. caption() falls back to the built-in text both when no lookup is installed and when the
 * lookup returns an empty string.
 */
#include "dialog_captions.h"

#include <QPushButton>
#include <QStyle>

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

void widenToCaption(QPushButton& button) {
    const QStyle* style = button.style();
    // An & marks the mnemonic and takes no width of its own, so it is left out of the measure.
    const int needed = button.fontMetrics().horizontalAdvance(QString(button.text()).remove(QLatin1Char('&'))) +
                       style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
                       2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button) + 4;
    QRect place = button.geometry();
    if (needed > place.width()) {
        // QRect::right() is left + width - 1, hence the + 1: left 100, width 80 and a need of 95
        // give 179 + 1 - 95 = 85, and the right edge stays at 179.
        place.setLeft(place.right() + 1 - needed);
        button.setGeometry(place);
    }
}

void setInterfaceDirection(Qt::LayoutDirection direction) { installedDirection() = direction; }

Qt::LayoutDirection interfaceDirection() { return installedDirection(); }

} // namespace veltra::dialog_library
