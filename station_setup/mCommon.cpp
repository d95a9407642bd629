/*
 * Packs the caller's choices into one common-dialog request, disables the owner around the
 * blocking question and hands back the chosen path. A refused name and a cancelled dialog look the
 * same to the caller: an empty string.
 */
#include "mCommon.h"

#include "common_dialog/common_dialog.h"
#include "message_box/message_box.h"

#include <QWidget>

namespace veltra::station {

QString show_file_dialog(QWidget* owner, bool save, const QString& title, const QString& filter,
                         const QString& initial_name, const QString& default_extension,
                         const QString& initial_folder) {
    if (initial_name.size() > 260) {
        const QString caption = owner ? owner->windowTitle() : QString();
        msgbox::show(owner, QStringLiteral("Filename Length Overflow"), msgbox::Exclamation,
                     caption + QStringLiteral(" - FileDialog Function"));
        return QString();
    }
    commondialog::Request request;
    request.kind = save ? commondialog::Kind::Save : commondialog::Kind::Open;
    request.title = title;
    request.filter = filter;
    request.flags = kFileDialogFlags;
    // A name is joined to its folder: "/data" and "a.ini" give "/data/a.ini". Without a folder the
    // name stands alone, and without a name the dialog gets the folder, which may be empty.
    if (!initial_name.isEmpty())
        request.initialPath = initial_folder.isEmpty() ? initial_name : initial_folder + QLatin1Char('/') + initial_name;
    else
        request.initialPath = initial_folder;
    Q_UNUSED(default_extension)
    if (owner)
        owner->setEnabled(false);
    const commondialog::Answer answer = commondialog::ask(owner, request);
    if (owner)
        owner->setEnabled(true);
    return answer.accepted ? answer.fileName : QString();
}

} // namespace veltra::station
