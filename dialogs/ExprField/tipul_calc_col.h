#pragma once
// The calculated column's class ("ExprField.tipul_calc_col"): the caller
// sets the current row, the field count, the mirror switch, the platform
// and its grid, fills the column list and the operations, computes once
// and shows the window. Nothing is sent back; the result is only shown.

#include <QObject>
#include <QString>

namespace veltra {

// Puts the library's class into the object factory.
void register_ExprField();

namespace expr_field {

class tipul_calc_col : public QObject {
    Q_OBJECT
    Q_PROPERTY(int set_curr_row READ curr_row WRITE setCurr_row)
    Q_PROPERTY(int set_num_sadot READ num_sadot WRITE setNum_sadot)
    Q_PROPERTY(int set_font_grid READ font_grid WRITE setFont_grid)
    Q_PROPERTY(int set_platform READ platform WRITE setPlatform)
public:
    Q_INVOKABLE void calc();
    Q_INVOKABLE void show_frm_calc_col();
    // The caller's grid control.
    Q_INVOKABLE void set_flex(QObject* w_flex);
    Q_INVOKABLE void ipus_combo_sadot_num();
    Q_INVOKABLE void AddElement_combo_sadot_num(const QString& w_teur, int i);
    Q_INVOKABLE void AddElement_combo_calc_column();
    Q_INVOKABLE void SetDefaultColumn(int ColNum);

    int curr_row() const;
    void setCurr_row(int value);
    int num_sadot() const;
    void setNum_sadot(int value);
    int font_grid() const;
    void setFont_grid(int value);
    int platform() const;
    void setPlatform(int value);
};

} // namespace expr_field
} // namespace veltra
