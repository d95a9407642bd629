#include "sliced_wait.h"

#include "frm_tikshoret.h"
#include "program_end.h"
#include "sliced_work.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>

#include <exception>

namespace veltra {

namespace {
int waitsGoingOn = 0;
} // namespace

bool SlicedWait::active() { return waitsGoingOn > 0; }

SlicedWait::SlicedWait(QObject* owner) : owner_(owner) {
    ++waitsGoingOn;
    busy_.setSingleShot(true);
    busy_.setInterval(SlicedWork::kBusyAfterMs);
    QObject::connect(&busy_, &QTimer::timeout, &busy_, [this] {
        const QCursor* shown = QGuiApplication::overrideCursor();
        if (shown && shown->shape() == Qt::WaitCursor)
            return;
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        pointer_ = true;
    });
    busy_.start();
}

SlicedWait::~SlicedWait() {
    busy_.stop();
    if (const QCursor* shown = QGuiApplication::overrideCursor();
        pointer_ && shown && shown->shape() == Qt::WaitCursor)
        QGuiApplication::restoreOverrideCursor();
    // The host's records that waited are handled from the event loop, once
    // the code after the work has run.
    if (--waitsGoingOn == 0)
        if (frm_tikshoret* session = frm_tikshoret::loaded())
            QTimer::singleShot(0, session, [session] { session->handle_arrived_records(); });
}

bool SlicedWait::going() const { return owner_ && !programEndRequested(); }

bool SlicedWait::run(const std::function<bool()>& left, const std::function<void()>& step, int stepsPerSlice) {
    std::exception_ptr fault;
    const auto stepsLeft = [&] { return !fault && going() && left(); };
    QEventLoop loop;
    SlicedWork work(stepsLeft, [&] {
        // Nothing may leave a slice run from the event loop by an exception.
        try {
            step();
        } catch (...) {
            fault = std::current_exception();
        }
    }, stepsPerSlice);
    work.setRanOutHandler([&loop] { loop.quit(); });
    work.run();
    // The user's input waits: nothing the user does changes what the work
    // reads under it. The program's end leaves this loop too.
    if (stepsLeft())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (fault)
        std::rethrow_exception(fault);
    return going() && !left();
}

} // namespace veltra
