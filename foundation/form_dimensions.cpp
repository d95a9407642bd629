/*
 * Places an object by name in twips. getDimension and setDimension first try a Qt property of that
 * name and only then fall back to the widget's pixel geometry, converted on the way. That fallback
 * and formWindowState both go through formFrame, so a form inside a child window is measured,
 * moved and tested by that child window.
 */
#include "form_dimensions.h"

#include "geometry/twips.h"
#include "vb/vb_values.h"

#include <QMdiSubWindow>
#include <QVariant>
#include <QWidget>
#include <cmath>
#include <cstring>

namespace veltra {
namespace {

enum class Edge { Left, Top, Width, Height, None };

Edge edgeOf(const char* name) {
    if (std::strcmp(name, "Left") == 0)
        return Edge::Left;
    if (std::strcmp(name, "Top") == 0)
        return Edge::Top;
    if (std::strcmp(name, "Width") == 0)
        return Edge::Width;
    if (std::strcmp(name, "Height") == 0)
        return Edge::Height;
    return Edge::None;
}

bool hasProperty(const QObject* object, const char* name) {
    // Qt's property names are case-sensitive, so a plain widget's own "width" does not answer for
    // "Width" and the geometry is used instead.
    return object->metaObject()->indexOfProperty(name) >= 0 || object->dynamicPropertyNames().contains(name);
}

// Rounds to whole twips before converting: 1499.6 counts as 1500, where a bare cast would give
// 1499.
int pixels(double twipsValue) { return twips::toPixels(int(std::lround(twipsValue))); }

} // namespace

QWidget* formFrame(QWidget* form) {
    // A control that merely has the child window as its parent keeps its own place; only the
    // window's content widget is swapped for the frame.
    if (auto* child = qobject_cast<QMdiSubWindow*>(form->parentWidget()); child && child->widget() == form)
        return child;
    return form;
}

double getDimension(const QObject* object, const char* name) {
    if (!object)
        throw vb::VbError(vb::ObjectNotSet);
    if (hasProperty(object, name))
        return object->property(name).toDouble();
    const auto* widget = qobject_cast<const QWidget*>(object);
    const Edge edge = edgeOf(name);
    if (!widget || edge == Edge::None)
        throw vb::VbError(vb::ObjectDoesNotSupport);
    // A window's place is its frame's, as moving it sets it.
    const QWidget* frame = formFrame(const_cast<QWidget*>(widget));
    switch (edge) {
    case Edge::Left:
        return twips::fromPixels(frame->pos().x());
    case Edge::Top:
        return twips::fromPixels(frame->pos().y());
    case Edge::Width:
        return twips::fromPixels(frame->width());
    // Only Height is left here, since None has already raised the error above.
    default:
        return twips::fromPixels(frame->height());
    }
}

void setDimension(QObject* object, const char* name, double value) {
    if (!object)
        throw vb::VbError(vb::ObjectNotSet);
    if (hasProperty(object, name)) {
        object->setProperty(name, value);
        return;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    const Edge edge = edgeOf(name);
    if (!widget || edge == Edge::None)
        throw vb::VbError(vb::ObjectDoesNotSupport);
    QWidget* frame = formFrame(widget);
    const QPoint at = frame->pos();
    switch (edge) {
    case Edge::Left:
        frame->move(pixels(value), at.y());
        break;
    case Edge::Top:
        frame->move(at.x(), pixels(value));
        break;
    case Edge::Width:
        frame->resize(qMax(0, pixels(value)), frame->height());
        break;
    default:
        frame->resize(frame->width(), qMax(0, pixels(value)));
        break;
    }
}

std::optional<int> formWindowState(const QObject* object) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    if (!widget)
        return std::nullopt;
    const QWidget* frame = formFrame(const_cast<QWidget*>(widget));
    if (!frame->isWindow() && !qobject_cast<const QMdiSubWindow*>(frame))
        return std::nullopt;
    // Minimised is tested first because Qt can keep the maximised flag on a minimised window; such
    // a window gives 1.
    if (frame->isMinimized())
        return 1;
    if (frame->isMaximized())
        return 2;
    return 0;
}

} // namespace veltra
