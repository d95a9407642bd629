#pragma once
// Work of the client's own that the code after it waits for (an export whose
// file is opened next), done in slices through the event loop rather than in
// one go: between two slices the socket is read and what the host waits for
// is acknowledged, and the windows repaint. The user's input waits for the
// work's end, and so do the host's records: read and acknowledged on
// arrival, they are handled once the work is done, as behind any call the
// program makes, so that none of them changes or closes the window whose
// rows the work reads. Work that goes on for SlicedWork::kBusyAfterMs shows
// the hourglass until it ends.
//
//   SlicedWait wait(screen);
//   if (!wait.run([&] { return row < rows; }, [&] { write(row++); }))
//       return; // stopped: the screen went, or the program ends

#include "sliced_work.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace veltra {

class SlicedWait {
public:
    // The work is the owner's: it stops when the owner goes.
    explicit SlicedWait(QObject* owner);
    ~SlicedWait();
    SlicedWait(const SlicedWait&) = delete;
    SlicedWait& operator=(const SlicedWait&) = delete;

    // Takes step while left is true, in slices through the event loop, and
    // returns true once left is false. False when the work stopped before
    // that: its owner went or the program ends; neither left nor step is
    // called after that, nor in a later run. A fault that a step raises
    // ends the work and is raised again here.
    // A slice takes stepsPerSlice steps (counted, not timed): more than a
    // host record's count for work whose steps are far cheaper (a row of a
    // few cells).
    bool run(const std::function<bool()>& left, const std::function<void()>& step,
             int stepsPerSlice = SlicedWork::kSliceSteps);

    // Whether such work goes on anywhere in the program: the host's records
    // wait for its end, and are handed on to the session then.
    static bool active();

private:
    bool going() const;

    QPointer<QObject> owner_;
    QTimer busy_;
    // The hourglass was put up for the work.
    bool pointer_ = false;
};

} // namespace veltra
