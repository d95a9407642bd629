#pragma once
// The printer dialog's class ("TovrelPrinterDialog.PrinterDialogClass"),
// which the client creates without asking the object factory first. The
// caller presets the printer, the highest page (Max, before ToPage, which
// is cut to it) and the range, then ShowPrinter shows the window modally
// and answers True when it ended with Print; the choice is then read from
// the same members. Each new object starts from the defaults.

#include <QObject>
#include <QString>

namespace veltra {

// Puts the library's class into the object factory.
void register_TovrelPrinterDialog();

namespace tovrel_printer_dialog {

class PrinterDialogClass : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Copies READ Copies WRITE setCopies)
    Q_PROPERTY(int ToPage READ ToPage WRITE setToPage)
    Q_PROPERTY(int FromPage READ FromPage WRITE setFromPage)
    Q_PROPERTY(int Max READ Max WRITE setMax)
    Q_PROPERTY(QString PrinterName READ PrinterName WRITE setPrinterName)
public:
    PrinterDialogClass();

    // False also when anything fails on the way.
    Q_INVOKABLE bool ShowPrinter();

    int Copies() const;
    // 0 is one copy; the value goes into the copies box, loading the window.
    void setCopies(int value);
    int ToPage() const;
    // 0 is page 1; never beyond the highest page as it is now.
    void setToPage(int value);
    int FromPage() const;
    void setFromPage(int value);
    int Max() const;
    void setMax(int value);
    QString PrinterName() const;
    void setPrinterName(const QString& name);
};

} // namespace tovrel_printer_dialog
} // namespace veltra
