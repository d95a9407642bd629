/*
 * Asks the common dialog for a folder and answers the start folder if nothing is accepted.
 */
#include "BrowseFolderModule.h"

#include "Module1.h"
#include "common_dialog/common_dialog.h"

namespace veltra::station {

QString browse_for_folder(QWidget* owner, const QString& title, const QString& start_folder) {
    commondialog::Request request;
    request.kind = commondialog::Kind::Folder;
    request.title = title;
    // A missing start folder is not offered to the dialog, yet cancelling still returns it.
    if (file_exists(start_folder))
        request.initialPath = start_folder;
    const commondialog::Answer answer = commondialog::ask(owner, request);
    return answer.accepted ? answer.fileName : start_folder;
}

} // namespace veltra::station
