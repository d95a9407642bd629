#include "vb/vb_clock.h"

namespace veltra::vb {
namespace {

Clock& clock() {
    static Clock c;
    return c;
}

} // namespace

QDateTime Now() { return clock() ? clock()() : QDateTime::currentDateTime(); }

QDate Date() { return Now().date(); }

void setClock(Clock c) { clock() = std::move(c); }

} // namespace veltra::vb
