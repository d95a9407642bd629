#pragma once
// Electronic signing of the PDF files the reports make.

#include <QString>

namespace veltra {

// Whether signing is offered: the station's signing type is 1 and the
// signing program lies in the program folder. When it is not, signing is
// switched off.
bool isElectronicSignatureVisible();

// Signing is offered, a signing password is present and the user chose it.
bool isElectronicSignatureOn();

// When signing is offered: the check marks of the signing menu and the
// picture and tool tip of the signing button follow the current choice,
// which is written to the user's station settings file.
void setElectronicSignaturePicture();

// Signs the PDF file. The signing program is not driven yet, so only a file
// that needs no signature (neither asked nor switched on) counts as done.
bool SignThePdf(const QString& file, bool sign);

} // namespace veltra
