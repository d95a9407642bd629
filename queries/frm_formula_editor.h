#pragma once
// The query designer window: it hosts the designer control, which reads the
// screen description file among its inputs. Closing it gives the main
// window its designer command back and unloads it.

#include <QDialog>

namespace veltra {

class frm_formula_editor : public QDialog {
    Q_OBJECT
public:
    explicit frm_formula_editor(QWidget* parent = nullptr);
    ~frm_formula_editor() override;

    static frm_formula_editor* loaded();

protected:
    void done(int result) override;
};

// The query output options window, shown without a modal flag.
class frm_pre_operation_sh : public QDialog {
    Q_OBJECT
public:
    explicit frm_pre_operation_sh(QWidget* parent = nullptr);
    ~frm_pre_operation_sh() override;

    static frm_pre_operation_sh* loaded();
};

} // namespace veltra
