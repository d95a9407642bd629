#include "sliced_work.h"
#include "sliced_work_testing.h"

#include <QTimer>

#include <utility>

namespace veltra {
namespace {
int sliceSteps = SlicedWork::kSliceSteps;
} // namespace

int SlicedWork::setSliceStepsForTesting(int steps) { return std::exchange(sliceSteps, steps > 0 ? steps : 1); }

bool slicedWorkCountSetForTesting() { return sliceSteps != SlicedWork::kSliceSteps; }

SlicedWork::SlicedWork(std::function<bool()> left, std::function<void()> step)
    : left_(std::move(left)), step_(std::move(step)) {}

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
