// The installed program: `cmake --install` of this build into a prefix of
// its own lays out the program folder, the launchers, the desktop entries
// and the icon, and nothing else; the client started by its launcher runs
// from that folder alone, logs in to the stand-in host, shows its menu, and
// its Tools › "הגדרת תחנת עבודה" starts the settings program installed
// beside it.

#include "program_start.h"

#include "testing/test_support.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QSet>

#include <csignal>
#include <memory>

namespace {

using veltra::testing::ProgramStart;

QString buildFolder() { return QString::fromLocal8Bit(qgetenv("VELTRA_BUILD_DIR")); }

// The program's catalogues as the source tree keeps them (in UTF-8).
QString catalogueFolder() { return QString::fromLocal8Bit(qgetenv("VELTRA_SOURCE_DIR")) + "/app/catalogue/"; }
QStringList catalogues() { return QDir(catalogueFolder()).entryList({QStringLiteral("*.ini")}, QDir::Files); }

// A program run to its end; its exit code (-1 when it did not end in time)
// and what it wrote.
struct Finished {
    int code = -1;
    QString output;
};
Finished runToEnd(const QString& program, const QStringList& arguments, int timeoutMs) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Finished result;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
    } else if (process.exitStatus() == QProcess::NormalExit) {
        result.code = process.exitCode();
    }
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

// The files a process has mapped (its program and the libraries it loaded).
QSet<QString> mappedFiles(qint64 pid) {
    QSet<QString> files;
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int path = line.indexOf('/');
        if (path >= 0)
            files.insert(QString::fromLocal8Bit(line.mid(path)));
    }
    return files;
}

// The processes the process started.
QList<qint64> childrenOf(qint64 pid) {
    QList<qint64> found;
    QDirIterator tasks(QStringLiteral("/proc/%1/task").arg(pid), QDir::Dirs | QDir::NoDotAndDotDot);
    while (tasks.hasNext()) {
        QFile children(tasks.next() + QStringLiteral("/children"));
        if (children.open(QIODevice::ReadOnly))
            for (const QByteArray& child : children.readAll().split(' '))
                if (!child.trimmed().isEmpty())
                    found.append(child.trimmed().toLongLong());
    }
    return found;
}

// The desktop entry's value of the key (its first line "key=value").
QString entryValue(const QString& entryFile, const QString& key) {
    QFile file(entryFile);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    return QString();
}

// The build installed once for all the tests here, into a temporary prefix.
class InstalledClient : public ProgramStart {
protected:
    static inline std::unique_ptr<QTemporaryDir> prefixDir;
    static inline Finished install;

    static void SetUpTestSuite() {
        prefixDir = std::make_unique<QTemporaryDir>();
        install = runToEnd(QStringLiteral(VELTRA_CMAKE_COMMAND),
                      {"--install", buildFolder(), "--prefix", prefixDir->path()}, 120000);
    }
    static void TearDownTestSuite() { prefixDir.reset(); }

    void SetUp() override {
        ASSERT_TRUE(prefixDir->isValid());
        ASSERT_EQ(install.code, 0) << install.output.toStdString();
    }

    // The prefix as the programs see their own path (links resolved).
    static QString prefix() { return QFileInfo(prefixDir->path()).canonicalFilePath(); }
    static QString programFolderPath() { return prefix() + QStringLiteral("/lib/veltraplus"); }
};

TEST_F(InstalledClient, TheProgramFolderLaunchersEntriesAndIconAreLaidOutAndNothingElse) {
    // Every file installed, by its path in the prefix; the component
    // libraries apart.
    QStringList files;
    QStringList libraries;
    QDirIterator it(prefix(), QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next().mid(prefix().size() + 1);
        const QString name = QFileInfo(path).fileName();
        if (path == QStringLiteral("lib/veltraplus/") + name && name.startsWith("lib") && name.endsWith(".so"))
            libraries.append(name);
        else
            files.append(path);
    }
    files.sort();
    QStringList expected = {
        "bin/veltra-ws",
        "bin/veltraplus",
        "lib/veltraplus/PdfSealPost.exe",
        "lib/veltraplus/SignBridge.exe",
        "lib/veltraplus/VeltraPlus",
        "lib/veltraplus/veltra_WS",
        "share/applications/veltra-ws.desktop",
        "share/applications/veltraplus.desktop",
    };
    for (const QString& catalogue : catalogues())
        expected.append(QStringLiteral("lib/veltraplus/") + catalogue);
    for (const char* side : {"16", "24", "32", "48", "64", "128"})
        expected.append(QStringLiteral("share/icons/hicolor/%1x%1/apps/veltraplus.png").arg(QLatin1String(side)));
    expected.sort();
    EXPECT_EQ(files, expected) << install.output.toStdString();

    // The libraries are the build's own components, the client's first
    // among them.
    EXPECT_TRUE(libraries.contains(QStringLiteral("libveltra_platform.so"))) << libraries.join(' ').toStdString();
    EXPECT_TRUE(libraries.contains(QStringLiteral("libVeltra_z2u_func.so"))) << libraries.join(' ').toStdString();
    for (const QString& library : libraries)
        EXPECT_TRUE(QFileInfo::exists(buildFolder() + QStringLiteral("/bin/") + library)) << library.toStdString();

    // The launchers start the programs of the program folder.
    EXPECT_EQ(QFileInfo(prefix() + "/bin/veltraplus").canonicalFilePath(), programFolderPath() + "/VeltraPlus");
    EXPECT_EQ(QFileInfo(prefix() + "/bin/veltra-ws").canonicalFilePath(), programFolderPath() + "/veltra_WS");
    EXPECT_TRUE(QFileInfo(prefix() + "/bin/veltraplus").isExecutable());
    EXPECT_TRUE(QFileInfo(prefix() + "/bin/veltra-ws").isExecutable());

    // Every catalogue, in the code page the client reads.
    ASSERT_TRUE(catalogues().contains(QStringLiteral("Caption.ini"))) << catalogues().join(' ').toStdString();
    for (const QString& name : catalogues()) {
        QFile source(catalogueFolder() + name);
        QFile installed(programFolderPath() + "/" + name);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly) && installed.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(installed.readAll(), veltra::codepage::encode(QString::fromUtf8(source.readAll())))
            << name.toStdString();
    }

    // The icon at each size.
    for (const char* side : {"16", "24", "32", "48", "64", "128"}) {
        const QImage icon(prefix() + QStringLiteral("/share/icons/hicolor/%1x%1/apps/veltraplus.png").arg(QLatin1String(side)));
        EXPECT_EQ(icon.size(), QSize(QString::fromLatin1(side).toInt(), QString::fromLatin1(side).toInt())) << side;
    }
}

TEST_F(InstalledClient, TheDesktopEntriesAreValidAndStartTheLaunchers) {
    struct Entry {
        const char* file;
        const char* launcher;
        const char* hebrewName;
    };
    for (const Entry& e : {Entry{"veltraplus.desktop", "veltraplus", "ולטרה פלוס"},
                           Entry{"veltra-ws.desktop", "veltra-ws", "הגדרת תחנת עבודה לוולטרה"}}) {
        const QString entry = prefix() + QStringLiteral("/share/applications/") + QLatin1String(e.file);
        const Finished check = runToEnd(QStringLiteral("desktop-file-validate"), {entry}, 20000);
        EXPECT_EQ(check.code, 0) << e.file << ": desktop-file-validate is missing (tools/deps installs it) or failed\n"
                                 << check.output.toStdString();
        EXPECT_EQ(check.output, QString()) << e.file;
        EXPECT_EQ(entryValue(entry, "Exec"), "\"" + prefix() + "/bin/" + e.launcher + "\"") << e.file;
        EXPECT_EQ(entryValue(entry, "Name[he]"), QString::fromUtf8(e.hebrewName)) << e.file;
        EXPECT_FALSE(entryValue(entry, "Name").isEmpty()) << e.file;
        EXPECT_EQ(entryValue(entry, "Icon"), "veltraplus") << e.file;
    }
}

// The installed client, started by its launcher with the station's language
// English, on a private X server: it logs in and shows the host's menu, and
// Tools › "Workstation settings" (its caption from the installed catalogue)
// starts the installed settings program for the user; neither loads a file
// of the build folder.
class InstalledClientRun : public InstalledClient {
protected:
    QString probeFolder;

    // The settings program goes with the client it was started by.
    void TearDown() override {
        if (client.state() == QProcess::Running)
            for (qint64 child : childrenOf(client.processId()))
                ::kill(pid_t(child), SIGKILL);
        InstalledClient::TearDown();
    }

    // What the client says it shows, asked for with SIGUSR1 (app/screen_probe.h).
    QString probe() {
        QFile::remove(probeFolder + "/probe.txt");
        ::kill(pid_t(client.processId()), SIGUSR1);
        QFile answer(probeFolder + "/probe.txt");
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            if (answer.open(QIODevice::ReadOnly))
                return QString::fromUtf8(answer.readAll());
            QThread::msleep(50);
        }
        return QString();
    }

    // The probe's line that matches, waited for; empty when none came.
    QString waitForProbeLine(const QRegularExpression& line) {
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            const QRegularExpressionMatch found = line.match(probe());
            if (found.hasMatch())
                return found.captured(0);
            QThread::msleep(100);
        }
        return QString();
    }

    // Clicks the middle of the item whose probe line begins "action NAME".
    bool clickAction(const QString& name) {
        const QString line = waitForProbeLine(
            QRegularExpression(QStringLiteral("^action %1 -?\\d+ -?\\d+ \\d+ \\d+ 1$").arg(name),
                               QRegularExpression::MultilineOption));
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() != 7)
            return false;
        const int x = words[2].toInt() + words[4].toInt() / 2;
        const int y = words[3].toInt() + words[5].toInt() / 2;
        return bool(xdotool({"mousemove", QString::number(x), QString::number(y), "click", "1"}));
    }
};

TEST_F(InstalledClientRun, TheLauncherStartsTheClientToTheMenuAndToolsStartsTheInstalledSettingsProgram) {
    ASSERT_NO_FATAL_FAILURE(startDisplay());
    probeFolder = dir.filePath("probe");
    ASSERT_TRUE(QDir().mkpath(probeFolder));
    program = prefix() + QStringLiteral("/bin/veltraplus");
    programFolder = programFolderPath();
    stationSettings = QStringLiteral("[International]\r\nLanguage=english\r\n");
    extraEnvironment.insert("VELTRA_SCREEN_PROBE", probeFolder);
    // The login, the menu, and the two close records with which the client
    // leaves the link once the menu shows.
    ASSERT_NO_FATAL_FAILURE(start({"/U", "clerk7", "/P", "secret1"}, QStringLiteral("timeout 30000\n"
                                                                                   "record USER|1.0.0\n"
                                                                                   "send\n"
                                                                                   "expect *|clerk7|*\n"
                                                                                   "record OPEN\n"
                                                                                   "send\n"
                                                                                   "expect-raw EDIT_MENU~824~menu_tree\n"
                                                                                   "record LOOP\n"
                                                                                   "record MENU|NULL 00001 m||Main\n"
                                                                                   "record MENU|0000100011 d||Orders\n"
                                                                                   "record LOOP_EOF\n"
                                                                                   "send\n"
                                                                                   "expect CLOSE_MENU\n"
                                                                                   "expect CLOSE_MENU\n"
                                                                                   "expect-close\n")));
    client.closeWriteChannel();
    ASSERT_TRUE(sim.waitForFinished(30000)) << sim.report().toStdString() << client.readAllStandardError().toStdString();
    ASSERT_EQ(client.state(), QProcess::Running);

    // The client runs on the installed program and libraries alone.
    const QString build = QFileInfo(buildFolder()).canonicalFilePath() + QLatin1Char('/');
    const QSet<QString> clientFiles = mappedFiles(client.processId());
    EXPECT_TRUE(clientFiles.contains(programFolderPath() + "/VeltraPlus"));
    EXPECT_TRUE(clientFiles.contains(programFolderPath() + "/libveltra_platform.so"));
    for (const QString& file : clientFiles)
        EXPECT_FALSE(file.startsWith(build)) << file.toStdString();

    // Tools › "Workstation settings", with the mouse.
    ASSERT_TRUE(clickAction(QStringLiteral("f_instrument"))) << probe().toStdString();
    const QString item = waitForProbeLine(QRegularExpression(QStringLiteral("^menu_item .* 1 Workstation settings$"),
                                                             QRegularExpression::MultilineOption));
    ASSERT_FALSE(item.isEmpty()) << "the Tools menu holds no English \"Workstation settings\" from the installed catalogue\n"
                                 << probe().toStdString();
    ASSERT_TRUE(clickAction(QStringLiteral("f_work_station"))) << probe().toStdString();

    // The settings program of the program folder, for the user, its window
    // shown.
    qint64 settings = 0;
    QDeadlineTimer deadline(20000);
    while (!settings && !deadline.hasExpired()) {
        for (qint64 child : childrenOf(client.processId()))
            if (veltra::testing::processArguments(child) == QStringList{programFolderPath() + "/veltra_WS", "clerk7"})
                settings = child;
        if (!settings)
            QThread::msleep(50);
    }
    ASSERT_NE(settings, 0) << "the client started no installed settings program";
    EXPECT_EQ(QFileInfo(QStringLiteral("/proc/%1/exe").arg(settings)).canonicalFilePath(),
              programFolderPath() + "/veltra_WS");
    EXPECT_TRUE(xdotool({"search", "--sync", "--onlyvisible", "--name", QStringLiteral("^הגדרת תחנת עבודה לוולטרה:")},
                        20000))
        << "the settings program shows no window";
    for (const QString& file : mappedFiles(settings))
        EXPECT_FALSE(file.startsWith(build)) << file.toStdString();

    // Once it ends the client's window is back.
    ::kill(pid_t(settings), SIGTERM);
    EXPECT_FALSE(waitForProbeLine(QRegularExpression(QStringLiteral("^action f_instrument "),
                                                     QRegularExpression::MultilineOption))
                     .isEmpty())
        << "the client's window did not come back after the settings program";
    EXPECT_EQ(client.state(), QProcess::Running);
}

} // namespace
