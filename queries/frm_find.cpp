#include "frm_find.h"

#include "event_guard.h"
#include "frm_formula_editor.h"
#include "kelet.h"
#include "loaded_forms.h"
#include "session_state.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace veltra {

frm_find::frm_find(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_find"));
    setWindowTitle(QStringLiteral("חיפוש"));
    setLayoutDirection(Qt::RightToLeft);
    sessionState().sw_frm_find_loaded = true;
    loadedForms().load(this);
    txt_find = new QLineEdit(this);
    txt_find->setObjectName(QStringLiteral("Find_String1"));
    op_down = new QRadioButton(QStringLiteral("למטה"), this);
    op_up = new QRadioButton(QStringLiteral("למעלה"), this);
    op_down->setChecked(true);
    chk_case = new QCheckBox(QStringLiteral("התאמת אותיות גדולות וקטנות"), this);
    cmd_find = new QPushButton(QStringLiteral("חפש"), this);
    cmd_find->setDefault(true);
    cmd_cancel = new QPushButton(QStringLiteral("ביטול"), this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(txt_find, 0, 0, 1, 2);
    layout->addWidget(cmd_find, 0, 2);
    layout->addWidget(op_down, 1, 0);
    layout->addWidget(op_up, 1, 1);
    layout->addWidget(cmd_cancel, 1, 2);
    layout->addWidget(chk_case, 2, 0, 1, 2);
    connect(cmd_find, &QPushButton::clicked, this, &frm_find::Find_String1_OkFind);
    connect(cmd_cancel, &QPushButton::clicked, this, &frm_find::Find_String1_CancelFind);
}

frm_find::~frm_find() {
    sessionState().sw_frm_find_loaded = false;
    loadedForms().unload(this);
}

frm_find* frm_find::loaded() { return qobject_cast<frm_find*>(loadedForms().byName(QStringLiteral("frm_find"))); }

QString frm_find::Text() const { return txt_find->text(); }
QString frm_find::Direct_Find() const { return op_up->isChecked() ? QStringLiteral("UP") : QStringLiteral("DOWN"); }
QString frm_find::DiferentChar() const { return chk_case->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }

void frm_find::Find_String1_OkFind() {
    guarded(QStringLiteral("Find_String1_OkFind"), [this] {
        // With the query designer open the search is the designer's own.
        if (frm_formula_editor::loaded())
            return;
        kelet::active().flex_search_str(Direct_Find(), Text(), DiferentChar());
    });
}

void frm_find::Find_String1_CancelFind() {
    guarded(QStringLiteral("Find_String1_CancelFind"), [this] { done(QDialog::Rejected); });
}

// Closing the window unloads it.
void frm_find::done(int result) {
    QDialog::done(result);
    deleteLater();
}

} // namespace veltra
