/*
 * Opens a document window that frees itself on closing, and for a modal one blocks in a local
 * event loop.
 */
#include "general.h"

#include "frm_document.h"

#include <QEventLoop>
#include <QPointer>

namespace veltra {

frmDocument* General::ShowForm(int modality) {
    auto* window = new frmDocument;
    if (modality == 0) {
        window->setWindowTitle(QStringLiteral("WordPad - Modeless"));
        window->show();
        return window;
    }
    window->setWindowTitle(QStringLiteral("WordPad - Modal"));
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // Connected before the window is shown; destroyed fires once the closed window is deleted,
    // hence the null result.
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    loop.exec();
    return nullptr;
}

} // namespace veltra
