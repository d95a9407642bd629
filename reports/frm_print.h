#pragma once
// The report preview window: its preview control vp holds the pages of the
// report built for display; beside it the please-wait frame shown while a
// report arrives, the continue button of a paused report and the hidden
// export table the report is saved to a spreadsheet from.

#include <QWidget>

class QFrame;
class QLabel;
class QToolButton;
class QVariant;

namespace veltra {

namespace print {
class PrintPreview;
}
namespace grid {
class FlexGrid;
}

class frm_print : public QWidget {
    Q_OBJECT
public:
    // The preview control: the pages of the report, its printer (Device),
    // copies and print dialog, and the focus while the user reads them.
    using Preview = print::PrintPreview;

    explicit frm_print(QWidget* parent = nullptr);
    ~frm_print() override;

    // The loaded preview window, or nullptr.
    static frm_print* loaded();

    Preview* vp;
    // Shown from the start of a report's document until its end.
    QFrame* Frame1;
    // Fetches the rest of a paused report: enabled only while the host's
    // stream is paused.
    QToolButton* picBtn5;
    // The page count of the report being built.
    QLabel* lbl_num_pages;
    // One row per report line, one cell per field, and its type code in
    // arr_doch_cell_types.
    grid::FlexGrid* flex_vp_to_excel;

    // The tool bar of a report shown in run mode. Its buttons are not laid
    // out by this window yet, so there is nothing to arrange.
    void ConfigureButtons();
    // Before the user mails or faxes the report from the window: nothing
    // needs preparing.
    void prepare_to_send_email_or_fax();

    // The print command: the whole document on the report's printers.
    Q_INVOKABLE void print_doc();

    // Faxes the file to the number; result tells whether it went.
    void send_doch_by_fax(const QVariant& fax_number, const QString& file, bool& result);
};

} // namespace veltra
