#pragma once
// The library's error box and the trap every member, event handler and
// command of the control runs in: a run-time error escaping the body is
// shown with the procedure's text, cleared, and the member returns its
// empty value. The caller never sees the error.

#include "vb/vb_values.h"

#include <QString>

#include <new>
#include <stdexcept>
#include <utility>

class QWidget;

namespace veltra::rtfpad {

// " Ocx_RtfPad --- " followed by the procedure's name.
QString procedureText(const QString& name);

// The error box: number, description (out of memory gets the system's own
// text) and the procedure text, critical icon, right-to-left.
void show_vb_error(QWidget* owner, int number, const QString& description, const QString& procedure);

// Runs body; on a run-time error shows the error box with `procedure` (a
// full procedure text) and returns fallback.
template <class R, class Body>
R trapped(QWidget* owner, const QString& procedure, R fallback, Body&& body) {
    try {
        return std::forward<Body>(body)();
    } catch (const vb::VbError& e) {
        show_vb_error(owner, e.number(), e.description(), procedure);
    } catch (const std::bad_alloc&) {
        show_vb_error(owner, vb::OutOfMemory, vb::errorDescription(vb::OutOfMemory), procedure);
    } catch (const std::exception& e) {
        show_vb_error(owner, 51, QString::fromLocal8Bit(e.what()), procedure);
    }
    return fallback;
}

template <class Body>
void trapped(QWidget* owner, const QString& procedure, Body&& body) {
    trapped(owner, procedure, 0, [&] {
        std::forward<Body>(body)();
        return 0;
    });
}

} // namespace veltra::rtfpad
