#pragma once
// "SpoolCopier.tipul_copy": copies a text file to a printer. The file is
// read through the code page of the system's files and its lines are
// printed as one job, each drawn as stored in the report's fixed font with
// its trailing blanks dropped, on as many pages as they need.

#include <QObject>
#include <QString>

namespace veltra::print {

class tipul_copy : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // False when the file cannot be read or the printer takes no job.
    Q_INVOKABLE bool Copy(const QString& path, const QString& printer);
};

// Puts the class into the object factory under "SpoolCopier.tipul_copy".
void register_SpoolCopier();

} // namespace veltra::print
