#pragma once
// The client's entry procedure and the paths it sets before the
// communication form loads.

#include <QString>

namespace veltra {

// Prepares the process-wide state and loads the communication form, which
// reads the command line (the program's arguments as one text), logs the
// user in and starts the session.
void Main(const QString& command);

// The five catalogue and settings files beside the program.
void SetIniFilePaths();

// The splash picture of this version: "VeltraPlus" and the major, minor and
// revision numbers, ".jpg", in the program folder.
void GetSplashPicturePath();

// The program's arguments after its name, joined by blanks, as the original
// received its command line.
QString command_line_of(const QStringList& arguments);
// Blanks the password given with /P ("/P secret" or "/Psecret") in the
// process's own argument memory, once the command line has been read, so
// that other local users do not read it from the process list.
void hide_password_in_arguments(int argc, char** argv);

} // namespace veltra
