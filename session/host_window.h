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
    // DATA as the logs and the error document may show a record sent to
    // this window: a value the window keeps hidden (a password field's)
    // becomes blanks of its length.
    virtual QString loggedData(const QString& OP, const QString& OBJ, const QString& OBJ_NUM,
                               const QString& DATA) const {
        Q_UNUSED(OP)
        Q_UNUSED(OBJ)
        Q_UNUSED(OBJ_NUM)
        return DATA;
    }
};

} // namespace veltra
