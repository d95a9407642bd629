#include "ElectronicSignatureModule.h"

#include "mdl_system.h"
#include "station_settings.h"

#include "folders/folders.h"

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

} // namespace veltra
