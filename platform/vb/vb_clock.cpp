/*
 * Holds one replaceable clock and one replaceable sleeper in function-local statics, built on
 * first use; while either is empty, the system's own time or sleep serves.
 */
#include "vb/vb_clock.h"

#include <QThread>

namespace veltra::vb {
namespace {

Clock& clock() {
    static Clock c;
    return c;
}

Sleeper& sleeper() {
    static Sleeper s;
    return s;
}

} // namespace

QDateTime Now() { return clock() ? clock()() : QDateTime::currentDateTime(); }

QDate Date() { return Now().date(); }

void setClock(Clock c) { clock() = std::move(c); }

void Sleep(int milliseconds) {
    if (sleeper())
        sleeper()(milliseconds);
    else
        QThread::msleep(ulong(milliseconds));
}

void setSleeper(Sleeper s) { sleeper() = std::move(s); }

} // namespace veltra::vb
