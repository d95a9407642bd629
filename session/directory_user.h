#pragma once
// Single sign-on through the directory: the user signed in to this machine
// stands for the directory user, and the host password that goes with it is
// an installation setting, kept sealed (as the station files keep theirs) in
// the file "installation.ini" of the settings folder, section
// "DirectorySignOn", key "Password". There is no built-in password.

#include <QString>

namespace veltra {

// The signed-in user's name; "user_err" (with a line in the error document)
// when it cannot be told.
QString getADUserName();

// The directory sign-on password; empty when the installation sets none, it
// does not decipher, or it breaks the password rule of the login.
QString directory_sign_on_password();

// Where the installation keeps it.
QString installation_settings_path();

} // namespace veltra
