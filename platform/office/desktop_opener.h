#pragma once
// Opening a document or an address with the program the desktop associates
// with it (the desktop's file opener; an address such as "mailto:" or
// "http:" goes to the desktop's mail client or browser). Answers in the
// Windows shell's result codes: greater than 32 when opened.

#include <QString>
#include <QUrl>
#include <functional>

namespace veltra::desktop {

constexpr int kOpened = 42;
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kNoAssociation = 31;

// Opens the document: a path (Windows drive paths map as folders::toNativePath
// says) or an address with a scheme. kFileNotFound for an empty name or a
// missing file, kPathNotFound when its folder is missing, kAccessDenied for
// an executable or an address other than http, https or mailto (the client
// opens documents; it never starts programs this way), kNoAssociation when
// the desktop cannot open it.
int openDocument(const QString& document);

// An address with a scheme ("mailto:x", "http://x"); a drive letter and a
// colon is a path.
bool isAddress(const QString& document);

// A web address the desktop opener hands to the browser: http or https.
bool isWebAddress(const QString& document);

// An executable, which the client never hands to the desktop: a name ending
// ".exe" (in any letter case) or an existing file with an execute bit.
bool isExecutable(const QString& document);

// The step that hands an address to the desktop (QDesktopServices by
// default). Tests put their own here; an empty function restores the default.
using Opener = std::function<bool(const QUrl&)>;
void setOpener(Opener opener);

} // namespace veltra::desktop
