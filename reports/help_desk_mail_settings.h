#pragma once
// Where the help-desk requests are mailed: installation settings, like the
// support mailbox, in "installation.ini" of the settings folder, section
// "ServiceRequest": the SMTP server (Server), the help-desk account that
// sends and logs in (Account), its password (Password, sealed as the
// station files keep theirs) and the mailbox that receives the requests
// (Mailbox). None is built into the program, and no window of the system
// writes them.

#include <QString>
#include <optional>

namespace veltra {

struct help_desk_mail_settings {
    QString server;
    QString account;
    QString password;
    QString mailbox;
};

// The settings, trimmed; none when one is missing (or the password does not
// decipher), after one error-document line naming that key. The password
// itself never reaches the error document.
std::optional<help_desk_mail_settings> readHelpDeskMailSettings();

} // namespace veltra
