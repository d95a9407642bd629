#include "frm_find.h"

#include "loaded_forms.h"
#include "session_state.h"

namespace veltra {

frm_find::frm_find(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_find"));
    setWindowTitle(QStringLiteral("חיפוש"));
    sessionState().sw_frm_find_loaded = true;
    loadedForms().load(this);
}

frm_find::~frm_find() {
    sessionState().sw_frm_find_loaded = false;
    loadedForms().unload(this);
}

frm_find* frm_find::loaded() { return qobject_cast<frm_find*>(loadedForms().byName(QStringLiteral("frm_find"))); }

void frm_find::Find_String1_OkFind() {}

// Closing the window unloads it.
void frm_find::done(int result) {
    QDialog::done(result);
    deleteLater();
}

} // namespace veltra
