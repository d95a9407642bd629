#pragma once
// The one-shot timers of an input screen (the deferred grid focus, the
// fast-find delay). The screen sees only this face, so that a test can put
// a timer of its own in its place and run it on a clock it moves itself.

#include <QObject>
#include <QTimer>
#include <functional>

namespace veltra {

class ScreenTimer {
public:
    virtual ~ScreenTimer() = default;
    // (Re)starts the count: the timer fires once, interval ms from now.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    int interval = 0;
    // What the timer's tick runs.
    std::function<void()> timeout;
};

// The program's timer: a single-shot QTimer.
class QtScreenTimer : public ScreenTimer {
public:
    QtScreenTimer();
    void start() override;
    void stop() override;
    bool isActive() const override;

private:
    QTimer timer_;
};

} // namespace veltra
