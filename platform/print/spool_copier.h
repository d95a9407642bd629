#pragma once
// "SpoolCopier.tipul_copy": copies a text file to a printer. The file is
// read through the code page of the system's files and its lines are
// printed as one job, each drawn as stored in the report's fixed font with
// its trailing blanks dropped, on as many pages as they need. The paper is
// turned and the font made smaller (down to 5 points) until the widest line
// fits across it; a line wider still goes on below.

#include <QObject>
#include <QString>

namespace veltra::print {

class tipul_copy : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // False when the printer is not installed, the file cannot be read or
    // the printer takes no job; LastError then says which.
    Q_INVOKABLE bool Copy(const QString& path, const QString& printer);
    QString LastError() const;

private:
    QString error_;
};

// Puts the class into the object factory under "SpoolCopier.tipul_copy".
void register_SpoolCopier();

} // namespace veltra::print
