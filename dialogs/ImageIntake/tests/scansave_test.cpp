// The scanning component with a stand-in scanner program: the scan saved
// into the file the user names, a failing scan and a missing program told
// in the component's box and no file answered, a cancelled name no scan.

#include "scansave.h"

#include "common_dialog/common_dialog.h"
#include "message_box/message_box.h"
#include "testing/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace veltra::image_intake {
namespace {

// Replaces the two dialogs with answerers, so a test runs without a user: box texts gather in
// boxes, and the file dialog answers with named and cancel as the test has set them.
class ScanSaveTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QStringList boxes;
    QString named;
    bool cancel = false;

    void SetUp() override {
        msgbox::setAnswerer([this](const msgbox::Request& r) {
            boxes << r.text;
            return 1;
        });
        commondialog::setAnswerer([this](const commondialog::Request& r) {
            // Checked on each request, so a run that asked for a file to open instead of one to
            // save would fail.
            EXPECT_EQ(r.kind, commondialog::Kind::Save);
            commondialog::Answer a;
            a.accepted = !cancel;
            a.fileName = named;
            return a;
        });
    }
    // The program is static and outlives the fixture; without this reset the next test would start
    // with a script whose folder is gone.
    void TearDown() override { scansave::setScannerProgram(QString()); }

    // A scanner program: writes its arguments into the output file, or
    // fails with a reason.
    QString scanner(bool works) {
        // The two scripts have different names, so one does not overwrite the other in the same
        // folder.
        const QString path = dir.path() + (works ? QStringLiteral("/scan-ok") : QStringLiteral("/scan-fails"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The working script finds its output path among the arguments and writes them there, each
        // followed by a blank. The failing one leaves its reason on the error stream and exits
        // with 1.
        file.write(works ? "#!/bin/sh\nfor a in \"$@\"; do case \"$a\" in --output-file=*) out=\"${a#--output-file=}\";; "
                           "esac; done\nprintf '%s ' \"$@\" > \"$out\"\n"
                         : "#!/bin/sh\necho 'no SANE devices found' >&2\nexit 1\n");
        file.close();
        // A file just written is not executable, and the process could not be started without the
        // owner's execute right.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }
};

TEST_F(ScanSaveTest, TheScanIsSavedIntoTheNamedFile) {
    scansave::setScannerProgram(scanner(true));
    const struct {
        const char* name;
        const char* saved;
        const char* format;
    } cases[] = {{"letter.jpg", "letter.jpg", "jpeg"}, {"invoice.TIF", "invoice.TIF", "tiff"}, {"note", "note.png", "png"}};
    for (const auto& c : cases) {
        named = dir.path() + u'/' + QString::fromLatin1(c.name);
        scansave scan;
        scan.ImageIntake_run();
        const QString saved = dir.path() + u'/' + QString::fromLatin1(c.saved);
        EXPECT_EQ(scan.ImageIntake_GetFile(), saved) << c.name;
        // The file holds what the script was given, so this checks format, path and their order at
        // once; the last blank comes from the script's printf.
        EXPECT_EQ(testing::readFileBytes(saved),
                  QByteArray("--format=") + c.format + " --output-file=" + saved.toUtf8() + ' ')
            << "the arguments as given, one each";
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ScanSaveTest, AFailingOrMissingScannerIsToldAndNothingAnswered) {
    named = dir.path() + QStringLiteral("/letter.png");
    scansave::setScannerProgram(scanner(false));
    scansave scan;
    scan.ImageIntake_run();
    EXPECT_TRUE(scan.ImageIntake_GetFile().isEmpty());
    ASSERT_EQ(boxes.size(), 1);
    // The reason is what the script wrote to its error stream, so it must have been read and added
    // to the box.
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("no SANE devices found")));

    // A path that was set is not checked beforehand, so this reaches the failed start and not the
    // box for a program that was not found.
    scansave::setScannerProgram(dir.path() + QStringLiteral("/no-such-scanner"));
    scan.ImageIntake_run();
    EXPECT_TRUE(scan.ImageIntake_GetFile().isEmpty());
    // The list was not cleared: one box from the failing script and one from the missing program.
    EXPECT_EQ(boxes.size(), 2);
}

TEST_F(ScanSaveTest, ACancelledNameScansNothing) {
    scansave::setScannerProgram(scanner(true));
    cancel = true;
    scansave scan;
    scan.ImageIntake_run();
    EXPECT_TRUE(scan.ImageIntake_GetFile().isEmpty());
    // The script lies in the same folder and is the one file expected; a second would be a scan.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).size() == 1) << "only the scanner program";
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace
} // namespace veltra::image_intake
