#pragma once
// The report preview window: its preview control vp holds the pages of the
// report built for display.

#include <QWidget>

namespace veltra {

namespace print {
class PrintPreview;
}

class frm_print : public QWidget {
    Q_OBJECT
public:
    // The preview control: the pages of the report, its printer (Device),
    // copies and print dialog, and the focus while the user reads them.
    using Preview = print::PrintPreview;

    explicit frm_print(QWidget* parent = nullptr);
    ~frm_print() override;

    Preview* vp;

    // The print command: the whole document on the report's printers.
    Q_INVOKABLE void print_doc();
};

} // namespace veltra
