#include "shell/designer_element.h"

#include "geometry/twips.h"

#include <QEvent>
#include <QRectF>
#include <QVariant>

#include <cmath>

namespace veltra::qry {
namespace {

// The twips place an element's widget was last given, kept on the widget.
constexpr char kTwipsPlace[] = "designerTwipsPlace";
constexpr char kMirrorWatched[] = "designerMirrorWatched";

// The pixels of a twips place in the parent. The layout is drawn right to
// left: in a parent that lays out left to right (the English interface)
// the element stands at the mirror of its place, as far from the parent's
// left edge as the layout puts it from the right one.
QRect pixelPlace(const QRectF& place, const QWidget* parent) {
    const auto px = [](double t) { return twips::toPixels(int(std::lround(t))); };
    QRect r(px(place.left()), px(place.top()), std::max(0, px(place.width())), std::max(0, px(place.height())));
    if (parent && parent->layoutDirection() == Qt::LeftToRight)
        r.moveLeft(parent->width() - r.left() - r.width());
    return r;
}

// Puts a left-to-right parent's elements at their mirror places again when
// its width changes, and every parent's when its direction does.
class ElementMirrorWatch : public QObject {
public:
    static void watch(QWidget* parent) {
        if (!parent || parent->property(kMirrorWatched).toBool())
            return;
        parent->setProperty(kMirrorWatched, true);
        parent->installEventFilter(new ElementMirrorWatch(parent));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* parent = qobject_cast<QWidget*>(watched);
        const bool widthChange = event->type() == QEvent::Resize && parent &&
                                 parent->layoutDirection() == Qt::LeftToRight;
        if (parent && (widthChange || event->type() == QEvent::LayoutDirectionChange))
            for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (const QVariant place = child->property(kTwipsPlace); place.isValid())
                    child->setGeometry(pixelPlace(place.toRectF(), parent));
        return false;
    }

private:
    explicit ElementMirrorWatch(QObject* parent) : QObject(parent) {}
};

} // namespace

QWidget* ElementCollection::add(const QString& name, QWidget* widget, double left, double top, double width,
                                double height) {
    widget->setObjectName(name);
    elements_.push_back({name, widget, left, top, width, height});
    place(elements_.back());
    return widget;
}

DesignerElement* ElementCollection::find(const QString& name) {
    for (DesignerElement& e : elements_)
        if (e.name == name)
            return &e;
    return nullptr;
}

const DesignerElement* ElementCollection::find(const QString& name) const {
    return const_cast<ElementCollection*>(this)->find(name);
}

void ElementCollection::place(const DesignerElement& e) {
    if (!e.widget)
        return;
    const QRectF place(e.left, e.top, e.width, e.height);
    e.widget->setProperty(kTwipsPlace, place);
    ElementMirrorWatch::watch(e.widget->parentWidget());
    e.widget->setGeometry(pixelPlace(place, e.widget->parentWidget()));
}

void ElementCollection::setGeometry(const QString& name, double left, double top, double width, double height) {
    DesignerElement* e = find(name);
    if (!e)
        return;
    e->left = left;
    e->top = top;
    e->width = width;
    e->height = height;
    place(*e);
}

} // namespace veltra::qry
