#pragma once
// Electronic signing of the PDF files the reports make: whether signing is
// offered, the user's choice shown on the signing menu and button and kept
// in the station settings file, and one file signed by the signing program
// SignBridge of the program folder.

#include <QString>

namespace veltra {

// Whether signing is offered: the station's signing type is 1 and the
// signing program lies in the program folder. When it is not, signing is
// switched off.
bool isElectronicSignatureVisible();

// Signing is offered, a signing password is present and the user chose it.
bool isElectronicSignatureOn();

// When signing is offered: the check marks of the signing menu and the
// picture and tool tip of the signing button follow the current state,
// which is written to the user's station settings file.
void setElectronicSignaturePicture();

// Writes the state as [Pdf] SignPdfOn ("True" or "False") of the user's
// station settings file.
void updateSignPdfStatusAtIniFile(bool state);

// Signs the PDF file when the report asks for it (sign) or the user's choice
// is on, and the station signs at all; true also when no signing is asked.
// The signing program gets the password on its standard input, never on its
// command line, and answers under key "100" of the user's section of the
// external-programs exchange file. The thread waits for it without handling
// events, at most the signing bound: a signer still running then has failed
// and is ended. A failure is shown on the message line and reported, and
// leaves the unsigned file.
bool SignThePdf(const QString& file, bool sign);

// How long SignThePdf waits for the signing program: two minutes, time for a
// signer that asks a card or a token, short of holding the client for ever.
constexpr int kSignBridgeBoundMs = 120000;
// Another bound (a run that cannot wait that long); 0 or less restores it.
void setSignBridgeBound(int ms);

} // namespace veltra
