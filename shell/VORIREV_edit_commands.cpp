// The commands of the edit, window and field menus: the clipboard items on
// the active control's whole text, attaching a folder, a document or a
// scanned file to the field, opening the field's document, arranging the
// child windows, the find window, the dialler, and the opening of the top
// menus, which clears the message line.

#include "VORIREV.h"

#include "DialogModule.h"
#include "MsgBoxModule.h"
#include "control_text.h"
#include "event_guard.h"
#include "frm_find.h"
#include "kelet.h"
#include "main_command_table.h"
#include "main_commands.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_general_window.h"
#include "mdl_system.h"
#include "mdl_system_services.h"

#include "object_factory/object_factory.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMetaObject>
#include <memory>

namespace veltra {
namespace {

// The control of the active child window the field items work on.
QWidget* activeControl() {
    QWidget* active = activeChildForm();
    if (!active)
        throw vb::VbError(vb::ObjectNotSet);
    if (auto* screen = qobject_cast<kelet*>(active))
        return screen->ActiveControl();
    return active->focusWidget();
}

void enablePaste(VORIREV& main) { main.commands().item(QStringLiteral("f_paste"))->setEnabled(true); }

void putOnClipboard(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

void f_clear_Click() { setControlText(activeControl(), QString()); }

void f_copy_Click(VORIREV& main) {
    putOnClipboard(controlText(activeControl()));
    enablePaste(main);
}

void f_cut_Click(VORIREV& main) {
    QWidget* control = activeControl();
    if (!controlEnabled(control))
        return;
    putOnClipboard(controlText(control));
    enablePaste(main);
    setControlText(control, QString());
}

// The whole text is replaced, not inserted at the caret.
void f_paste_Click() {
    QWidget* control = activeControl();
    if (!controlEnabled(control))
        return;
    setControlText(control, QGuiApplication::clipboard()->text());
}

// A chosen path is kept relative to the station's base folder, put into the
// field and handed to the screen, which presses Enter in the field.
void attachToField(kelet& screen, QString path) {
    if (path.isEmpty())
        return;
    tipul_path_shaich_file(path, QStringLiteral("save"));
    setControlText(activeControl(), path);
    screen.shaich_file(path);
}

void f_shaich_folder_Click() {
    kelet& screen = kelet::active();
    attachToField(screen, BrowseForFolder(&screen, QStringLiteral("Veltra-Plus --> Tovrel HyperLink Folder")));
}

void f_shaich_file_Click(VORIREV& main) {
    kelet& screen = kelet::active();
    attachToField(screen, getFileNameToAttach(&main).toString());
}

void f_open_file_Click() {
    kelet::active();
    QString path = controlText(activeControl());
    tipul_path_shaich_file(path, QStringLiteral("open"));
    open_doc_file(path, QString());
}

// The scanning component answers the file it saved the scan in; the name
// goes into the field as it is, not made relative to the base folder.
void f_scan_Click() {
    try {
        kelet& screen = kelet::active();
        std::unique_ptr<QObject> scanner(ObjectFactory::create(QStringLiteral("ImageIntake.scansave")));
        if (!scanner)
            throw vb::VbError(vb::CannotCreateObject);
        if (!QMetaObject::invokeMethod(scanner.get(), "ImageIntake_run"))
            throw vb::VbError(vb::ObjectDoesNotSupport);
        QString file;
        if (!QMetaObject::invokeMethod(scanner.get(), "ImageIntake_GetFile", Q_RETURN_ARG(QString, file)))
            throw vb::VbError(vb::ObjectDoesNotSupport);
        scanner.reset();
        if (file.isEmpty())
            return;
        setControlText(activeControl(), file);
        screen.shaich_file(file);
    } catch (const vb::VbError& e) {
        MsgBox(e.description(), 64, QStringLiteral("Scan Error..."));
    }
}

void f_find_Click() {
    auto* find = frm_find::loaded();
    if (!find)
        find = new frm_find;
    // Owned by itself: shown without an owner.
    show_frm_keep_stop_process(find, true, true, find, true);
}

void f_find_next_Click() {
    if (frm_find* find = frm_find::loaded())
        find->Find_String1_OkFind();
    else
        f_find_Click();
}

// The number of the current field or cell to the dialler.
void f_dial_Click(VORIREV& main) { main.dial(kelet::active().get_phon_number()); }

} // namespace

QList<MainCommand> editCommands() {
    return {
        {"f_clear", [](VORIREV&) { clicked<f_clear_Click>("f_clear"); }},
        {"f_copy", [](VORIREV& m) { guarded(QStringLiteral("f_copy_Click"), [&] { f_copy_Click(m); }); }},
        {"f_cut", [](VORIREV& m) { guarded(QStringLiteral("f_cut_Click"), [&] { f_cut_Click(m); }); }},
        {"f_paste", [](VORIREV&) { clicked<f_paste_Click>("f_paste"); }},
        {"f_shaich_folder", [](VORIREV&) { clicked<f_shaich_folder_Click>("f_shaich_folder"); }},
        {"f_shaich_file", [](VORIREV& m) { guarded(QStringLiteral("f_shaich_file_Click"), [&] { f_shaich_file_Click(m); }); }},
        {"f_open_file", [](VORIREV&) { clicked<f_open_file_Click>("f_open_file"); }},
        {"f_scan", [](VORIREV&) { f_scan_Click(); }},
        {"f_arrange", [](VORIREV&) {
             guarded(QStringLiteral("f_arrange_Click"), [] { open_general_window(QStringLiteral("arrange_window")); });
         }},
        {"f_cascades", [](VORIREV& m) { guarded(QStringLiteral("f_cascades_Click"), [&] { m.Arrange(0); }); }},
        {"f_horizontally", [](VORIREV& m) { guarded(QStringLiteral("f_horizontally_Click"), [&] { m.Arrange(1); }); }},
        {"f_vertically", [](VORIREV& m) { guarded(QStringLiteral("f_vertically_Click"), [&] { m.Arrange(2); }); }},
        {"f_find", [](VORIREV&) { clicked<f_find_Click>("f_find"); }},
        {"f_find_next", [](VORIREV&) { clicked<f_find_next_Click>("f_find_next"); }},
        {"f_dial", [](VORIREV& m) { guarded(QStringLiteral("f_dial_Click"), [&] { f_dial_Click(m); }); }},
        // Opening a menu clears the message line (unless the screen holds
        // it); the edit menu also shows the keyboard language in force.
        {"f_file", [](VORIREV&) { clicked<del_hodaa>("f_file"); }},
        {"f_data", [](VORIREV&) { clicked<del_hodaa>("f_data"); }},
        {"f_style", [](VORIREV&) { clicked<del_hodaa>("f_style"); }},
        {"f_instrument", [](VORIREV&) { clicked<del_hodaa>("f_instrument"); }},
        {"f_window", [](VORIREV&) { clicked<del_hodaa>("f_window"); }},
        {"f_help", [](VORIREV&) { clicked<del_hodaa>("f_help"); }},
        {"f_tile", [](VORIREV&) { clicked<del_hodaa>("f_tile"); }},
        {"f_sadot", [](VORIREV&) { clicked<del_hodaa>("f_sadot"); }},
        {"f_hide_hodaa", [](VORIREV&) { clicked<del_hodaa>("f_hide_hodaa"); }},
        {"f_edit", [](VORIREV&) {
             guarded(QStringLiteral("f_edit_Click"), [] {
                 del_hodaa();
                 update_curr_language();
             });
         }},
    };
}

} // namespace veltra
