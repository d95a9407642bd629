#pragma once
// The data-analysis window: the active input screen's rows grouped by the
// columns chosen in the column chooser, with the fields chosen to total.
// Loading it has the screen fill its grid from the chooser, which stays
// loaded (hidden) while this window is shown.

#include <QDialog>
#include <cstdint>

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
    // The number of columns the screen's analysis totalled (its
    // t_idx_sum_cols), read as the window loads.
    int16_t sum_cols = 0;

private:
    void Form_Load();
};

} // namespace veltra
