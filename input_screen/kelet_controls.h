#pragma once
// The colours of the form's controls as the screen sets them (back colour,
// text colour) and the loaded element of a control array.

#include "vb/vb_values.h"

#include <QColor>
#include <QList>
#include <QPalette>
#include <QWidget>

namespace veltra::kelet_controls {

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

inline QColor backColor(const QWidget* control) { return control->palette().color(QPalette::Base); }

// Element index of the array; an element not loaded is the language's
// "control array element does not exist".
template <class Control>
Control* element(const QList<Control*>& controls, int index) {
    if (index < 0 || index >= controls.size() || !controls[index])
        throw vb::VbError(vb::ControlNotFound);
    return controls[index];
}

} // namespace veltra::kelet_controls
