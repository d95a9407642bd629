#include "frm_formula_editor.h"

#include "loaded_forms.h"
#include "VORIREV.h"

#include <QAction>

namespace veltra {
namespace {

template <class Form>
Form* loadedAs(const char* name) {
    return qobject_cast<Form*>(loadedForms().byName(QString::fromLatin1(name)));
}

} // namespace

frm_formula_editor::frm_formula_editor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_formula_editor"));
    setWindowTitle(QStringLiteral("אשף שאילתות"));
    loadedForms().load(this);
}

frm_formula_editor::~frm_formula_editor() { loadedForms().unload(this); }

frm_formula_editor* frm_formula_editor::loaded() { return loadedAs<frm_formula_editor>("frm_formula_editor"); }

void frm_formula_editor::done(int result) {
    QDialog::done(result);
    if (VORIREV* main = VORIREV::loaded())
        if (QAction* builder = main->commands().item(QStringLiteral("f_sheilta_builder")))
            builder->setEnabled(true);
    deleteLater();
}

frm_pre_operation_sh::frm_pre_operation_sh(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_pre_operation_sh"));
    setWindowTitle(QStringLiteral("נתונים לניתוח המידע"));
    loadedForms().load(this);
}

frm_pre_operation_sh::~frm_pre_operation_sh() { loadedForms().unload(this); }

frm_pre_operation_sh* frm_pre_operation_sh::loaded() { return loadedAs<frm_pre_operation_sh>("frm_pre_operation_sh"); }

} // namespace veltra
