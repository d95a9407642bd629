#include "ElectronicSignatureModule.h"

#include "GetGlobalsModule.h"
#include "delivery_messages.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "main_commands.h"
#include "mdl_Maintenance.h"
#include "mdl_system.h"
#include "session_state.h"
#include "shell_state.h"
#include "station_settings.h"

#include "codepage/codepage.h"
#include "folders/folders.h"
#include "process/process_wait.h"
#include "vb/vb_values.h"

#include <QAction>
#include <QFileInfo>

#include <exception>

namespace veltra {
namespace {

// The answer key of the exchange file.
const QString kSignAnswerKey = QStringLiteral("100");

int& signBridgeBound() {
    static int bound = kSignBridgeBoundMs;
    return bound;
}

// The module's trap: an unexpected run-time error goes to the client's
// reporter under the procedure's name and the step it came from; false then.
template <class Body>
bool signingTrapped(const char* procedure, const int& line, Body&& body) {
    int number = 0;
    QString description;
    try {
        body();
        return true;
    } catch (const vb::VbError& e) {
        number = e.number();
        description = e.description();
    } catch (const std::exception& e) {
        number = kInternalError;
        description = QString::fromLocal8Bit(e.what());
    }
    reportEscaped(number, description,
                  QString::fromLatin1(procedure) + QStringLiteral(" At Line: ") + QString::number(line), false);
    return false;
}

} // namespace

bool isElectronicSignatureVisible() {
    bool offered = false;
    int line = 1;
    signingTrapped("isElectronicSignatureVisible", line, [&] {
        StationSettings& s = stationSettings();
        if (s.g_sign_pdf_type != 1) {
            s.sw_sign_pdf_on = false;
            return;
        }
        line = 2;
        const QString program = folders::programFolder() + QStringLiteral("SignBridge.exe");
        if (!QFileInfo::exists(program)) {
            s.sw_sign_pdf_on = false;
            write_err_doc_line(0, QStringLiteral("File-> ") + program +
                                      QStringLiteral(" Not Exists !!! at function -> isElectronicSignatureVisible"));
            return;
        }
        offered = true;
    });
    return offered;
}

bool isElectronicSignatureOn() {
    bool on = false;
    const int line = 1;
    signingTrapped("isElectronicSignatureOn", line, [&] {
        const StationSettings& s = stationSettings();
        on = s.sw_electronic_signature_visible && !s.g_sign_pdf_password.isEmpty() && s.sw_sign_pdf_on;
    });
    return on;
}

void setElectronicSignaturePicture() {
    int line = 1;
    signingTrapped("setElectronicSignaturePicture", line, [&] {
        if (!stationSettings().sw_electronic_signature_visible)
            return;
        line = 2;
        const bool on = isElectronicSignatureOn();
        mainMenuItem(QStringLiteral("f_signThePdf"))->setChecked(on);
        mainMenuItem(QStringLiteral("f_dontSignPdf"))->setChecked(!on);
        line = 3;
        if (on)
            img_Toolbar_main_by_sw(QStringLiteral("כ"), QStringLiteral("t_signPdf"),
                                   QStringLiteral("יצירת מסמכי PDF חתומים"));
        else
            img_Toolbar_main_by_sw(QStringLiteral("ל"), QStringLiteral("t_signPdf"),
                                   QStringLiteral("יצירת מסמכי PDF ללא חתימה"));
        line = 4;
        // What is shown is stored: with no password that is off, whatever
        // the choice.
        updateSignPdfStatusAtIniFile(on);
    });
}

void updateSignPdfStatusAtIniFile(bool state) {
    const int line = 1;
    signingTrapped("updateSignPdfStatusAtIniFile", line, [&] {
        const QString station = station_settings_path(sessionState().login_user);
        if (station.isEmpty())
            return;
        // Written as the settings reader reads it back.
        general().WriteToIniFile(QStringLiteral("Pdf"), QStringLiteral("SignPdfOn"),
                                 state ? QStringLiteral("True") : QStringLiteral("False"), station);
    });
}

bool SignThePdf(const QString& file, bool sign) {
    bool answer = true;
    int line = 1;
    const bool trapped = signingTrapped("SignThePdf", line, [&] {
        const StationSettings& s = stationSettings();
        const bool asked = sign || (s.sw_electronic_signature_visible && s.sw_sign_pdf_on);
        if (!asked || s.g_sign_pdf_type != 1)
            return;

        line = 2;
        const QString exchange = vb::Trim(shellState().g_external_programs_ini_path);
        const QString section = sessionState().login_user;
        // A stale answer of an earlier signing must not pass for this one.
        general().WriteToIniFile(section, kSignAnswerKey, QString(), exchange);

        line = 3;
        // The signer is our own program and runs on its own: it gets native
        // paths, and the password on its standard input (its place holds
        // "-"), where no other process of the machine can read it.
        const QString program = folders::programFolder() + QStringLiteral("SignBridge.exe");
        const QStringList arguments{folders::toNativePath(exchange), vb::Trim(section), kSignAnswerKey,
                                    folders::toNativePath(vb::Trim(file)), QStringLiteral("-")};
        const process::BoundedRun run = process::runToEndBlocking(
            program, arguments, codepage::encode(s.g_sign_pdf_password) + '\n', signBridgeBound());

        line = 4;
        // A signer that could not start, outlived its bound (whatever it
        // wrote before it was ended) or wrote no "0" has failed.
        const QString value =
            run.ended ? general().ReadFromIniFile(section, kSignAnswerKey, exchange, QString()) : QString();
        if (vb::Trim(value) != QLatin1String("0")) {
            const QString text = QStringLiteral("Error Signing the pdf") + file;
            delivery_line(text);
            tipul_vb_err(0, text, QStringLiteral("SignThePdf"), false);
            answer = false;
        }
    });
    // A fault on the way is no signature.
    return trapped && answer;
}

void setSignBridgeBound(int ms) { signBridgeBound() = ms > 0 ? ms : kSignBridgeBoundMs; }

} // namespace veltra
