/*
 * Counts a period in ticks of at most a minute and runs each tick on a single-shot QTimer, so the
 * owner must arm the timer again after every tick.
 */
#include "host_timers.h"

#include <algorithm>

namespace veltra {

void timer_details::start(int64_t ms) {
    period_ms = ms;
    remainder_ms = int32_t(ms % kMaxTickMs);
    elapsed_ms = 0;
    interval_ms = int32_t(std::min<int64_t>(ms, kMaxTickMs));
}

bool timer_details::tick() {
    elapsed_ms += interval_ms;
    // A period of 150000 ms passes in ticks of 60000, 60000 and 30000.
    if (elapsed_ms < period_ms) {
        interval_ms = int32_t(std::min<int64_t>(period_ms - elapsed_ms, kMaxTickMs));
        return false;
    }
    elapsed_ms = 0;
    interval_ms = int32_t(std::min<int64_t>(period_ms, kMaxTickMs));
    return true;
}

void timer_details::pause(int32_t left) {
    // A clock with no tick under way reports -1, which must not count as time run. With 20000 left
    // of 60000, 40000 is added to the elapsed time.
    if (left < 0 || left > interval_ms)
        return;
    elapsed_ms += interval_ms - left;
    interval_ms = left;
}

int QtHostTimerClock::remaining(int index) const {
    const auto it = timers_.find(index);
    return it != timers_.end() && it->second->isActive() ? it->second->remainingTime() : -1;
}

void QtHostTimerClock::arm(int index, int interval_ms) {
    std::unique_ptr<QTimer>& timer = timers_[index];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        QObject::connect(timer.get(), &QTimer::timeout, this, [this, index] { tick_(index); });
    }
    timer->start(interval_ms);
}

void QtHostTimerClock::disarm(int index) {
    if (auto it = timers_.find(index); it != timers_.end())
        it->second->stop();
}

} // namespace veltra
