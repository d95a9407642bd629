#pragma once
// The printer-per-report window: the user chooses, or clears, the printer
// of the entry being run, which PrinterToDoch.ini keeps per user and entry.

#include <QDialog>

#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;

namespace veltra {

class frmSelectPrinter : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectPrinter(QWidget* parent = nullptr);
    ~frmSelectPrinter() override;

    // The installed printers (the user may also type a name).
    QComboBox* cmbPrinter;
    QPushButton* cmdSave;
    QPushButton* cmdDel;
    QPushButton* cmdExit;
    QLabel* lblCaption;

    // Fills the list with the key names of the section ("PrinterPorts": the
    // installed printers); the number of items in the list.
    static int16_t ProfileLoadWinIniList(QComboBox& list, const QString& section);

    void cmdSave_Click();
    void cmdDel_Click();
    void cmdExit_Click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap background_;
    static QString GetNextToken(QString& rest);
    void SavePrinterToDoch(const QString& printer);
    void DeletePrinterToDoch();
};

} // namespace veltra
