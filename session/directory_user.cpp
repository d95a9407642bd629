/*
 * Finds out who is signed in to the machine and which password goes with directory sign-on. The
 * password passes through three stages, reading, deciphering and the password rule, and an empty
 * or undecipherable value ends the path with an empty text.
 */
#include "directory_user.h"

#include "GetGlobalsModule.h"
#include "mdl_system.h"

#include "folders/folders.h"
#include "profile/profile_file.h"
#include "security/security.h"
#include "z2u_func/password_rules.h"

namespace veltra {

QString getADUserName() {
    const QString user = folders::userName();
    if (user.isEmpty()) {
        write_err_doc_line(0, QStringLiteral("the signed-in user cannot be told at function getADUserName"));
        return QStringLiteral("user_err");
    }
    return user;
}

QString installation_settings_path() { return station_settings_folder() + QStringLiteral("installation.ini"); }

QString directory_sign_on_password() {
    const QString stored =
        profile::readString(QStringLiteral("DirectorySignOn"), QStringLiteral("Password"), QString(),
                            installation_settings_path());
    // An unset password is no fault, so this way out writes no line to the error document.
    if (stored.isEmpty())
        return QString();
    const auto clear = security::decrypt(stored, station_settings_folder());
    if (!clear) {
        write_err_doc_line(0, QStringLiteral("the directory sign-on password could not be deciphered at function "
                                             "directory_sign_on_password"));
        return QString();
    }
    return z2u::passwordIfAllowed(*clear);
}

} // namespace veltra
