#pragma once
// The data-analysis window: the active input screen's rows grouped by the
// columns chosen in the column chooser, with the fields chosen to total.
// Each time it becomes active the screen fills its grid again from the
// chooser, which stays loaded (hidden) while this window is shown; the
// outline then closes level by level and the columns fit their texts.

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;

namespace veltra {
namespace grid {
class FlexGrid;
}
namespace print {
class PrintPreview;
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
    QCheckBox* chk_merge;
    QLabel* img_print;
    // Closes the window.
    QPushButton* cmd_close;
    // The number of columns the screen's analysis totalled (its
    // t_idx_sum_cols), read at each activation.
    int16_t sum_cols = 0;

    // The number of group columns: the entries of the column chooser's
    // list of chosen columns (0 when the chooser is not loaded).
    int16_t set_unique_data_at_cols();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Form_Activate();
    void Form_Resize();
    void chk_merge_Click();
    void flex_group_MouseMove();
    void img_print_Click();
    // The document the grid's printing builds; never shown.
    print::PrintPreview* print_doc_;
    // The grid's left and top, kept as its margins.
    int gridLeft_ = 0, gridTop_ = 0;
};

} // namespace veltra
