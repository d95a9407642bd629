#pragma once
// The open and save dialog of the settings program, over the common-dialog
// layer.

#include <QString>

class QWidget;

namespace veltra::station {

// The dialog's flags: hide the read-only box, prompt to create, prompt
// before overwriting.
constexpr int kFileDialogFlags = 8198;

// The chosen path; empty when cancelled. An initial name longer than 260
// characters shows "Filename Length Overflow" and returns empty. The owner
// is disabled while the dialog is open.
QString show_file_dialog(QWidget* owner, bool save, const QString& title, const QString& filter,
                         const QString& initial_name, const QString& default_extension,
                         const QString& initial_folder);

} // namespace veltra::station
