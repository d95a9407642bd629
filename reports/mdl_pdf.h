#pragma once
// Electronic signing of the PDF documents the client makes: whether it is
// on, and the signing switch's picture, check marks and stored choice.

namespace veltra {

// Signing is offered, a signing password is present and the user chose it.
bool isElectronicSignatureOn();

// When signing is offered: the check marks of the signing menu and the
// picture and tool tip of the signing button follow the current choice,
// which is written to the user's station settings file.
void setElectronicSignaturePicture();

} // namespace veltra
