#pragma once
// The query designer window: it hosts the designer control
// "QryComposer.FormulaEditor" under the name FormulaEditor1, starts it, copies
// the second query menu's catalogue into it and turns its events into host
// requests. Closing it gives the main window its designer command back and
// unloads it.

#include <QDialog>
#include <QVariantList>

namespace veltra {

namespace qry {
class FormulaEditor;
}

class frm_formula_editor : public QDialog {
    Q_OBJECT
public:
    explicit frm_formula_editor(QWidget* parent = nullptr);
    ~frm_formula_editor() override;

    static frm_formula_editor* loaded();

    // The designer control (nullptr until it is added).
    qry::FormulaEditor* FormulaEditor1() const { return editor_; }

    // True when the number lies in the number range of the signed-in concern
    // and company (compared as text); a rejected number with an empty mode
    // shows message 34.
    static bool check_num_sheilta(const QString& number, const QString& mode);
    static bool sw_exist_num_sheilta(const QString& number);
    // The kind digit of a menu item's tag as a number.
    static int FormulaEditor_get_type_sh_by_menu_tag(const QString& digit);

protected:
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void FormulaEditor1_ObjectEvent(const QString& name, QVariantList& params);
    void FormulaEditor1_CloseEditor();
    void FormulaEditor1_RunEditor();

    qry::FormulaEditor* editor_ = nullptr;
};

} // namespace veltra
