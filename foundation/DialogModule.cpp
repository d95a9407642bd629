/*
 * Puts two questions to the user through commondialog::ask, one for a file and one for a folder,
 * and returns the chosen path. Each function fills a Request, passes it with the owner window and
 * reads the Answer, whose fileName counts only when accepted is set. Standard exceptions stop
 * here, so a caller sees a failure as the same empty text as a cancel.
 */
#include "DialogModule.h"

#include "common_dialog/common_dialog.h"
#include "event_guard.h"
#include "folders/folders.h"
#include "mdl_system.h"
#include "vb/vb_values.h"

#include <QDir>
#include <exception>

namespace veltra {

QVariant getFileNameToAttach(QWidget* owner) {
    try {
        commondialog::Request request;
        request.kind = commondialog::Kind::Open;
        request.title = QStringLiteral("Veltra-Plus --> Tovrel HyperLink File");
        request.filter = commondialog::allFilesFilter();
        // The dialog starts where the user's own files start (on the
        // original workstation the root of drive C).
        request.initialPath = QDir::homePath();
        const commondialog::Answer answer = commondialog::ask(owner, request);
        return answer.accepted ? vb::Trim(answer.fileName) : QString();
    } catch (const vb::VbError& e) {
        // This error is logged under its own number, while other standard exceptions share
        // kInternalError; both add the function's name to the text.
        write_to_err_doc(e.number(), e.description() + QStringLiteral(" -->at getFileNameToAttach"));
    } catch (const std::exception& e) {
        write_to_err_doc(kInternalError, QString::fromLocal8Bit(e.what()) + QStringLiteral(" -->at getFileNameToAttach"));
    }
    return QString();
}

// Unlike the file dialog, this one returns the path untrimmed and writes nothing to the error log
// when it fails.
QString BrowseForFolder(QWidget* ownerWindow, const QString& title) {
    try {
        commondialog::Request request;
        request.kind = commondialog::Kind::Folder;
        request.title = title;
        // No root folder: the tree starts at the desktop.
        request.initialPath = folders::specialFolder(0);
        const commondialog::Answer answer = commondialog::ask(ownerWindow, request);
        return answer.accepted ? answer.fileName : QString();
    } catch (const std::exception&) {
        return QString();
    }
}

} // namespace veltra
