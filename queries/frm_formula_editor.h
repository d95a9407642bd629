#pragma once
// The query designer window: it hosts the designer control
// "QryComposer.FormulaEditor" under the name FormulaEditor1, starts it, copies
// the second query menu's catalogue into it and turns its events into host
// requests. Closing it gives the main window its designer command back and
// unloads it.

#include <QDialog>
#include <QVariantList>
#include <functional>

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
    // The kind code of a catalogue name's last character ("®" 1, "©" 2) and
    // of a kind word ("ציר" 1, "מחולל דוחות" 2, "Web - RV" 4), else 0.
    static int FormulaEditor_get_type_sh_by_menu_caption(const QString& text);
    static int FormulaEditor_get_type_sh_by_sug_sheilta(const QString& kind_word);

    // A copied definition has all arrived.
    void refresh_after_copy();

    // Sends the designer's whole definition, "BOF" to "EOF", under the save
    // mode ("ADD", or "ADD_CHECK" to have the host check the statement).
    void FormulaEditor_UppAdd(const QString& mode);

protected:
    bool event(QEvent* e) override;
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void FormulaEditor1_ObjectEvent(const QString& name, QVariantList& params);
    void FormulaEditor1_CloseEditor();
    void FormulaEditor1_SearchAtEditor();
    void FormulaEditor1_SaveEditor(const QString& proc, const QString& mode);
    void FormulaEditor1_AfterNumSheiltaCopy(const QString& number);
    void FormulaEditor1_AfterNumSheilta(int place);
    void FormulaEditor1_AfterNumknisa(const QString& entry);
    void FormulaEditor1_IshurHataka(const QString& number, const QString& name, const QString& user,
                                    const QString& entry, const QString& target);
    void FormulaEditor1_AfterNameSheilta(int place);
    void FormulaEditor1_DelEditor();
    void FormulaEditor1_RunEditor();
    static void handler(const QString& proc, const std::function<void()>& body);
    void setHelpIdx();
    void readRequest(const QString& entry);
    static int messageStyle();

    // The save's senders: each sends its records and reports its own fault,
    // so the save still ends with "EOF".
    void send_sql_sentence(const QString& text, const QString& mode, const QString& name, const QString& number);
    void send_fields_sadot(const QString& mode, const QString& name, const QString& number);
    void send_criteria_sadot(const QString& mode, const QString& name, const QString& number);
    void send_sort_sadot(const QString& mode, const QString& name, const QString& number);
    void send_parms_sadot(const QString& mode, const QString& name, const QString& number);
    void sendSaveRecord(const QString& mode, const QString& name, const QString& number, const QString& role,
                        const QString& data);

    qry::FormulaEditor* editor_ = nullptr;
};

} // namespace veltra
