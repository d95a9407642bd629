/*
 * Reads the mail settings key by key, then swaps the stored password for its deciphered text. The
 * first failure logs one line and yields nullopt, so a caller gets four filled values or nothing.
 */
#include "help_desk_mail_settings.h"

#include "GetGlobalsModule.h"
#include "directory_user.h"
#include "mdl_system.h"

#include "profile/profile_file.h"
#include "security/security.h"
#include "vb/vb_values.h"

namespace veltra {
namespace {

const QString kHelpDeskSection = QStringLiteral("ServiceRequest");

void helpDeskSettingLine(const char* key, const char* what) {
    write_err_doc_line(0, QStringLiteral("the help-desk mail setting [ServiceRequest] ") + QString::fromLatin1(key) +
                              QStringLiteral(" of installation.ini ") + QString::fromLatin1(what) +
                              QStringLiteral(" -->at SendServiceRequest"));
}

} // namespace

std::optional<help_desk_mail_settings> readHelpDeskMailSettings() {
    const QString path = installation_settings_path();
    help_desk_mail_settings s;
    // Ties each key to its field in s; the order decides which key is reported when several are
    // missing.
    const struct {
        const char* key;
        QString* value;
    } keys[] = {{"Server", &s.server}, {"Account", &s.account}, {"Password", &s.password}, {"Mailbox", &s.mailbox}};
    for (const auto& k : keys) {
        *k.value = vb::Trim(profile::readString(kHelpDeskSection, QString::fromLatin1(k.key), QString(), path));
        // Values are trimmed first, so one of blanks alone counts as missing.
        if (k.value->isEmpty()) {
            helpDeskSettingLine(k.key, "is missing");
            return std::nullopt;
        }
    }
    // Done after the loop, so an absent password is logged as missing, not as undecipherable.
    const std::optional<QString> clear = security::decrypt(s.password, station_settings_folder());
    if (!clear || clear->isEmpty()) {
        helpDeskSettingLine("Password", "does not decipher");
        return std::nullopt;
    }
    s.password = *clear;
    return s;
}

} // namespace veltra
