#pragma once
// The report preview window: its preview control vp holds the pages of the
// report built for display.

#include <QWidget>

namespace veltra {

class frm_print : public QWidget {
    Q_OBJECT
public:
    // The preview control: the pages of the report and the focus while the
    // user reads them.
    class Preview : public QWidget {
    public:
        explicit Preview(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
        int PageCount() const { return page_count_; }
        void setPageCount(int pages) { page_count_ = pages; }
        // The printer the report prints on, and the copies chosen.
        QString Device;
        int Copies = 1;
        // The print dialog over the control's printer: true when the user
        // confirmed; Device and Copies then hold the choice.
        bool PrintDialog();

    private:
        int page_count_ = 0;
    };

    explicit frm_print(QWidget* parent = nullptr);
    ~frm_print() override;

    Preview* vp;
};

} // namespace veltra
