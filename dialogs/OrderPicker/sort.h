#pragma once
// The sort dialog's class ("OrderPicker.sort"): the caller adds the fields
// to each level's list (which loads the window), shows it modally, then
// reads per level what was chosen: the list index (-1 for none), the field
// index stored with the item, and whether it is ascending, and whether the
// window ended with OK. The results are the library's, kept from one object
// to the next.

#include <QObject>
#include <QString>

namespace veltra {

// Puts the library's class into the object factory.
void register_OrderPicker();

namespace order_picker {

class sort : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool sw_OkCancel READ sw_OkCancel)
public:
    bool sw_OkCancel() const;
    // Levels other than 0, 1 and 2 read False or 0.
    Q_INVOKABLE bool sw_asc_order(int w_idx) const;
    Q_INVOKABLE int idx_combo(int w_idx) const;
    Q_INVOKABLE int idx_sade(int w_idx) const;
    Q_INVOKABLE void add_combo_element(int w_combo_idx, const QString& w_teur, int w_idx_sade);
    Q_INVOKABLE void show_frm_sort();
};

} // namespace order_picker
} // namespace veltra
