/*
 * Sets the query menu of the main window; both functions write the enabled state of f_sheilta, so
 * the one called last decides it.
 */
#include "mdl_sheilta_menus.h"

#include "VORIREV.h"
#include "command_registry.h"
#include "event_guard.h"
#include "main_commands.h"
#include "mdl_system.h"
#include "session_state.h"

#include <QAction>
#include <QFileInfo>

namespace veltra {

void enabled_sheilta() {
    guarded(QStringLiteral("enabled_sheilta"), [] {
        mainMenuItem(QStringLiteral("f_sheilta"))->setEnabled(true);
        const bool dictionary = QFileInfo(sessionState().path_dic_file).isFile();
        // Both conditions are needed: once the dictionary file is gone, the two items are hidden
        // even while the editor is loaded.
        if (dictionary && IsLoaded(QStringLiteral("frm_formula_editor")))
            return;
        mainMenuItem(QStringLiteral("f_sheilta_builder"))->setVisible(dictionary);
        mainMenuItem(QStringLiteral("f_sheilta_trying"))->setVisible(dictionary);
    });
}

void sw_visible_sh_list(bool visible) {
    guarded(QStringLiteral("sw_visible_sh_list"), [&] {
        mainMenuItem(QStringLiteral("f_sheilta"))->setEnabled(visible);
        mainMenuItem(QStringLiteral("f_sheilta_b"))->setVisible(visible);
        // One name stands for a group of actions here, so each is switched in turn.
        for (QAction* element : VORIREV::loaded()->commands().elements(QStringLiteral("f_sheilta_last_three")))
            element->setVisible(visible);
    });
}

} // namespace veltra
