#pragma once
// One PDF file signed in place with the key and certificate of a PKCS#12
// file: an invisible signature field whose value is a detached CMS
// signature over the file's bytes, added as an incremental update, so the
// bytes before it stay as they were and a reader can verify them. The file
// is changed only when the whole signature was made: the signed file is
// written beside it and then takes its place.

#include <string>

namespace veltra::signbridge {

// The outcome, whose number is the signing program's answer.
enum class SignOutcome : int {
    Signed = 0,
    BadArguments = 1,
    NoCertificateNamed = 2,
    CertificateUnreadable = 3,
    WrongPassword = 4,
    NoKeyInCertificate = 5,
    PdfUnreadable = 6,
    SigningFailed = 7,
    NotWritten = 8,
};

// pdfPath and pkcs12Path are native paths; the password is UTF-8.
SignOutcome signPdfFile(const std::string& pdfPath, const std::string& pkcs12Path, const std::string& password);

} // namespace veltra::signbridge
