// The help menu: an entry's help page, the product's local help, the web
// pages of the product, the release notes, the about box, the help-desk
// request form, the error-report mail and the fault window.

#include "VORIREV.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "Tree.h"
#include "directory_user.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "frmServiceRequests.h"
#include "frm_buffer.h"
#include "main_command_table.h"
#include "main_commands.h"
#include "mdl_Maintenance_files.h"
#include "mdl_Maintenance_help.h"
#include "mdl_system.h"
#include "mdl_system_components.h"
#include "program_info.h"
#include "report_delivery.h"
#include "session_state.h"
#include "station_settings.h"

#include "folders/folders.h"
#include "grid/flex_grid.h"
#include "office/desktop_opener.h"
#include "vb/vb_values.h"

#include <QFileInfo>
#include <QUrl>
#include <memory>

namespace veltra {
namespace {

// The product's web addresses are settings of the installation (section
// "WebAddresses" of installation.ini), none built in: the documentation
// page, the web help's base address and the support contact page.
QString webAddress(const char* key) {
    return vb::Trim(general().ReadFromIniFile(QStringLiteral("WebAddresses"), QString::fromLatin1(key),
                                              installation_settings_path(), QString()));
}

// The browser opens it; whether it could is not told.
void openWebPage(const QString& address) { desktop::openDocument(address); }

void f_help_knisa_Click() {
    SessionState& s = sessionState();
    if (Tree* tree = Tree::loaded()) {
        const grid::FlexGrid& grid = *tree->flex_tree;
        s.g_help_kod_knisa = vb::Trim(vb::Left(grid.TextMatrix(grid.Row(), grid.Col()), 10));
    } else {
        s.g_help_kod_knisa = s.curr_knisa;
    }
    open_help_knisa_file();
}

void f_help_veltra_Click() {
    sessionState().g_help_kod_knisa = QStringLiteral("0");
    open_help_knisa_file();
}

// The product's help beside the program, else in the station's help folder.
void f_help_tecnic_Click() {
    const QString relative = QStringLiteral("Veltra_Help\\help_files\\Z2U.htm");
    const QString program = GetCurrentPath(QString());
    const QString base = QFileInfo::exists(folders::toNativePath(program + relative))
                             ? program
                             : AddSlashToPath(stationSettings().g_help_path);
    const QString page = folders::toNativePath(base + relative);
    if (!base.isEmpty() && QFileInfo::exists(page)) {
        desktop::openDocument(page);
        return;
    }
    FoundationState& f = foundationState();
    f.g_hodaa_text = GetMessage(QStringLiteral("11"), QStringLiteral("לא הותקנו קבצי עזרה"));
    MsgBox(f.g_hodaa_text, f.sw_rtl ? 1572928 : 64);
}

// At the menu level the base address; in an entry the page of its run
// parameter, which travels percent-encoded so that it cannot change the
// address.
void f_web_help_Click() {
    const SessionState& s = sessionState();
    const QString base = webAddress("WebHelp");
    if (vb::Trim(s.curr_knisa).isEmpty() || s.curr_knisa == QLatin1String("000")) {
        openWebPage(base);
        return;
    }
    const QByteArray parameter = QUrl::toPercentEncoding(vb::Trim(s.run_program_parm));
    openWebPage(base + QStringLiteral("/DochFormats.aspx?action=") + QString::fromLatin1(parameter));
}

void f_Improv_Click() { general().open_doc(GetCurrentPath(QString()) + QStringLiteral("ReadMe.pdf")); }

void f_about_Click() {
    const std::unique_ptr<QObject> about = create_checked_object(QStringLiteral("INFOCARD"));
    if (!about)
        return;
    const ProgramVersion v = programVersion();
    about->setProperty("num_version", QStringLiteral("Version %1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision));
    about->setProperty("app_name", QStringLiteral("Veltra Plus"));
    QMetaObject::invokeMethod(about.get(), "show_frm_about");
}

// The request form opens on the kind of problem that fits what is open.
void MenuServiceRequest_Click() {
    frmServiceRequests* form = frmServiceRequests::loaded();
    if (!form)
        form = new frmServiceRequests;
    QString code = sessionState().curr_knisa;
    if (Tree* tree = Tree::loaded()) {
        QString kind;
        QString none;
        if (tree->isVisible()) {
            kind = QStringLiteral("0");
            form->ShowControlsAtStart(kind, none);
        } else if (IsLoaded(QStringLiteral("frm_print_menu"))) {
            kind = QStringLiteral("1");
            form->ShowControlsAtStart(kind, code);
        } else if (activeIsInputScreen()) {
            kind = QStringLiteral("2");
            form->ShowControlsAtStart(kind, code);
        }
    }
    show_frm_keep_stop_process(form, true, true, form, false);
}

// The fault window lives as long as the main window it was made for, so
// it keeps that window as its owner.
void f_buffer_Click(VORIREV& main) {
    frm_buffer* window = frm_buffer::loaded();
    if (!window)
        window = new frm_buffer(&main);
    show_frm_keep_stop_process(window, true, true, window->parentWidget(), false);
}

} // namespace

void VORIREV::f_help_veltra_Click() { clicked<veltra::f_help_veltra_Click>("f_help_veltra"); }

QList<MainCommand> helpCommands() {
    return {
        {"f_help_knisa", [](VORIREV&) { clicked<f_help_knisa_Click>("f_help_knisa"); }},
        {"f_help_knisa_tree", [](VORIREV&) { clicked<open_help_knisa_file>("f_help_knisa_tree"); }},
        {"f_help_veltra", [](VORIREV& m) { m.f_help_veltra_Click(); }},
        {"f_help_tecnic", [](VORIREV&) { clicked<f_help_tecnic_Click>("f_help_tecnic"); }},
        {"f_download_help_files", [](VORIREV&) {
             guarded(QStringLiteral("f_download_help_files_Click"), [] { openWebPage(webAddress("Documentation")); });
         }},
        {"f_web_help", [](VORIREV&) { clicked<f_web_help_Click>("f_web_help"); }},
        {"f_GoToTovrelWeb", [](VORIREV&) {
             guarded(QStringLiteral("f_GoToTovrelWeb_Click"), [] { openWebPage(webAddress("Support")); });
         }},
        {"f_Improv", [](VORIREV&) { clicked<f_Improv_Click>("f_Improv"); }},
        {"f_about", [](VORIREV&) { clicked<f_about_Click>("f_about"); }},
        {"MenuServiceRequest", [](VORIREV&) { clicked<MenuServiceRequest_Click>("MenuServiceRequest"); }},
        {"f_send_ErrFile", [](VORIREV&) {
             guarded(QStringLiteral("f_send_ErrFile_Click"), [] { SendErrorReportMail(true, QString()); });
         }},
        {"f_buffer", [](VORIREV& m) { guarded(QStringLiteral("f_buffer_Click"), [&] { f_buffer_Click(m); }); }},
    };
}

} // namespace veltra
