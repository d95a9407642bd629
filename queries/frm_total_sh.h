#pragma once
// The totals window of a query window: it takes the query's parameters and
// output columns from the input screens, and the rows of the query window's
// grid when it is built. Its grouping, totals and look come with its own
// work; until then its build copies the query window's rows into its grid
// and shows them.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace veltra {
namespace grid {
class FlexGrid;
}

class frm_total_sh : public QWidget {
    Q_OBJECT
public:
    explicit frm_total_sh(QWidget* parent = nullptr);
    ~frm_total_sh() override;

    // The loaded window, or nullptr; instance() loads it when it is not.
    static frm_total_sh* loaded();
    static frm_total_sh& instance();

    // A parameter of the query: its name and value in display order, and
    // its place on the parameter screen.
    struct parm_sh_operation {
        QString name;
        QString value;
        int16_t row = 0;
        int16_t col = 0;
    };
    std::vector<parm_sh_operation> arr_parm_sh_operation{1};
    int16_t num_parm_sh_operation = 0;
    // The host's name of the query window the window serves.
    QString t_sh_win_name;
    // The query window's place among the loaded forms.
    int16_t screen_forms_index = -1;

    grid::FlexGrid* flex_group_sh = nullptr;

    // Mode "0" starts the list again at entry 0; any other mode appends an
    // entry. The name is kept in display order.
    void redim_arr_parm_sh_operation(const QString& mode, const QString& name, int16_t row, int16_t col);
    // Entry i's value, in display order.
    void set_arr_parm_sh_operation_value(int16_t i, const QString& value);
    // Builds the window from the input screen at that place among the
    // loaded forms.
    void frm_total_sh_Initialize(int16_t w);
};

} // namespace veltra
