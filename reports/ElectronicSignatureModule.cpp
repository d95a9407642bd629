#include "ElectronicSignatureModule.h"

#include "GetGlobalsModule.h"
#include "event_guard.h"
#include "folders/folders.h"
#include "foundation_state.h"
#include "main_commands.h"
#include "mdl_Maintenance.h"
#include "mdl_system.h"
#include "session_state.h"
#include "station_settings.h"

#include <QAction>
#include <QFileInfo>

namespace veltra {

bool isElectronicSignatureVisible() {
    StationSettings& s = stationSettings();
    if (s.g_sign_pdf_type != 1) {
        s.sw_sign_pdf_on = false;
        return false;
    }
    const QString program = folders::programFolder() + QStringLiteral("SignBridge.exe");
    if (!QFileInfo::exists(program)) {
        s.sw_sign_pdf_on = false;
        write_err_doc_line(0, QStringLiteral("File-> ") + program +
                                                    QStringLiteral(" Not Exists !!! at function -> isElectronicSignatureVisible"));
        return false;
    }
    return true;
}

bool isElectronicSignatureOn() {
    const StationSettings& s = stationSettings();
    return s.sw_electronic_signature_visible && !s.g_sign_pdf_password.isEmpty() && s.sw_sign_pdf_on;
}

void setElectronicSignaturePicture() {
    guarded(QStringLiteral("setElectronicSignaturePicture"), [] {
        if (!stationSettings().sw_electronic_signature_visible)
            return;
        const bool on = isElectronicSignatureOn();
        mainMenuItem(QStringLiteral("f_dontSignPdf"))->setChecked(!on);
        mainMenuItem(QStringLiteral("f_signThePdf"))->setChecked(on);
        if (on)
            img_Toolbar_main(QStringLiteral("t_signPdf"), QStringLiteral("t_signPdf"),
                             QStringLiteral("יצירת מסמכי PDF חתומים"));
        else
            img_Toolbar_main(QStringLiteral("t_signPdf"), QStringLiteral("t_signPdf_off"),
                             QStringLiteral("יצירת מסמכי PDF ללא חתימה"));
        const QString station = station_settings_path(sessionState().login_user);
        if (!station.isEmpty())
            // Written as the settings reader reads it back.
            general().WriteToIniFile(QStringLiteral("Pdf"), QStringLiteral("SignPdfOn"),
                                     on ? QStringLiteral("True") : QStringLiteral("False"), station);
    });
}

bool SignThePdf(const QString&, bool sign) { return !sign && !stationSettings().sw_sign_pdf_on; }

} // namespace veltra
