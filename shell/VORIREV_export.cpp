// The spreadsheet command: the active input screen's rows, or the menu
// tree's entries, to a comma-separated file in the export folder (the
// private temporary folder when none is set).

#include "VORIREV.h"

#include "Tree.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "kelet.h"
#include "main_commands.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_files.h"
#include "mdl_Maintenance_session.h"
#include "mdl_system.h"
#include "mdl_system_components.h"
#include "station_settings.h"

#include "folders/folders.h"
#include "vb/vb_values.h"

namespace veltra {
namespace {

QString exportPath(const QString& name) {
    const QString folder = stationSettings().g_my_files_path;
    return vb::Trim(folder).isEmpty() ? general().get_windows_temporary_path(name)
                                      : folders::toNativePath(folder + name);
}

} // namespace

void VORIREV::f_excel_Click() {
    guarded(QStringLiteral("f_excel_Click"), [] {
        if (!sw_create_object(QStringLiteral("EXCEL")))
            return;
        display_hodaa(QStringLiteral("pleas_wait"), QStringLiteral("אקסל"));
        QWidget* active = activeChildForm();
        QString path;
        bool written = false;
        if (auto* screen = qobject_cast<kelet*>(active)) {
            path = exportPath(QStringLiteral("veltra_data") + QStringLiteral(".csv"));
            written = screen->write_excel_file_table_reg(path);
            // A file that could not be written was told of already: no
            // workbook is made from it.
            if (written && vb::Val(stationSettings().g_transfer_to_excel) == 0) {
                screen->write_excel_file_table_des(path, false);
                written = false;
            }
        } else if (active && active->objectName() == QLatin1String("Tree")) {
            path = exportPath(QStringLiteral("veltra_tree_enter.csv"));
            if (Tree* tree = Tree::loaded())
                tree->write_excel_tree_enter(path);
        }
        if (path.endsWith(QLatin1String(".csv")) && written)
            open_written_file(path);
        force_del_hodaa();
    });
}

} // namespace veltra
