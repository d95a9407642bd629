#pragma once
// "excel.application": the spreadsheet program the spreadsheet commands ask
// for before they export. The client writes its spreadsheet files itself
// (the comma-separated file, the workbook and the pivot workbook), so the
// program is always there. Whether the desktop has a program that opens
// them is known only when a file is handed to it; when none does, the user
// is told where the file was written (open_written_file).

#include <QObject>

namespace veltra {

class spreadsheet_program : public QObject {
    Q_OBJECT
};

// Puts the class into the object factory under "excel.application".
void register_spreadsheet_program();

} // namespace veltra
