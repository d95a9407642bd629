/*
 * Signs a PDF with the key of a PKCS#12 file, using OpenSSL for the signature and PoDoFo for the
 * document. signPdfFile opens the key, loads the PDF and has writeSignedCopy build the result in a
 * work file, which replaces the PDF only on success. The signature takes two passes: the document
 * is written with a gap of reserved size, then the bytes around the gap are read back, signed, and
 * the gap is filled.
 */
#include "pdf_signature.h"

#include <podofo/podofo.h>

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace veltra::signbridge {
namespace {

struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct Pkcs12Free {
    void operator()(PKCS12* p) const { PKCS12_free(p); }
};
struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertificateFree {
    void operator()(X509* c) const { X509_free(c); }
};
// Frees the certificates in the stack as well as the stack itself.
struct ChainFree {
    void operator()(STACK_OF(X509) * s) const { sk_X509_pop_free(s, X509_free); }
};
struct CmsFree {
    void operator()(CMS_ContentInfo* c) const { CMS_ContentInfo_free(c); }
};

struct SigningKey {
    std::unique_ptr<EVP_PKEY, KeyFree> key;
    std::unique_ptr<X509, CertificateFree> certificate;
    std::unique_ptr<STACK_OF(X509), ChainFree> chain;
};

SignOutcome openSigningKey(const std::string& pkcs12Path, const std::string& password, SigningKey& out) {
    std::unique_ptr<BIO, BioFree> file(BIO_new_file(pkcs12Path.c_str(), "rb"));
    if (!file)
        return SignOutcome::CertificateUnreadable;
    std::unique_ptr<PKCS12, Pkcs12Free> bundle(d2i_PKCS12_bio(file.get(), nullptr));
    if (!bundle)
        return SignOutcome::CertificateUnreadable;
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    STACK_OF(X509)* chain = nullptr;
    if (!PKCS12_parse(bundle.get(), password.c_str(), &key, &certificate, &chain))
        return SignOutcome::WrongPassword;
    // Ownership passes to out before the check below, so a key that came without a certificate is
    // still freed.
    out.key.reset(key);
    out.certificate.reset(certificate);
    out.chain.reset(chain);
    // Signed here means only that key and certificate are both present; signPdfFile takes it as
    // leave to go on.
    return key && certificate ? SignOutcome::Signed : SignOutcome::NoKeyInCertificate;
}

// The detached CMS signature (DER) of the bytes: signed attributes with the
// SHA-256 digest, the certificate and its chain; empty when it cannot be made.
std::vector<char> detachedSignature(const SigningKey& k, const std::string& bytes) {
    // The BIO reads the caller's bytes in place, so they must outlive it.
    std::unique_ptr<BIO, BioFree> in(BIO_new_mem_buf(bytes.data(), int(bytes.size())));
    if (!in)
        return {};
    // CMS_DETACHED leaves the content out of the result, and CMS_BINARY stops line-ending
    // translation, which would change the digest of PDF bytes.
    std::unique_ptr<CMS_ContentInfo, CmsFree> cms(CMS_sign(k.certificate.get(), k.key.get(), k.chain.get(), in.get(),
                                                           CMS_DETACHED | CMS_BINARY | CMS_NOSMIMECAP));
    if (!cms)
        return {};
    // With a null pointer, i2d allocates the buffer itself; it is copied and then released with
    // OPENSSL_free.
    unsigned char* der = nullptr;
    const int length = i2d_CMS_ContentInfo(cms.get(), &der);
    if (length <= 0)
        return {};
    std::vector<char> signature(der, der + length);
    OPENSSL_free(der);
    return signature;
}

// A field name the document's form does not hold yet: a file signed before
// keeps its first signature.
std::string freshSignatureName(PoDoFo::PdfAcroForm& form) {
    // Counts the form's top-level fields of every kind: three give "Signature4", a form without a
    // Fields array gives "Signature1".
    size_t fields = 0;
    if (PoDoFo::PdfObject* list = form.GetObject()->GetIndirectKey(PoDoFo::PdfName("Fields")))
        if (list->IsArray())
            fields = list->GetArray().size();
    return "Signature" + std::to_string(fields + 1);
}

// Writes the document with an invisible signature field into the work file
// (its bytes, then the update) and fills the field with the signature of
// every byte but the signature's own place.
SignOutcome writeSignedCopy(PoDoFo::PdfMemDocument& document, const SigningKey& key, const std::string& work) {
    // The space kept for the signature: one made over nothing is as long as
    // the real one but for a few bytes.
    const size_t reserved = detachedSignature(key, std::string()).size() + 1024;
    // A failed trial signature has size 0, which leaves exactly 1024; this stops before the work
    // file is created.
    if (reserved <= 1024)
        return SignOutcome::SigningFailed;

    PoDoFo::PdfOutputDevice output(work.c_str(), true);
    PoDoFo::PdfSignOutputDevice signer(&output);
    // The size must be set before the beacon is used below, as it fixes the length of the
    // placeholder.
    signer.SetSignatureSize(reserved);

    PoDoFo::PdfAcroForm* form = document.GetAcroForm(true, PoDoFo::ePdfAcroFormDefaultAppearance_None);
    // Signatures exist, and the file is changed by appending only.
    form->GetObject()->GetDictionary().AddKey(PoDoFo::PdfName("SigFlags"),
                                              PoDoFo::PdfObject(static_cast<PoDoFo::pdf_int64>(3)));
    form->SetNeedAppearances(false);
    const std::string name = freshSignatureName(*form);
    // The empty rectangle makes the field invisible. Page 0 exists because signPdfFile turns away
    // documents without pages.
    PoDoFo::PdfAnnotation* widget =
        document.GetPage(0)->CreateAnnotation(PoDoFo::ePdfAnnotation_Widget, PoDoFo::PdfRect(0, 0, 0, 0));
    widget->SetFlags(PoDoFo::ePdfAnnotationFlags_Print | PoDoFo::ePdfAnnotationFlags_Locked);
    PoDoFo::PdfSignatureField field(widget, form, &document);
    field.SetFieldName(PoDoFo::PdfString(name));
    field.EnsureSignatureObject();
    field.SetSignatureDate(PoDoFo::PdfDate());
    // The beacon is placeholder content that the signer looks for in the output to learn where the
    // gap lies, so it has to be in the field before WriteUpdate.
    field.SetSignature(*signer.GetSignatureBeacon());

    document.WriteUpdate(&signer, true);
    if (!signer.HasSignaturePosition())
        return SignOutcome::SigningFailed;
    // The byte range is itself among the signed bytes, so it must be final before they are read
    // back.
    signer.AdjustByteRange();
    signer.Seek(0);
    std::string signedBytes;
    std::vector<char> chunk(65536);
    // ReadForSignature skips the gap and returns 0 at the end.
    for (size_t n; (n = signer.ReadForSignature(chunk.data(), chunk.size())) > 0;)
        signedBytes.append(chunk.data(), n);
    const std::vector<char> signature = detachedSignature(key, signedBytes);
    // A signature longer than the gap would overwrite the bytes after it.
    if (signature.empty() || signature.size() > reserved)
        return SignOutcome::SigningFailed;
    signer.SetSignature(PoDoFo::PdfData(signature.data(), signature.size()));
    signer.Flush();
    return SignOutcome::Signed;
}

} // namespace

SignOutcome signPdfFile(const std::string& pdfPath, const std::string& pkcs12Path, const std::string& password) {
    PoDoFo::PdfError::EnableLogging(false);
    PoDoFo::PdfError::EnableDebug(false);
    SigningKey key;
    const SignOutcome opened = openSigningKey(pkcs12Path, password, key);
    if (opened != SignOutcome::Signed)
        return opened;

    PoDoFo::PdfMemDocument document;
    try {
        // Loading for update keeps what WriteUpdate needs to append to the original bytes.
        document.Load(pdfPath.c_str(), true);
        if (document.GetPageCount() < 1)
            return SignOutcome::PdfUnreadable;
    } catch (const PoDoFo::PdfError&) {
        return SignOutcome::PdfUnreadable;
    }

    // Beside the PDF, so that the rename stays within one file system.
    const std::string work = pdfPath + ".signing";
    SignOutcome outcome = SignOutcome::SigningFailed;
    try {
        outcome = writeSignedCopy(document, key, work);
    } catch (const PoDoFo::PdfError&) {
        outcome = SignOutcome::SigningFailed;
    }
    // The output devices were closed when writeSignedCopy returned, so the work file is complete
    // before it is renamed.
    if (outcome == SignOutcome::Signed && std::rename(work.c_str(), pdfPath.c_str()) != 0)
        outcome = SignOutcome::NotWritten;
    if (outcome != SignOutcome::Signed)
        std::remove(work.c_str());
    return outcome;
}

} // namespace veltra::signbridge
