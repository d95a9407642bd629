#pragma once
// The guard at each user-interface event handler and each host-record
// dispatch: a run-time error that escapes the handler goes to the client's
// reporter with the handler's "procedure--- module" text, and nothing that
// happens while reporting may escape into the event loop.

#include "vb/vb_values.h"

#include <QString>
#include <QStringView>
#include <exception>
#include <new>

namespace veltra {

// The text a fault is reported under: the procedure's name and its module's
// name joined by three hyphens and a blank, as "get_top_arr_window---
// mdl_arr_window".
inline QString procedureText(QStringView procedure, QStringView module) {
    return procedure.toString() + QStringLiteral("--- ") + module.toString();
}

// The number a C++ failure is reported under: out of memory as the
// language's error 7, anything else as its internal error 51.
constexpr int kInternalError = 51;

// Hands an escaped error to the reporter; an error while reporting goes to
// the error document only.
void reportEscaped(int number, const QString& description, const QString& procText, bool fatal);

template <class Handler>
void guarded(const QString& procText, Handler&& handler, bool fatal = true) {
    try {
        handler();
        return;
    } catch (const vb::VbError& e) {
        reportEscaped(e.number(), e.description(), procText, fatal);
    } catch (const std::bad_alloc&) {
        reportEscaped(vb::OutOfMemory, vb::errorDescription(vb::OutOfMemory), procText, fatal);
    } catch (const std::exception& e) {
        reportEscaped(kInternalError, QString::fromLocal8Bit(e.what()), procText, fatal);
    }
}

} // namespace veltra
