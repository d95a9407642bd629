#pragma once
// The printer dialog's window: the printers of the registry (the default
// one marked) to choose from, the page range (every page, or pages typed
// as "5" or "5-12") and the number of copies, over Print and Cancel.

#include <QDialog>
#include <QIcon>
#include <QMap>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace veltra::tovrel_printer_dialog {

class frmPrintDialog : public QDialog {
    Q_OBJECT
public:
    // Item data of a printer's item: its key ("Printer1", ...) and the name
    // of its picture in imgPrinterList.
    static constexpr int KeyRole = Qt::UserRole;
    static constexpr int ImageRole = Qt::UserRole + 1;

    frmPrintDialog();

    QGroupBox* FrmPrinters;
    QListWidget* lstPrinters;
    // "DefaultPrinter" and "NormalPrinter".
    QMap<QString, QIcon> imgPrinterList;
    QGroupBox* frPageRange;
    QRadioButton* optPageRanges[2];
    QLabel* lblAll;
    QLabel* lblPages;
    QLineEdit* txtPages;
    QLabel* lblPageRangeText;
    QGroupBox* frNumCopies;
    QLabel* lblNumCopies;
    QLineEdit* txtNumCopies;
    // The up-down beside the copies box: one more, one less.
    QWidget* udNumOfCopies;
    QToolButton* udUp;
    QToolButton* udDown;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    // The item of a key; none when no item has it.
    QListWidgetItem* itemOfKey(const QString& key) const;

private:
    void fillPrinterList();
    void setUpPageRange();
    // Selects an option as a click on it does, its rule included.
    void selectPageRange(int index);
    void optPageRanges_Click(int index);
    void txtNumCopies_Change();
    void stepCopies(int step);
    bool choiceIsPrintable();
};

} // namespace veltra::tovrel_printer_dialog
