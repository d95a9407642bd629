#include "twips_place.h"

#include "geometry/twips.h"

#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cstring>

namespace veltra {
namespace {

int fromGeometry(const QWidget* control, const char* name) {
    const QRect g = control->geometry();
    if (std::strcmp(name, "Left") == 0)
        return twips::fromPixels(g.x());
    if (std::strcmp(name, "Top") == 0)
        return twips::fromPixels(g.y());
    if (std::strcmp(name, "Width") == 0)
        return twips::fromPixels(g.width());
    return twips::fromPixels(g.height());
}

void apply(QWidget* control) {
    control->setGeometry(twips::toPixels(twipsOf(control, "Left"), twipsOf(control, "Top"),
                                         std::max(0, twipsOf(control, "Width")),
                                         std::max(0, twipsOf(control, "Height"))));
}

} // namespace

int twipsOf(const QWidget* control, const char* name) {
    const QVariant kept = control->property(name);
    return kept.isValid() ? kept.toInt() : fromGeometry(control, name);
}

void setTwips(QWidget* control, const char* name, int twips) {
    // The other three are fixed first, so the one geometry change keeps them.
    for (const char* other : {"Left", "Top", "Width", "Height"})
        if (!control->property(other).isValid())
            control->setProperty(other, fromGeometry(control, other));
    control->setProperty(name, twips);
    apply(control);
}

void placeTwips(QWidget* control, int left, int top, int width, int height) {
    control->setProperty("Left", left);
    control->setProperty("Top", top);
    control->setProperty("Width", width);
    control->setProperty("Height", height);
    apply(control);
}

} // namespace veltra
