#pragma once
// The window in which the user chooses hidden columns of the active screen to
// show again. Its list of columns comes with the grid tools; until then it
// opens empty and closes.

#include <QDialog>

namespace veltra {

class frm_expose_hide_cols : public QDialog {
    Q_OBJECT
public:
    explicit frm_expose_hide_cols(QWidget* parent = nullptr);
    ~frm_expose_hide_cols() override;
};

} // namespace veltra
