#include "shell/FormulaEditor_trap.h"

#include "grids/code_words.h"
#include "grids/flex_sadot.h"
#include "shell/designer_messages.h"

#include "dialog_library/dialog_captions.h"
#include "grid/flex_grid.h"
#include "message_box/message_box.h"
#include "richtext/rich_text_box.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolBar>

namespace veltra::qry {

FormulaEditor::FormulaEditor(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FormulaEditor"));
    // The layout is drawn right to left; in the English interface the
    // control reads left to right, its elements at their mirror places.
    setLayoutDirection(dialog_library::interfaceDirection());
    // Nothing else happens at creation: every set-up waits for Load_Editor.
    build_elements();
    connect(txt_formula, &QTextEdit::textChanged, this, [this] { txt_formula_Change(); });
    connect(flex_sadot, &grid::FlexGrid::AfterMoveColumn, this, [this](int, int&) { flex_sadot_AfterMoveColumn(); });
    connect(flex_duv_list, &grid::FlexGrid::DblClick, this, [this] { flex_duv_list_DblClick(); });
    connect(combo_type_sh, qOverload<int>(&QComboBox::activated), this, [this](int) { combo_type_sh_Click(); });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        const int previous = std::exchange(state_.current_tab, tab);
        SSTab1_Click(previous);
    });
}

FormulaEditor::~FormulaEditor() {
    // The elements go while the control is still whole: their last events
    // (focus, hide) reach filters and handlers that read its members.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

QWidget* FormulaEditor::element(const QString& name) {
    DesignerElement* e = elements_.find(name);
    return e ? e->widget.data() : nullptr;
}

QAction* FormulaEditor::toolButton(const QString& key) const {
    for (QAction* action : Toolbar1->actions())
        if (action->objectName() == key)
            return action;
    return nullptr;
}

QString FormulaEditor::toolImage(const QString& key) const {
    const QAction* action = toolButton(key);
    return action ? action->property("image").toString() : QString();
}

bool FormulaEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == img_close) {
        if (event->type() == QEvent::MouseButtonPress) {
            img_close_MouseDown();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            img_close_MouseUp();
            if (img_close->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                img_close_Click();
        }
    } else if (watched == img_close_about && event->type() == QEvent::MouseButtonRelease) {
        img_close_about_Click();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace veltra::qry
