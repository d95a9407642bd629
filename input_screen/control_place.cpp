/*
 * Reads and writes widget geometry in twips, with Qt dynamic properties on the widget itself as
 * the only store. The setters go through apply, which records four twip values and then sets the
 * pixel geometry. The control getters go through kept, which checks the recorded value against the
 * present pixels before giving it back. The window functions skip the properties and convert live
 * pixels.
 */
#include "control_place.h"

#include "geometry/twips.h"

#include <QMdiSubWindow>
#include <QVariant>
#include <QWidget>
#include <cstdlib>

namespace veltra::place {
namespace {

constexpr const char* kLeft = "twipsLeft";
constexpr const char* kTop = "twipsTop";
constexpr const char* kWidth = "twipsWidth";
constexpr const char* kHeight = "twipsHeight";

int32_t kept(const QWidget* control, const char* name, int pixels) {
    const QVariant value = control->property(name);
    // The kept value holds while the widget still stands where it put it:
    // within a pixel, as a control of a fixed size stands when given
    // another; a move by other code is read from the widget.
    if (value.isValid() && std::abs(twips::toPixels(value.toInt()) - pixels) <= 1)
        return value.toInt();
    return twips::fromPixels(pixels);
}

// The properties are written before setGeometry, so a move or resize handler run inside that call
// already reads the new twips. A negative size shows as 0 pixels; if it lies more than a pixel
// below zero, the next read rejects it and converts the widget's real size.
void apply(QWidget* control, int32_t l, int32_t t, int32_t w, int32_t h) {
    control->setProperty(kLeft, l);
    control->setProperty(kTop, t);
    control->setProperty(kWidth, w);
    control->setProperty(kHeight, h);
    control->setGeometry(twips::toPixels(l), twips::toPixels(t), qMax(0, twips::toPixels(w)),
                         qMax(0, twips::toPixels(h)));
}

const QWidget* frameOf(const QWidget* form) {
    if (auto* frame = qobject_cast<const QMdiSubWindow*>(form->parentWidget()))
        return frame;
    return form;
}

} // namespace

int32_t left(const QWidget* c) { return kept(c, kLeft, c->x()); }
int32_t top(const QWidget* c) { return kept(c, kTop, c->y()); }
int32_t width(const QWidget* c) { return kept(c, kWidth, c->width()); }
int32_t height(const QWidget* c) { return kept(c, kHeight, c->height()); }

// Each single setter reads the other three values back first, so a side that other code has moved
// is recorded anew from its pixels.
void setLeft(QWidget* c, int32_t v) { apply(c, v, top(c), width(c), height(c)); }
void setTop(QWidget* c, int32_t v) { apply(c, left(c), v, width(c), height(c)); }
void setWidth(QWidget* c, int32_t v) { apply(c, left(c), top(c), v, height(c)); }
void setHeight(QWidget* c, int32_t v) { apply(c, left(c), top(c), width(c), v); }
void move(QWidget* c, int32_t l, int32_t t, int32_t w, int32_t h) { apply(c, l, t, w, h); }

int32_t windowWidth(const QWidget* form) { return twips::fromPixels(frameOf(form)->width()); }
int32_t windowHeight(const QWidget* form) { return twips::fromPixels(frameOf(form)->height()); }
int32_t windowLeft(const QWidget* form) { return twips::fromPixels(frameOf(form)->x()); }
int32_t windowTop(const QWidget* form) { return twips::fromPixels(frameOf(form)->y()); }
int32_t innerWidth(const QWidget* form) { return twips::fromPixels(form->width()); }

} // namespace veltra::place
