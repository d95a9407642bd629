/*
 * Tests the routines that build program paths, check for needed files and delete work files. The
 * file tests set up files in the fixture's program folder, call a routine and then look at what is
 * left on disk, at the recorded message boxes and at the error log document. Which of those three
 * an error reaches is part of what is tested: a needed file that is missing shows a box and ends
 * the program, while a failed delete is only logged.
 */
#include "foundation_test_support.h"
#include "folders/folders.h"
#include "mdl_Maintenance_files.h"
#include "mdl_general.h"

#include <QDir>
#include <QFile>

using namespace veltra;
using veltra::testing::FoundationTest;

namespace {

class WorkFiles : public FoundationTest {
protected:
    void touch(const QString& name) { veltra::testing::writeFileBytes(folders.path(name), "x"); }
    bool exists(const QString& name) const { return QFileInfo::exists(folders.path(name)); }
    // A folder in a file's place: nothing can delete it as a file.
    void blockWith(const QString& name) {
        // The inner folder keeps the outer one from being empty, so removing it as an empty folder
        // would fail as well.
        QDir().mkpath(folders.path(name + "/inside"));
    }
    // A log that was never created reads as empty text, so isEmpty() means that nothing has been
    // logged.
    QString errDoc() const { return QFile::exists(foundationState().path_err_log) ? fileText(foundationState().path_err_log) : QString(); }
};

TEST_F(WorkFiles, ProgramFolderPaths) {
    const QString program = folders.program();
    EXPECT_EQ(GetCurrentPath(QString()), program);
    EXPECT_EQ(GetCurrentPath(QStringLiteral("   ")), program);
    EXPECT_EQ(GetCurrentPath(QStringLiteral("last_sh")), program + "last_sh/");

    // The separator added follows the path's own style, a backslash for "c:\data" and a slash for
    // "/opt/veltra". A path that already ends in one, or is blank, comes back unchanged.
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {"c:\\data", "c:\\data\\"},
        {"c:\\data\\", "c:\\data\\"},
        {"/opt/veltra", "/opt/veltra/"},
        {"/opt/veltra/", "/opt/veltra/"},
        {"   ", "   "},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddSlashToPath(c.in), c.out) << c.in.toStdString();
}

TEST_F(WorkFiles, MissingNeededFileEndsTheProgram) {
    touch("needed.ini");
    check_exist_file(folders.path("needed.ini"));
    // A pattern counts as present when some file matches it, here needed.ini, and the drive path
    // leads to the program folder.
    check_exist_file(QStringLiteral("c:\\need*.ini"));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_FALSE(programEndRequested());

    // A folder is no file.
    check_exist_file(folders.temp());
    // The assertion stops the test here, before boxes[0] is read from an empty list.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(folders.temp()));
    EXPECT_EQ(boxes[0].style & msgbox::Critical, int(msgbox::Critical));
    EXPECT_TRUE(programEndRequested());
}

TEST_F(WorkFiles, ReportPartsAreDeletedPastMissingAndUndeletableOnes) {
    touch("Veltra_report1.vp");
    // Part 2 is missing already.
    blockWith("Veltra_report3.vp");
    touch("Veltra_report4.vp");
    touch("Veltra_report5.vp"); // beyond the saved parts
    // The saved count is the upper limit: parts 1 to 4 are tried and part 5 stays.
    reportsState().g_doch_file_no = 4;

    report_kill_doc();

    EXPECT_FALSE(exists("Veltra_report1.vp"));
    // Part 4 comes after the missing part 2 and the blocked part 3, so its removal shows that
    // neither ends the loop.
    EXPECT_FALSE(exists("Veltra_report4.vp"));
    EXPECT_TRUE(exists("Veltra_report5.vp"));
    const QString doc = errDoc();
    EXPECT_TRUE(doc.contains(QStringLiteral("report_kill_doc--- mdl_Maintenance"))) << doc.toStdString();
    EXPECT_TRUE(doc.contains(QStringLiteral("Veltra_report3.vp")));
    EXPECT_FALSE(doc.contains(QStringLiteral("Veltra_report2.vp")));
    EXPECT_EQ(doc.count(QStringLiteral("\r\n")), 2); // the heading and one fault
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_FALSE(programEndRequested());
}

TEST_F(WorkFiles, FixedWorkFilesAreDeleted) {
    touch("Veltra_Z2U.RTF");
    touch("veltra_data1.csv");
    touch("VELTRA_DATA2.txt"); // the file system of the original ignores letter case
    // Shares the prefix and extension of the work files but not the "veltra_data" stem, so it must
    // survive.
    touch("veltra_other.txt");
    del_files();
    EXPECT_FALSE(exists("Veltra_Z2U.RTF"));
    EXPECT_FALSE(exists("veltra_data1.csv"));
    EXPECT_FALSE(exists("VELTRA_DATA2.txt"));
    EXPECT_TRUE(exists("veltra_other.txt"));
    EXPECT_TRUE(errDoc().isEmpty());

    // Nothing there: nothing to say.
    del_files();
    EXPECT_TRUE(errDoc().isEmpty());

    // One that stays is written down and the rest still go.
    blockWith("Veltra_Z2U.RTF");
    touch("veltra_data3.csv");
    del_files();
    EXPECT_FALSE(exists("veltra_data3.csv"));
    EXPECT_TRUE(errDoc().contains(QStringLiteral("del_files--- mdl_Maintenance")));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(WorkFiles, ForcedDeleteWritesFailuresToTheErrorDocumentOnly) {
    touch("readonly.txt");
    // On Windows a read-only file cannot be deleted until that attribute is cleared.
    QFile::setPermissions(folders.path("readonly.txt"), QFile::ReadOwner);
    DeleteAFile(folders.path("readonly.txt"));
    EXPECT_FALSE(exists("readonly.txt"));

    touch("kept.txt");
    DeleteAFile(QStringLiteral("c:\\kept.txt"));
    EXPECT_FALSE(exists("kept.txt"));
    EXPECT_TRUE(errDoc().isEmpty());

    DeleteAFile(folders.path("missing.txt"));
    const QString doc = errDoc();
    // Unlike del_files, which passes over missing files silently, this routine logs one as error
    // 53.
    EXPECT_TRUE(doc.contains(QStringLiteral(",53,\"File not found at DeleteAFile function at line 0  --- mdl_general \"")))
        << doc.toStdString();
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(WorkFiles, SpecialFoldersComeWithoutTrailingSeparator) {
    for (int id : {0, 5, 26, 38}) {
        const QString path = GetSpecialFolderPath(id);
        EXPECT_FALSE(path.isEmpty()) << id;
        EXPECT_FALSE(path.endsWith(QLatin1Char('/'))) << id;
        // Both functions must name the same folder, differing only by the final slash.
        EXPECT_EQ(path + QLatin1Char('/'), veltra::folders::specialFolder(id)) << id;
    }
}

} // namespace
