#pragma once
// The data-analysis window: the active input screen's rows grouped by the
// columns chosen in the column chooser, with the fields chosen to total.
// Every activation has the screen rebuild its grid from the chooser, which
// stays loaded (hidden) while this window is shown.

#include <QDialog>

namespace veltra {
namespace grid {
class FlexGrid;
}

class frm_total : public QDialog {
    Q_OBJECT
public:
    explicit frm_total(QWidget* parent = nullptr);
    ~frm_total() override;

    // The loaded window, or nullptr; get() loads it when it is not.
    static frm_total* loaded();
    static frm_total& get();

    grid::FlexGrid* flex_group;

protected:
    bool event(QEvent* e) override;

private:
    void Form_Activate();
};

} // namespace veltra
