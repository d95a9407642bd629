#pragma once
// The colours of the screen's own controls: a form field's background and
// text colour live in its palette, so that both views read them back alike;
// and the loaded element of a control array.

#include "VlpTextBox.h"
#include "inner_parts.h"
#include "vb/vb_values.h"

#include <QColor>
#include <QLineEdit>
#include <QList>
#include <QPalette>
#include <QWidget>

namespace veltra::kelet_widgets {

inline void setBackColor(QWidget* control, const QColor& color) {
    QPalette p = control->palette();
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Button, color);
    p.setColor(QPalette::Window, color);
    control->setPalette(p);
    control->setAutoFillBackground(true);
}

inline void setForeColor(QWidget* control, const QColor& color) {
    QPalette p = control->palette();
    p.setColor(QPalette::Text, color);
    p.setColor(QPalette::WindowText, color);
    control->setPalette(p);
}

inline QColor foreColor(const QWidget* control) { return control->palette().color(QPalette::Text); }
inline QColor backColor(const QWidget* control) { return control->palette().color(QPalette::Base); }

// Element index of a control array; an element not loaded is the language's
// "control array element does not exist".
template <class Control>
Control* element(const QList<Control*>& controls, int index) {
    if (index < 0 || index >= controls.size() || !controls[index])
        throw vb::VbError(vb::ControlNotFound);
    return controls[index];
}

// Form field index of the field array; a field not loaded is the language's
// "control array element does not exist".
// The colours of a form field are its text box's.
inline QLineEdit* formField(const QList<VlpTextBox*>& sadot, int index) {
    return element(sadot, index)->txt;
}

} // namespace veltra::kelet_widgets
