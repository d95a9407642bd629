/*
 * Brings the client up in a fixed order and then hands the command text to the communication form.
 * Later steps rest on earlier ones: the splash test needs the splash path, the temporary log paths
 * come from the helper object, and the form loads only after the paths are set. A VbError on the
 * way abandons the remaining steps and is reported through tipul_vb_err.
 */
#include "mdl_main.h"

#include "DigitalArchiveModule.h"
#include "KeyTablesModule.h"
#include "LanguageModule.h"
#include "StackModule.h"
#include "foundation_state.h"
#include "frmOpenFlash.h"
#include "frm_tikshoret.h"
#include "mdl_shortcuts.h"
#include "mdl_system.h"
#include "program_info.h"
#include "reports_state.h"
#include "session_state.h"
#include "shell_state.h"

#include "folders/folders.h"
#include "object_factory/object_factory.h"
#include "vb/vb_values.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

namespace veltra {

QString command_line_of(const QStringList& arguments) { return arguments.mid(1).join(QLatin1Char(' ')); }

void hide_password_in_arguments(int argc, char** argv) {
    // Overwrites in place up to the terminator, so the argument keeps its length and no pointer
    // changes.
    const auto blank = [](char* text) {
        for (; *text; ++text)
            *text = ' ';
    };
    for (int i = 1; i < argc; ++i) {
        char* argument = argv[i];
        // The second character is read only when the first is a slash, so an empty argument is
        // never read past its end.
        if (argument[0] != '/' || argument[1] != 'P')
            continue;
        // "/Psecret" keeps its first two characters. After a bare "/P" the next argument is
        // blanked, unless it starts with a slash and so counts as another switch.
        if (argument[2] != '\0')
            blank(argument + 2);
        else if (i + 1 < argc && argv[i + 1][0] != '/')
            blank(argv[i + 1]);
    }
}

void SetIniFilePaths() {
    const QString program = folders::programFolder();
    FoundationState& foundation = foundationState();
    foundation.g_caption_ini_path = program + QStringLiteral("Caption.ini");
    reportsState().g_printer_to_doch_ini_path = program + QStringLiteral("PrinterToDoch.ini");
    foundation.g_messages_ini_path = program + QStringLiteral("Messages.ini");
    reportsState().g_toolbar_print_ini_path = program + QStringLiteral("toolbar_print.ini");
    shellState().g_external_programs_ini_path = program + QStringLiteral("ExternalPrograms.ini");
}

void GetSplashPicturePath() {
    const ProgramVersion v = programVersion();
    // The numbers are joined without separators: version 4, 1, 12 gives "VeltraPlus4112.jpg".
    sessionState().g_splash_picture_path = folders::programFolder() + QStringLiteral("VeltraPlus") +
                                           QString::number(v.major) + QString::number(v.minor) +
                                           QString::number(v.revision) + QStringLiteral(".jpg");
}

void Main(const QString& command) {
    try {
        FoundationState& foundation = foundationState();
        SessionState& session = sessionState();
        foundation.g_lock_input_mode = 1;
        for (const char* table : {"Heb", "Eng", "ShiftOn", "H2E"}) {
            QString name = QString::fromLatin1(table);
            FillKeyTables(name);
        }
        GetSplashPicturePath();
        InitStackLog();
        // A missing picture just skips the splash; it is not an error.
        if (QFile::exists(session.g_splash_picture_path)) {
            frmOpenFlash splash;
            splash.Form_Load();
            splash.exec();
        }
        foundation.sw_wow64 = IsWow64();
        foundation.sw_win8_or_later = IsWin8OrLater();
        SetIniFilePaths();
        InitShortcuts();

        auto* helper = ObjectFactory::createAs<z2u::c_general>(QStringLiteral("Veltra_z2u_func.c_general"));
        if (!helper)
            throw vb::VbError(vb::CannotCreateObject);
        // The helper must be in place before general() is used below for the temporary paths.
        foundation.g_general.reset(helper);
        CreateMathParser();

        z2u::c_general& g = general();
        foundation.path_comm_log = g.get_windows_temporary_path(QStringLiteral("aaaa.z2u"));
        // Cleared before the form loads, because the form reads the command line, where /Z belongs
        // to this log.
        session.sw_msg_log = false;
        foundation.path_msg_log = g.get_windows_temporary_path(QStringLiteral("VeltraTik.txt"));
        foundation.path_err_log = g.get_windows_temporary_path(QStringLiteral("err_veltra_Z2U.z2u"));
        foundation.g_fast_find_log_path = g.get_windows_temporary_path(QStringLiteral("VeltraFastFindLog.txt"));
        reportsState().g_arg_relay_path = GetArgRelayFolder() + QStringLiteral("ArgRelay.exe");
        foundation.sw_msgbox_open = false;

        auto* form = new frm_tikshoret(QCoreApplication::instance());
        form->Form_Load(command);

        if (!foundation.sw_rtl) {
            int32_t english = 1;
            SetKeyboardLanguage(english);
        }
    } catch (const vb::VbError& e) {
        tipul_vb_err(e.number(), e.description(), QStringLiteral("Main--- mdl_main"), true);
    }
}

} // namespace veltra
