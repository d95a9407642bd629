#pragma once
// The chart's class ("ChartPane.tipul_graph"): the caller hands over its
// column table, field count, platform and grid, fills the X, Y and Z lists
// with the lists' events held back, lets the class choose the first items,
// and shows the window, which draws the pie when it comes up.

#include <QObject>
#include <QString>

namespace veltra {

// Puts the library's class into the object factory.
void register_ChartPane();

namespace chart_pane {

class tipul_graph : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool IsVeltraPlusExe READ isVeltraPlusExe WRITE setIsVeltraPlusExe)
    Q_PROPERTY(int set_num_sadot READ num_sadot WRITE setNum_sadot)
    Q_PROPERTY(int set_platform READ platform WRITE setPlatform)
    Q_PROPERTY(bool enter_combo_events READ enter_combo_events WRITE setEnter_combo_events)
public:
    tipul_graph();

    Q_INVOKABLE void show_frm_graph();
    Q_INVOKABLE void initilize_arr(int i, const QString& w_type, const QString& w_format);
    // The caller's grid control.
    Q_INVOKABLE void set_flex(QObject* w_flex);
    Q_INVOKABLE void Clear_combo_y();
    Q_INVOKABLE void AddElement_Combo_Y(const QString& w_teur, int i);
    Q_INVOKABLE void AddElement_Combo_Z(const QString& w_teur, int i);
    Q_INVOKABLE void AddElement_Combo_X(const QString& w_teur, int i);
    Q_INVOKABLE void SofPrepareGraph();

    bool isVeltraPlusExe() const;
    void setIsVeltraPlusExe(bool value);
    int num_sadot() const;
    void setNum_sadot(int value);
    int platform() const;
    void setPlatform(int value);
    bool enter_combo_events() const;
    void setEnter_combo_events(bool value);
};

} // namespace chart_pane
} // namespace veltra
