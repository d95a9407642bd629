#pragma once
// Long work in slices through the event loop, on the one thread: a slice
// takes kSliceSteps steps (or the work's own count, for steps far cheaper
// than a host record), and the rest goes on from the event loop, so that
// what arrives meanwhile (the host's records, paints, the user's clicks) is
// taken between two slices. A slice is counted in steps, not timed: work
// that fits in one slice ends before the event loop runs again, on any
// machine and under any load.
// A step that waits in a window of its own (a modal box) lets the steps
// behind it go on from inside that wait, in order. Work that has gone on
// for kBusyAfterMs without running out is told busy until it runs out.
//
//   SlicedWork work([&] { return !queue.empty(); }, [&] { handle(queue.pop()); });
//   work.run(); // whenever something was queued

#include <QElapsedTimer>
#include <QObject>

#include <functional>

namespace veltra {

class SlicedWork {
public:
    static constexpr int kSliceSteps = 500;
    static constexpr int kBusyAfterMs = 300;

    // left: whether a step is waiting; step: takes one; sliceSteps: how many
    // a slice takes.
    SlicedWork(std::function<bool()> left, std::function<void()> step, int sliceSteps = kSliceSteps);
    SlicedWork(const SlicedWork&) = delete;
    SlicedWork& operator=(const SlicedWork&) = delete;

    // Takes a slice of steps now and leaves the rest to the event loop.
    void run();
    // Told true once the work has gone on for kBusyAfterMs, false when it
    // then runs out.
    void setBusyHandler(std::function<void(bool)> handler) { onBusy_ = std::move(handler); }
    bool busy() const { return busy_; }
    // Told each time the work runs out (no step waiting).
    void setRanOutHandler(std::function<void()> handler) { onRanOut_ = std::move(handler); }

    // A test ends every work's slices after that many steps, to show that
    // work goes on to its end whatever the slices' ends; 0 gives each work
    // its own count again. Returns the number set before (0: none).
    static int setSliceStepsForTesting(int steps);

private:
    // A later slice waits in the event loop, once.
    void post();
    void ranOut();

    std::function<bool()> left_;
    std::function<void()> step_;
    std::function<void(bool)> onBusy_;
    std::function<void()> onRanOut_;
    int sliceSteps_;
    // The timers' owner: a slice posted by work that has gone is not run.
    QObject context_;
    bool posted_ = false;
    bool busy_ = false;
    // Since the work began, while it has not run out.
    QElapsedTimer going_;
};

} // namespace veltra
