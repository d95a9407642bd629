/*
 * Checks the folder rules: paths end in one separator, the private temporary folder is closed to
 * other users and never reached through a planted link, and Windows paths map to native ones. The
 * tests steer the code through TMPDIR, HOME and the folder settings, pointing them at temporary
 * folders, and undo this at the end.
 */
#include "folders/folders.h"
#include "testing/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace veltra;

namespace {

// Sets an environment variable for the life of the object.
class EnvOverride {
public:
    // The old value is read in the initialiser list, before the body overwrites it.
    EnvOverride(const char* name, const QString& value) : name_(name), old_(qgetenv(name)) {
        qputenv(name, QFile::encodeName(value));
    }
    ~EnvOverride() {
        // Null means the variable was not set, which differs from set but empty; only the first is
        // unset again.
        if (old_.isNull())
            qunsetenv(name_);
        else
            qputenv(name_, old_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    QByteArray old_;
};

// Follows links, so for a link this is the target's mode. The mask keeps the permission bits with
// setuid, setgid and sticky, and a path that cannot be read gives 0.
mode_t modeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

TEST(Folders, EndInExactlyOneSeparator) {
    const struct {
        QString in, out;
    } cases[] = {
        {"/opt/veltra", "/opt/veltra/"},
        {"/opt/veltra/", "/opt/veltra/"},
        {"/opt/veltra///", "/opt/veltra/"},
        {"/", "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(folders::withTrailingSeparator(c.in), c.out) << c.in.toStdString();

    QTemporaryDir dir;
    folders::setProgramFolder(dir.path() + "//");
    EXPECT_EQ(folders::programFolder(), dir.path() + "/");
    // An empty path brings back the default program folder, which is checked here by its ending
    // alone.
    folders::setProgramFolder(QString());
    EXPECT_TRUE(folders::programFolder().endsWith('/'));
    EXPECT_FALSE(folders::programFolder().endsWith("//"));
}

TEST(Folders, PrivateTemporaryFolderIsOnlyTheUsers) {
    QTemporaryDir system, home;
    // Declared after the two folders and so destroyed before them: the environment is restored
    // while they still exist.
    const EnvOverride tmpdir("TMPDIR", system.path()), homedir("HOME", home.path());
    const QString temp = folders::privateTempFolder();
    EXPECT_EQ(temp, system.path() + "/veltra-" + folders::userName() + "/");
    EXPECT_TRUE(QFileInfo(temp).isDir());
    EXPECT_EQ(modeOf(temp), mode_t(0700));

    // A folder left with open permissions is closed again.
    ::chmod(QFile::encodeName(temp).constData(), 0777);
    EXPECT_EQ(folders::privateTempFolder(), temp);
    EXPECT_EQ(modeOf(temp), mode_t(0700));

    // A link planted in its place is not followed.
    QDir(temp).removeRecursively();
    QTemporaryDir elsewhere;
    // The trailing separator has to go, because the link must take the place of the folder's own
    // entry.
    ASSERT_TRUE(QFile::link(elsewhere.path(), QDir::cleanPath(temp)));
    const QString fallback = folders::privateTempFolder();
    EXPECT_EQ(fallback, home.path() + "/.cache/veltra-tmp/");
    EXPECT_EQ(modeOf(fallback), mode_t(0700));

    // The fallback passes the same test: a link planted there (to an open
    // folder) is not used either; a fresh private folder is made instead.
    QDir(fallback).removeRecursively();
    QTemporaryDir open;
    ::chmod(QFile::encodeName(open.path()).constData(), 0755);
    // Now both the first choice and the fallback are links, so neither may be used.
    ASSERT_TRUE(QFile::link(open.path(), QDir::cleanPath(fallback)));
    const QString fresh = folders::privateTempFolder();
    EXPECT_NE(fresh, fallback);
    EXPECT_NE(fresh, temp);
    // The dash after the user's name, where the first choice has a separator, marks the newly made
    // folder.
    EXPECT_TRUE(fresh.startsWith(system.path() + "/veltra-" + folders::userName() + "-")) << fresh.toStdString();
    EXPECT_FALSE(QFileInfo(QDir::cleanPath(fresh)).isSymLink());
    EXPECT_TRUE(QFileInfo(fresh).isDir());
    EXPECT_EQ(modeOf(fresh), mode_t(0700));
    // A mode of 0700 here would mean that the code had changed the target through the link.
    EXPECT_EQ(modeOf(open.path()), mode_t(0755)) << "the planted folder is left as it was";
    EXPECT_EQ(folders::privateTempFolder(), fresh) << "one folder for the run";
    // Without the separator this removes the link itself and leaves its target to the
    // QTemporaryDir that owns it.
    QFile::remove(QDir::cleanPath(fallback));
    QDir(fresh).removeRecursively();
    QFile::remove(QDir::cleanPath(temp));
}

TEST(Folders, WindowsDrivePathsLieInTheTemporaryFolder) {
    veltra::testing::ScratchFolders scratch;
    const QString t = scratch.temp();
    // The drive letter does not matter, as c: and d: both lead to t. For c:\..\..\etc\passwd both
    // steps up are dropped at the root, leaving t + "etc/passwd". Paths without a drive stay
    // outside t and only have their separators changed.
    const struct {
        QString in, out;
    } cases[] = {
        {"c:\\Veltra_Z2U.RTF", t + "Veltra_Z2U.RTF"},
        {"C:\\data\\veltra_data1.csv", t + "data/veltra_data1.csv"},
        {"c:\\", t},
        {"d:\\dir\\", t + "dir/"},
        {"c:\\..\\..\\etc\\passwd", t + "etc/passwd"}, // no higher than the drive's root
        {"\\\\server\\share\\f.txt", "/server/share/f.txt"},
        {"sub\\f.txt", "sub/f.txt"},
        {"/already/native", "/already/native"},
        {"/opt/veltra/help_files\\h1.htm", "/opt/veltra/help_files/h1.htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(folders::toNativePath(c.in), c.out) << c.in.toStdString();
    EXPECT_EQ(modeOf(t), mode_t(0700));
}

} // namespace
