#pragma once
// The language's Now and Date: the workstation's local date and time. Tests
// set a clock of their own so that rules counted from today (relative dates,
// completed dates, the reasonable-year warning) can be checked on any day.
// Also the system's blocking sleep, which tests replace to see how long a
// caller asked to sleep.

#include <QDate>
#include <QDateTime>
#include <functional>

namespace veltra::vb {

QDateTime Now();
QDate Date();

using Clock = std::function<QDateTime()>;
// An empty function restores the workstation's clock.
void setClock(Clock clock);

// Sleeps the thread for the milliseconds, running nothing meanwhile.
void Sleep(int milliseconds);
using Sleeper = std::function<void(int milliseconds)>;
// An empty function restores the system's sleep.
void setSleeper(Sleeper sleeper);

} // namespace veltra::vb
