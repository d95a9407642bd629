#pragma once
// The preview of the grid columns chosen for printing: every activation has
// the active input screen draw its rows, restricted to the chooser's chosen
// columns in their order, into vp_cols_to_print. It prints through the
// preview's own print button, or, when the station asks for the program's
// printer dialog, through the window's own button picBtn with that dialog's
// printer, copies and page range.

#include <QWidget>

class QLabel;
class QToolButton;

namespace veltra {
namespace print {
class PrintPreview;
}

class frm_preview_cols_to_print : public QWidget {
    Q_OBJECT
public:
    // Loading sets the title, the place and the print button.
    explicit frm_preview_cols_to_print(QWidget* parent = nullptr);
    ~frm_preview_cols_to_print() override;

    static frm_preview_cols_to_print* loaded();

    print::PrintPreview* vp_cols_to_print;
    QToolButton* picBtn;
    // The printer picture picBtn shows; never shown itself.
    QLabel* img;

    // Prints the document: every copy is a job of its own, of the pages
    // from..to (the whole document when either is 0). A printer that is not
    // installed prints nothing. Always true.
    bool PrintMyReport(const QString& printer_name, int16_t copies, int32_t from_page, int32_t to_page);
    // The printer dialog, then the printing it asks for.
    void showTovrelPrinterDialogAndPrint();

protected:
    bool event(QEvent* e) override;

private:
    void Form_Load();
    void Form_Activate();
};

} // namespace veltra
