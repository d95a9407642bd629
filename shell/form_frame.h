#pragma once
// A form shown inside the main window lives in a child window of the main
// window's area: hiding, showing and asking whether the form shows go to
// both, so a form reads as hidden when either is hidden.

class QWidget;

namespace veltra {

// Whether the form (and its child window, when it has one) is not hidden.
bool formShown(const QWidget* form);
// Shows or hides the form together with its child window.
void setFormShown(QWidget* form, bool shown);
// Unloads a form shown inside the main window together with its child
// window.
void unloadChildForm(QWidget* form);

} // namespace veltra
