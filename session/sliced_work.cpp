#include "sliced_work.h"

#include <QTimer>

#include <utility>

namespace veltra {
namespace {
// A test's count for every work's slices, 0 while none is set.
int testingSliceSteps = 0;
} // namespace

int SlicedWork::setSliceStepsForTesting(int steps) { return std::exchange(testingSliceSteps, steps > 0 ? steps : 0); }

SlicedWork::SlicedWork(std::function<bool()> left, std::function<void()> step, int sliceSteps)
    : left_(std::move(left)), step_(std::move(step)), sliceSteps_(sliceSteps > 0 ? sliceSteps : 1) {}

void SlicedWork::post() {
    if (posted_)
        return;
    posted_ = true;
    QTimer::singleShot(0, &context_, [this] {
        posted_ = false;
        run();
    });
}

void SlicedWork::run() {
    if (!left_()) {
        ranOut();
        return;
    }
    if (!going_.isValid())
        going_.start();
    const int sliceSteps = testingSliceSteps > 0 ? testingSliceSteps : sliceSteps_;
    for (int steps = 0; left_(); ++steps) {
        if (steps == sliceSteps) {
            post();
            if (!busy_ && going_.elapsed() >= kBusyAfterMs) {
                busy_ = true;
                if (onBusy_)
                    onBusy_(true);
            }
            return;
        }
        // Posted before the step: should it wait in a modal window, the
        // steps behind it go on from inside that wait.
        post();
        step_();
    }
    ranOut();
}

void SlicedWork::ranOut() {
    going_.invalidate();
    if (busy_) {
        busy_ = false;
        if (onBusy_)
            onBusy_(false);
    }
    if (onRanOut_)
        onRanOut_();
}

} // namespace veltra
