// The designer's four pop-up menus and the commands on the statement box:
// the clipboard commands (the tool bar shares three), copy for GT, the
// enlarged view and the criteria editor of the criteria menu.

#include "shell/FormulaEditor_trap.h"

#include "shell/designer_captions.h"

#include "richtext/rich_text_box.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace veltra::qry {

namespace {

// A pop-up menu under its caption in the interface's language; the menu's
// name is on its menu action as on a menu of the element collection.
QMenu* popupMenu(QWidget* owner, const char* name, const char* caption) {
    auto* menu = new QMenu(designerCaption(name, caption), owner);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* menuItem(QMenu* menu, const char* name, const char* caption) {
    QAction* item = menu->addAction(designerCaption(name, caption));
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

void putOnClipboard(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

} // namespace

void FormulaEditor::build_edit_menus() {
    f_edit = popupMenu(this, "f_edit", "עריכה");
    connect(menuItem(f_edit, "f_cut", "גזור"), &QAction::triggered, this, [this] { f_cut_Click(); });
    connect(menuItem(f_edit, "f_copy", "העתק"), &QAction::triggered, this, [this] { f_copy_Click(); });
    f_paste = menuItem(f_edit, "f_paste", "הדבק");
    connect(f_paste, &QAction::triggered, this, [this] { f_paste_Click(); });
    f_zoom = menuItem(f_edit, "f_zoom", "הגדל תצוגה");
    connect(f_zoom, &QAction::triggered, this, [this] { f_zoom_Click(); });
    f_edit->addSeparator()->setObjectName(QStringLiteral("sep_0"));
    connect(menuItem(f_edit, "f_copy_2_gt", "GT העתק ל "), &QAction::triggered, this,
            [this] { f_copy_2_gt_Click(); });

    f_kot = popupMenu(this, "f_kot", "כותרת");
    connect(menuItem(f_kot, "f_col_del", "מחק עמודה"), &QAction::triggered, this, [this] { f_col_del_Click(); });
    connect(menuItem(f_kot, "f_col_insert", "הוסף עמודה"), &QAction::triggered, this,
            [this] { f_col_insert_Click(); });

    f_criteria = popupMenu(this, "f_criteria", "קריטריונים");
    connect(menuItem(f_criteria, "f_open_win_criteria", "עריכת קריטריונים"), &QAction::triggered, this,
            [this] { f_open_win_criteria_Click(); });

    f_row = popupMenu(this, "f_row", "שורה");
    connect(menuItem(f_row, "f_row_del", "מחק שורה"), &QAction::triggered, this, [this] { f_row_del_Click(); });
    connect(menuItem(f_row, "f_row_insert", "הוסף שורה"), &QAction::triggered, this,
            [this] { f_row_insert_Click(); });
}

void FormulaEditor::f_cut_Click() {
    member("f_cut_Click", [&] {
        putOnClipboard(txt_formula->selText());
        // An empty selection leaves the statement (and its change handling)
        // alone.
        if (txt_formula->selLength() > 0)
            txt_formula->setSelText(QString());
        txt_formula->update();
        f_paste->setEnabled(true);
    });
}

void FormulaEditor::f_copy_Click() {
    member("f_copy_Click", [&] {
        putOnClipboard(txt_formula->selText());
        txt_formula->update();
        f_paste->setEnabled(true);
    });
}

void FormulaEditor::f_paste_Click() {
    member("f_paste_Click", [&] {
        txt_formula->setSelText(QGuiApplication::clipboard()->text());
        txt_formula->update();
    });
}

void FormulaEditor::f_copy_2_gt_Click() {
    member("f_copy_2_gt_Click", [&] {
        QString text = txt_formula->selText();
        putOnClipboard(text.replace(QLatin1Char('\''), QLatin1Char('"')));
        txt_formula->update();
        f_paste->setEnabled(true);
    });
}

void FormulaEditor::f_zoom_Click() {
    member("f_zoom_Click", [&] { txt_formula_zoom(); });
}

void FormulaEditor::f_open_win_criteria_Click() {
    member("f_open_win_criteria_Click", [&] { flex_criteria_DblClick(); });
}

} // namespace veltra::qry
