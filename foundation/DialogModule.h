#pragma once
// The open-file dialog with which the user picks a file to attach to a
// field, and the folder dialog of the main window's folder command.

#include <QString>
#include <QVariant>

class QWidget;

namespace veltra {

// The chosen file's full path, or an empty text when the user cancels.
QVariant getFileNameToAttach(QWidget* owner);

// The chosen folder's path, or an empty text when the user cancels.
QString BrowseForFolder(QWidget* ownerWindow, const QString& title);

} // namespace veltra
