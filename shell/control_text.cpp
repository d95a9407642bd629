/*
 * Reads and writes the text of whatever control has the focus, and tells whether it is enabled.
 * The control passed in may be an inner part, so each function first looks up the parent chain for
 * a field or a grid, and only then tests the control itself against the plain Qt types.
 */
#include "control_text.h"

#include "VlpTextBox.h"

#include "grid/flex_grid.h"
#include "vb/vb_values.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace veltra {
namespace {

// Starts with the control itself and returns the nearest match going up, or nullptr when the top
// is reached.
template <class Control>
Control* outer(QWidget* control) {
    for (QWidget* w = control; w; w = w->parentWidget())
        if (auto* c = qobject_cast<Control*>(w))
            return c;
    return nullptr;
}

[[noreturn]] void noText() { throw vb::VbError(vb::ObjectDoesNotSupport); }

} // namespace

QString controlText(QWidget* control) {
    if (!control)
        throw vb::VbError(vb::ObjectNotSet);
    // Has to come before the QLineEdit test: an inner editor would match that one and bypass the
    // field's own Text. A field inside a grid counts as the field.
    if (auto* field = outer<::VlpTextBox>(control))
        return field->Text();
    if (auto* grid = outer<grid::FlexGrid>(control))
        return grid->Text();
    if (auto* line = qobject_cast<QLineEdit*>(control))
        return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(control))
        return rich->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    noText();
}

// Follows the order of controlText. A combo box that is not editable can be read but not written,
// so it ends in noText.
void setControlText(QWidget* control, const QString& text) {
    if (!control)
        throw vb::VbError(vb::ObjectNotSet);
    if (auto* field = outer<::VlpTextBox>(control))
        field->setText(text);
    else if (auto* grid = outer<grid::FlexGrid>(control))
        grid->setText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->setPlainText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable())
        combo->setEditText(text);
    else
        noText();
}

bool controlEnabled(QWidget* control) {
    if (!control)
        throw vb::VbError(vb::ObjectNotSet);
    if (auto* field = outer<::VlpTextBox>(control))
        return field->Enabled();
    if (auto* grid = outer<grid::FlexGrid>(control))
        return grid->isEnabled();
    return control->isEnabled();
}

} // namespace veltra
