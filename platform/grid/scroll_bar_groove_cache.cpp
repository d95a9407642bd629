#include "scroll_bar_groove_cache.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <utility>

namespace veltra::grid {
namespace {

QStyle* baseStyleNamed(const QString& name) {
    const QString wanted = !name.isEmpty() ? name : QApplication::style() ? QApplication::style()->name() : QString();
    return wanted.isEmpty() ? nullptr : QStyleFactory::create(wanted);
}

// Everything the groove is drawn from: its size and the device's pixel
// ratio, the bar's direction and state, and the colours of its palette's
// group in use.
QString grooveKey(const QStyleOptionSlider& bar, qreal pixelRatio) {
    const QPalette& p = bar.palette;
    return QString::asprintf("veltra-grid-groove:%dx%d@%g:%d:%d:%x:%d:%llx:%x:%x:%d", bar.rect.width(),
                             bar.rect.height(), pixelRatio, int(bar.orientation), int(bar.direction),
                             uint(bar.state), int(p.currentColorGroup()), (unsigned long long)p.cacheKey(),
                             p.button().color().rgba(), p.window().color().rgba(), int(p.window().style()));
}

bool hasTransparentPixels(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return true;
    }
    return false;
}

} // namespace

ScrollBarGrooveCache::ScrollBarGrooveCache(const QString& baseName)
    : QProxyStyle(baseStyleNamed(baseName)),
      keepsGroove_(baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) {}

void ScrollBarGrooveCache::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                              QPainter* painter, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // A painter that scales or turns would show the picture's pixels
    // stretched; the groove is then drawn where it is.
    if (control != CC_ScrollBar || !keepsGroove_ || !bar || !(bar->subControls & SC_ScrollBarGroove) ||
        bar->rect.isEmpty() || !painter->device() || painter->transform().type() > QTransform::TxTranslate ||
        proxy()->styleHint(SH_ScrollBar_Transient, option, widget)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QString key = grooveKey(*bar, ratio);
    QPixmap groove;
    if (!QPixmapCache::find(key, &groove)) {
        QImage drawn(bar->rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        QStyleOptionSlider alone(*bar);
        alone.rect = QRect(QPoint(0, 0), bar->rect.size());
        alone.subControls = SC_ScrollBarGroove;
        QPainter onGroove(&drawn);
        QProxyStyle::drawComplexControl(control, &alone, &onGroove, widget);
        onGroove.end();
        // An opaque groove is kept without its alpha, so that it is copied
        // onto the bar rather than blended.
        if (!hasTransparentPixels(drawn))
            drawn.convertTo(QImage::Format_RGB32);
        groove = QPixmap::fromImage(std::move(drawn));
        QPixmapCache::insert(key, groove);
    }
    painter->drawPixmap(bar->rect.topLeft(), groove);
    QStyleOptionSlider rest(*bar);
    rest.subControls &= ~SC_ScrollBarGroove;
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
}

QStyle* gridScrollBarStyle() {
    static QStyle* const style = new ScrollBarGrooveCache;
    return style;
}

} // namespace veltra::grid
