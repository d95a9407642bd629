#pragma once
// "excel.application": the spreadsheet program the spreadsheet commands ask
// for before they export. The client writes its spreadsheet files itself
// (comma-separated text for the desktop's spreadsheet program), so the
// program is always there; the workbook members come with the screen's
// spreadsheet tools.

#include <QObject>

namespace veltra {

class spreadsheet_program : public QObject {
    Q_OBJECT
};

// Puts the class into the object factory under "excel.application".
void register_spreadsheet_program();

} // namespace veltra
