#pragma once
// A test's own today: rules counted from today (relative dates, completed
// dates, the reasonable year) are checked on a day the test chooses.

#include "vb/vb_clock.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace veltra::testing {

class FixedClock {
public:
    explicit FixedClock(const QDate& today) { set(today); }
    ~FixedClock() { vb::setClock({}); }
    void set(const QDate& today) {
        vb::setClock([today] { return QDateTime(today, QTime(10, 30)); });
    }
};

} // namespace veltra::testing
