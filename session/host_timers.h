#pragma once
// The host's periodic timers (TIMER): one record per host timer number, and
// the clock that ticks them. Each timer counts its own elapsed time in whole
// milliseconds, so a short timer never holds back a long one beside it; a
// tick lasts at most a minute, so a long period passes in ticks of one
// minute and one shorter last tick.

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace veltra {

struct timer_details {
    // The period and its part beyond whole minutes, in milliseconds.
    int64_t period_ms = 0;
    int32_t remainder_ms = 0;
    // "ON", "OFF", or empty for a timer never started.
    QString state;
    // The length of the tick under way, and the time counted so far.
    int32_t interval_ms = 0;
    int64_t elapsed_ms = 0;
    // The object number of the last TIMER record for it.
    QString Tag;

    // The longest tick.
    static constexpr int32_t kMaxTickMs = 60000;
    // Sets the period; the count starts again.
    void start(int64_t ms);
    // One tick has passed: true when the period is full (the count starts
    // again), false while it runs.
    bool tick();
    // The timer pauses with `left` milliseconds of its tick to go: the part
    // already run counts, the rest is the next tick.
    void pause(int32_t left);
};

// What ticks the timers: a tick of timer i is due interval milliseconds
// after arm. The program's clock is a QTimer per timer; tests put a clock
// of their own in its place.
class HostTimerClock {
public:
    virtual ~HostTimerClock() = default;
    virtual void arm(int index, int interval_ms) = 0;
    virtual void disarm(int index) = 0;
    // Milliseconds left of the tick under way; -1 when the timer is not
    // armed.
    virtual int remaining(int index) const = 0;
};

class QtHostTimerClock : public QObject, public HostTimerClock {
public:
    using Tick = std::function<void(int index)>;
    explicit QtHostTimerClock(Tick tick) : tick_(std::move(tick)) {}
    void arm(int index, int interval_ms) override;
    void disarm(int index) override;
    int remaining(int index) const override;

private:
    Tick tick_;
    std::map<int, std::unique_ptr<QTimer>> timers_;
};

} // namespace veltra
