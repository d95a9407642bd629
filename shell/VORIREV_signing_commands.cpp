// The signing items of the report menu and the document archive's items:
// signing the PDF files on and off, a new signing password, and the
// archive's search, show, scan and sign commands.

#include "VORIREV.h"

#include "DigitalArchiveModule.h"
#include "ElectronicSignatureModule.h"
#include "event_guard.h"
#include "frmElectronicSignaturePwd.h"
#include "mdl_system.h"
#include "main_command_table.h"
#include "station_settings.h"

namespace veltra {
namespace {

// The password window over the main window; the stop-process window gives
// way to it first.
void askSigningPassword(VORIREV& main) {
    if (QWidget* stop = loadedForm(QStringLiteral("frm_stop_procees")))
        unloadForm(stop);
    frmElectronicSignaturePwd dialog(&main);
    dialog.exec();
}

} // namespace

void VORIREV::f_signThePdf_Click() {
    guarded(QStringLiteral("f_signThePdf_Click"), [this] {
        StationSettings& s = stationSettings();
        if (s.g_sign_pdf_password.isEmpty()) {
            askSigningPassword(*this);
            if (s.g_sign_pdf_password.isEmpty())
                return;
        }
        s.sw_sign_pdf_on = true;
        setElectronicSignaturePicture();
    });
}

void VORIREV::f_dontSignPdf_Click() {
    guarded(QStringLiteral("f_dontSignPdf_Click"), [] {
        stationSettings().sw_sign_pdf_on = false;
        setElectronicSignaturePicture();
    });
}

QList<MainCommand> signingCommands() {
    return {
        {"f_signThePdf", [](VORIREV& m) { m.f_signThePdf_Click(); }},
        {"f_dontSignPdf", [](VORIREV& m) { m.f_dontSignPdf_Click(); }},
        {"f_changeSignPdfPwd",
         [](VORIREV& m) { guarded(QStringLiteral("f_changeSignPdfPwd_Click"), [&] { askSigningPassword(m); }); }},
        {"f_searchDA", [](VORIREV&) { guarded(QStringLiteral("f_searchDA_Click"), DigitalArchiveSearch); }},
        {"f_showDA", [](VORIREV&) { guarded(QStringLiteral("f_showDA_Click"), DigitalArchiveShow); }},
        {"f_addDA", [](VORIREV&) { guarded(QStringLiteral("f_addDA_Click"), DigitalArchiveScanAdd); }},
        {"f_signSecond", [](VORIREV&) { guarded(QStringLiteral("f_signSecond_Click"), DigitalArchiveSignDoc); }},
        // A procedure of the main window that no menu item is bound to: the
        // archive's scan, run by name.
        {"f_createBarcodeDA", [](VORIREV&) { guarded(QStringLiteral("f_createBarcodeDA_Click"), DigitalArchiveScan); }},
    };
}

} // namespace veltra
