#pragma once
// A child window of the main window that takes the host records the
// session's dispatcher leaves to the active window (the input screen, the
// menu tree): nihul_masach answers whether it handled the record and may
// change the four fields in place.

#include <QString>

namespace veltra {

class HostWindow {
public:
    virtual ~HostWindow() = default;
    virtual bool nihul_masach(QString& OP, QString& OBJ, QString& OBJ_NUM, QString& DATA) = 0;
};

} // namespace veltra
