#pragma once
// The language's Now and Date: the workstation's local date and time. Tests
// set a clock of their own so that rules counted from today (relative dates,
// completed dates, the reasonable-year warning) can be checked on any day.

#include <QDate>
#include <QDateTime>
#include <functional>

namespace veltra::vb {

QDateTime Now();
QDate Date();

using Clock = std::function<QDateTime()>;
// An empty function restores the workstation's clock.
void setClock(Clock clock);

} // namespace veltra::vb
