/*
 * Runs the timeout callback, if one is set, once per start; interval is read at start, so a later
 * change waits for the next one.
 */
#include "screen_timer.h"

namespace veltra {

QtScreenTimer::QtScreenTimer() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (timeout)
            timeout();
    });
}

void QtScreenTimer::start() { timer_.start(interval); }

void QtScreenTimer::stop() { timer_.stop(); }

bool QtScreenTimer::isActive() const { return timer_.isActive(); }

} // namespace veltra
