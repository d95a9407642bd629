/*
 * Puts the interface language's texts on the menu items and toolbar buttons, reading them from ini
 * files in the program folder. In both methods a section's name says which control it is for, an
 * item name for the menus and a number for a toolbar, and the key inside the section is the
 * current g_language, which must therefore be set beforehand. The menu method handles errors
 * section by section; in the toolbar method an error ends the remaining sections.
 */
#include "VORIREV.h"

#include "CaptionModule.h"
#include "command_toolbar.h"
#include "event_guard.h"
#include "folders/folders.h"
#include "foundation_state.h"
#include "mdl_system.h"
#include "shell_state.h"
#include "vb/vb_values.h"

#include <QAction>

namespace veltra {
namespace {

// The value of the interface language's key in a section; empty when the
// section has none.
QString languageValue(const QString& section, const QString& path) {
    return general().ReadFromIniFile(section, foundationState().g_language, path, QString());
}

} // namespace

void VORIREV::SetMenuCaption() {
    guarded(QStringLiteral("VORIREV---SetMenuCaption"), [this] {
        // A reference into the shell state: the assignment below also publishes the path there.
        QString& path = shellState().g_menu_ini_path;
        path = folders::programFolder() + QStringLiteral("menuV2.ini");
        const IniSectionNames sections = GetIniSectionNames(path);
        for (const QString& name : sections.names) {
            // Inside the loop on purpose: a section that fails is logged with its name and the
            // next one is still applied.
            try {
                const QString caption = languageValue(name, path);
                QAction* item = commands_.item(name);
                if (!item) {
                    // Tells a name that belongs to some other widget, which cannot take a menu
                    // caption, from a name that is not found at all. Both errors end in the catch
                    // below.
                    if (findChild<QWidget*>(name))
                        throw vb::VbError(vb::ObjectDoesNotSupport);
                    throw vb::VbError(vb::ControlNotFound, QStringLiteral("Control '%1' not found").arg(name));
                }
                // A section without the language's text leaves the item its
                // built-in caption.
                item->setText(caption.isEmpty() ? menu_.designCaption(name) : caption);
            } catch (const vb::VbError& e) {
                write_err_doc_line(e.number(), e.description() +
                                                   QStringLiteral(" At VORIREV---SetMenuCaption, Menu Caption = ") +
                                                   name);
            }
        }
    });
}

void VORIREV::SetToolbarCaption(const QString& toolbar_name, const QString& file_base_name) {
    guarded(QStringLiteral("VORIREV---SetToolbarCaption"), [&] {
        const QString base = file_base_name.isEmpty() ? toolbar_name : file_base_name;
        const QString path = folders::programFolder() + base + QStringLiteral(".ini");
        const IniSectionNames sections = GetIniSectionNames(path);
        // Comes before the toolbar is looked up, so a toolbar without a caption file is no error.
        if (sections.count == 0)
            return;
        CommandToolbar* toolbar = nullptr;
        // Names are compared without regard to case, which a findChild by name would not do.
        for (CommandToolbar* candidate : findChildren<CommandToolbar*>())
            if (candidate->objectName().compare(toolbar_name, Qt::CaseInsensitive) == 0)
                toolbar = candidate;
        if (!toolbar)
            throw vb::VbError(vb::ControlNotFound, QStringLiteral("Control '%1' not found").arg(toolbar_name));
        for (const QString& section : sections.names) {
            const QString text = languageValue(section, path);
            // Section 7 sets the tooltip of button 7; section 123 sets the text of item 3 in the
            // drop-down of button 12.
            if (vb::Val(section) < 100) {
                toolbar->Buttons(vb::CInt(section))->setToolTipText(text);
            } else {
                // Button position in the first two digits, item position in
                // the third.
                const int button = vb::CInt(section.left(2));
                const int item = vb::CInt(section.mid(2, 1));
                toolbar->Buttons(button)->ButtonMenus(item)->setText(text);
            }
        }
    });
}

} // namespace veltra
