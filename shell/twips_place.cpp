/*
 * A control's place lives in dynamic properties, and apply turns them into pixel geometry. The
 * setters write through together, which hooks up the shared watcher, silences it while the
 * properties change and then moves the control once. A property changed later by other code
 * reaches the watcher, which calls apply itself. One watcher with one flag serves all placed
 * controls, so this belongs to the GUI thread.
 */
#include "twips_place.h"

#include "geometry/twips.h"

#include <QEvent>
#include <QFrame>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace veltra {
namespace {

constexpr const char* kEdges[] = {"Left", "Top", "Width", "Height"};
constexpr const char* kEnds[] = {"X1", "Y1", "X2", "Y2"};

// Any name other than the first three is answered with the height, so callers pass one of kEdges.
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

// A property that was never set reads as 0.
int kept(const QWidget* control, const char* name) { return control->property(name).toInt(); }

void apply(QWidget* control) {
    // The presence of X1 alone makes the control a line; its Left, Top, Width and Height are then
    // ignored.
    if (control->property("X1").isValid()) {
        const int x1 = kept(control, "X1"), y1 = kept(control, "Y1");
        const int x2 = kept(control, "X2"), y2 = kept(control, "Y2");
        // The ends may come in either order. From (300, 100) to (100, 100) the left is 100 and the
        // width 200 twips, and the height of 0 is raised to one pixel.
        control->setGeometry(twips::toPixels(std::min(x1, x2)), twips::toPixels(std::min(y1, y2)),
                             std::max(1, twips::toPixels(std::abs(x2 - x1))),
                             std::max(1, twips::toPixels(std::abs(y2 - y1))));
        return;
    }
    // A negative size is drawn as 0, but the property keeps the negative value.
    control->setGeometry(twips::toPixels(twipsOf(control, "Left"), twipsOf(control, "Top"),
                                         std::max(0, twipsOf(control, "Width")),
                                         std::max(0, twipsOf(control, "Height"))));
}

bool isPlaceName(const QByteArray& name) {
    for (const char* n : kEdges)
        if (name == n)
            return true;
    for (const char* n : kEnds)
        if (name == n)
            return true;
    return false;
}

// Moves a placed control whenever one of its place properties changes.
class PlaceWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::DynamicPropertyChange && !applying_) {
            auto* change = static_cast<QDynamicPropertyChangeEvent*>(event);
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && isPlaceName(change->propertyName())) {
                // A place property changed from within apply, say by a resize handler, is stored
                // without starting a second move.
                applying_ = true;
                apply(widget);
                applying_ = false;
            }
        }
        // The event is never swallowed, so the control still receives it.
        return false;
    }
    bool applying_ = false;
};

PlaceWatcher& watcher() {
    static PlaceWatcher one;
    return one;
}

void watch(QWidget* control) {
    if (!control->property("twips_placed").isValid()) {
        control->setProperty("twips_placed", true);
        control->installEventFilter(&watcher());
    }
}

// Sets the properties as one change: the control moves once.
template <class Set>
void together(QWidget* control, Set set) {
    watch(control);
    // setProperty delivers its change event before it returns, so the flag must be up before the
    // first one. The set function must not call together itself, as the inner call would lower the
    // flag early.
    watcher().applying_ = true;
    set();
    watcher().applying_ = false;
    apply(control);
}

} // namespace

// A stored value wins over the geometry: after a direct setGeometry this still answers the place
// last set.
int twipsOf(const QWidget* control, const char* name) {
    const QVariant value = control->property(name);
    return value.isValid() ? value.toInt() : fromGeometry(control, name);
}

void setTwips(QWidget* control, const char* name, int twips) {
    together(control, [&] {
        // The other three are fixed first, so the change keeps them.
        for (const char* other : kEdges)
            if (!control->property(other).isValid())
                control->setProperty(other, fromGeometry(control, other));
        control->setProperty(name, twips);
    });
}

void placeTwips(QWidget* control, int left, int top, int width, int height) {
    together(control, [&] {
        control->setProperty("Left", left);
        control->setProperty("Top", top);
        control->setProperty("Width", width);
        control->setProperty("Height", height);
    });
}

void placeLine(QFrame* line, int x1, int y1, int x2, int y2) {
    together(line, [&] {
        line->setProperty("X1", x1);
        line->setProperty("Y1", y1);
        line->setProperty("X2", x2);
        line->setProperty("Y2", y2);
    });
}

} // namespace veltra
