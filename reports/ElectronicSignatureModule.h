#pragma once
// Electronic signing of the PDF files the reports make.

namespace veltra {

// Whether signing is offered: the station's signing type is 1 and the
// signing program lies in the program folder. When it is not, signing is
// switched off.
bool isElectronicSignatureVisible();

} // namespace veltra
