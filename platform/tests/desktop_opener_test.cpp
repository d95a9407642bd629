/*
 * Checks which documents are handed to the desktop and which are refused, and how programs are
 * recognised. A recording function takes the place of the real opener, so the tests see the exact
 * URL passed on and start nothing. The files live in a scratch folder that also stands for the
 * Windows drives.
 */
#include "office/desktop_opener.h"
#include "testing/test_support.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace veltra;

namespace {

TEST(DesktopOpener, HandsExistingDocumentsAndAddressesToTheDesktop) {
    veltra::testing::ScratchFolders scratch;
    veltra::testing::writeFileBytes(scratch.path("report.csv"), "a,b\r\n");
    veltra::testing::writeFileBytes(scratch.path("setup.exe"), "MZ");
    veltra::testing::writeFileBytes(scratch.path("run.sh"), "#!/bin/sh\n");
    // The script gets the owner's execute bit while setup.exe is left without one, so the refusal
    // of setup.exe cannot rest on its permissions.
    QFile::setPermissions(scratch.path("run.sh"), QFile::permissions(scratch.path("run.sh")) | QFile::ExeOwner);
    QList<QUrl> handed;
    bool accept = true;
    // The function refers to local variables, so it has to be taken out again before the test
    // returns.
    desktop::setOpener([&](const QUrl& url) {
        handed.append(url);
        return accept;
    });
    // A drive path resolves into the scratch temporary folder, so c:\report.csv yields the same
    // URL as the full path. A missing file and a missing folder give different results. In mail
    // addresses the parameter name counts, whatever its case or escapes: %61ttach reads as attach
    // and is refused, while attach as the value of subject is allowed.
    const struct {
        QString document;
        int result;
        QUrl url; // empty: nothing is handed over
    } cases[] = {
        {scratch.path("report.csv"), desktop::kOpened, QUrl::fromLocalFile(scratch.path("report.csv"))},
        {"c:\\report.csv", desktop::kOpened, QUrl::fromLocalFile(scratch.path("report.csv"))},
        {"mailto:help@example.com", desktop::kOpened, QUrl("mailto:help@example.com")},
        {"https://example.com/a", desktop::kOpened, QUrl("https://example.com/a")},
        {scratch.path("missing.csv"), desktop::kFileNotFound, QUrl()},
        {scratch.path("nofolder/missing.csv"), desktop::kPathNotFound, QUrl()},
        {"", desktop::kFileNotFound, QUrl()},
        {"   ", desktop::kFileNotFound, QUrl()},
        // Programs and addresses that could start one are never handed over.
        {scratch.path("setup.exe"), desktop::kAccessDenied, QUrl()},
        {scratch.path("run.sh"), desktop::kAccessDenied, QUrl()},
        {"file:///bin/sh", desktop::kAccessDenied, QUrl()},
        {"javascript:alert(1)", desktop::kAccessDenied, QUrl()},
        {"mailto:a@example.com?subject=x&attach=/home/u/.ssh/id_rsa", desktop::kAccessDenied, QUrl()},
        {"mailto:a@example.com?ATTACH=%2Fetc%2Fpasswd", desktop::kAccessDenied, QUrl()},
        {"mailto:a@example.com?subject=x&%61ttach=/etc/passwd", desktop::kAccessDenied, QUrl()},
        {"mailto:a@example.com?subject=attach", desktop::kOpened, QUrl("mailto:a@example.com?subject=attach")},
    };
    for (const auto& c : cases) {
        // Emptied for each row, so a refused document must leave the list empty and an accepted
        // one must appear in it exactly once.
        handed.clear();
        EXPECT_EQ(desktop::openDocument(c.document), c.result) << c.document.toStdString();
        EXPECT_EQ(handed, c.url.isEmpty() ? QList<QUrl>() : QList<QUrl>{c.url}) << c.document.toStdString();
    }
    accept = false;
    // The file exists and passes the checks, so this result comes from the opener's own refusal.
    EXPECT_EQ(desktop::openDocument(scratch.path("report.csv")), desktop::kNoAssociation);
    desktop::setOpener({});
}

TEST(DesktopOpener, TellsExecutables) {
    veltra::testing::ScratchFolders scratch;
    veltra::testing::writeFileBytes(scratch.path("letter.doc"), "text");
    veltra::testing::writeFileBytes(scratch.path("run.sh"), "#!/bin/sh\n");
    QFile::setPermissions(scratch.path("run.sh"), QFile::permissions(scratch.path("run.sh")) | QFile::ExeOwner);
    // The name c:\letter.doc leads to the same scratch file as the row above it. A folder carries
    // execute bits too, as its search permission, and still must not count as a program.
    const struct {
        QString document;
        bool executable;
    } cases[] = {
        {"setup.exe", true},
        {"c:\\tools\\SETUP.EXE", true}, // missing, but named as one
        {scratch.path("run.sh"), true},
        {scratch.path("letter.doc"), false},
        {"c:\\letter.doc", false},
        {scratch.temp(), false}, // a folder
        {"https://example.com/a.htm", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(desktop::isExecutable(c.document), c.executable) << c.document.toStdString();
}

} // namespace
