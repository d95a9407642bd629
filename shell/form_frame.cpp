/*
 * Keeps a form and the MDI child window around it in step when shown, hidden or unloaded. A form
 * without such a window is handled alone.
 */
#include "form_frame.h"

#include "mdl_system.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace veltra {
namespace {

QMdiSubWindow* frameOf(const QWidget* form) {
    return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
}

} // namespace

bool formShown(const QWidget* form) {
    if (!form || form->isHidden())
        return false;
    const QMdiSubWindow* frame = frameOf(form);
    return !frame || !frame->isHidden();
}

void setFormShown(QWidget* form, bool shown) {
    if (!form)
        return;
    QMdiSubWindow* frame = frameOf(form);
    form->setVisible(shown);
    if (frame)
        frame->setVisible(shown);
}

void unloadChildForm(QWidget* form) {
    if (!form)
        return;
    // Fetched first, so the form is not touched after unloadForm. deleteLater leaves the window
    // alive until the event loop runs again.
    QMdiSubWindow* frame = frameOf(form);
    unloadForm(form);
    if (frame) {
        frame->hide();
        frame->deleteLater();
    }
}

} // namespace veltra
