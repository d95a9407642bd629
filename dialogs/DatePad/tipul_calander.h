#pragma once
// The calendar's class ("DatePad.tipul_calander"): show_frm_calander shows
// the calendar window modally and returns once it is closed. It takes
// nothing from the caller and gives nothing back.

#include <QObject>

namespace veltra {

// Puts the library's class into the object factory.
void register_DatePad();

namespace date_pad {

class tipul_calander : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void show_frm_calander();
};

} // namespace date_pad
} // namespace veltra
