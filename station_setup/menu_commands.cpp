// The File and Tools commands.

#include "menu.h"

#include "mCommon.h"

#include "message_box/input_box.h"
#include "message_box/message_box.h"
#include "vb/vb_values.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace veltra::station {

// Saves under the name in txt_user; a blank one, spaces included, asks for a name instead.
void menu::f_save_Click() {
    if (vb::Trim(txt_user->text()).isEmpty())
        f_save_as_Click();
    else
        save_settings_file(txt_user->text());
}

// An empty answer writes nothing and leaves changed_since_saved as it was, so closeEvent, when it
// came this way, keeps the window open.
void menu::f_save_as_Click() {
    const QString answer = msgbox::InputBox(this, QString(), QString::fromUtf8("שמירה בשם"), txt_user->text());
    if (!answer.isEmpty())
        save_settings_file(answer);
}

// A cancelled dialog gives an empty path, and the file on screen stays.
void menu::open_settings_file() {
    const QString path = show_file_dialog(this, false, QString(), QStringLiteral("*_details.ini|*_details.ini"),
                                          QString(), QString(), get_settings_folder());
    if (!path.isEmpty())
        load_settings_file(path);
}

// Goes through close() so that closeEvent can ask about unsaved changes.
void menu::f_exit_Click() { close(); }

void menu::f_enters_Click() { QFile::remove(get_settings_folder() + QStringLiteral("/veltra_enter.Z2U")); }

void menu::f_del_details_Click() {
    const int answer =
        msgbox::show(this, QString::fromUtf8("פעולה זו תמחוק את כל קבצי הגדרות המשתמשים האם להמשיך ?"),
                     msgbox::OkCancel | msgbox::Question | msgbox::MsgBoxRtlReading, QString::fromUtf8("אזהרה"));
    // Anything but OK leaves without touching a file.
    if (answer != msgbox::Ok)
        return;
    // Each file is tried once: one another program holds, or that this
    // user may not delete, is named at the end.
    const QDir folder(get_settings_folder());
    // Collects the names that could not be deleted; one failure does not stop the loop, and a
    // single message lists them all.
    QStringList kept;
    for (const QString& file : folder.entryList({QStringLiteral("*_details.ini")}, QDir::Files, QDir::Name)) {
        if (!QFile::remove(folder.filePath(file)))
            kept.append(file);
    }
    if (!kept.isEmpty())
        say(QString::fromUtf8("לא ניתן למחוק את הקבצים:\n") + kept.join(QLatin1Char('\n')), msgbox::Exclamation);
}

} // namespace veltra::station
