#pragma once
// The printer-per-report window, which writes PrinterToDoch.ini. Its choices
// come with the report output; until then it opens empty and closes.

#include <QDialog>

namespace veltra {

class frmSelectPrinter : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectPrinter(QWidget* parent = nullptr);
    ~frmSelectPrinter() override;
};

} // namespace veltra
