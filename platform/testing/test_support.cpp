/*
 * Lets tests drive the event loop, act on modal dialogs from inside them, and change process-wide
 * or thread-wide state for the life of a guard object. The guards set folders, file permissions,
 * capabilities or an environment variable in their constructors and undo or reset them in their
 * destructors, so a test keeps the object for as long as it needs the effect. The launch record is
 * found by polling for the file its writer completes last. The dialog watch and the event loop
 * helpers need an existing QApplication.
 */
#include "testing/test_support.h"

#include "folders/folders.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <stdexcept>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace veltra::testing {

bool PaintCounter::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Paint)
        ++paints;
    // The event is counted but not consumed, so the widget still paints.
    return false;
}

bool waitUntil(const std::function<bool()>& condition, int boundMs) {
    // Asked before the clock starts, so a condition that already holds succeeds even with a bound
    // of 0.
    if (condition())
        return true;
    const QDeadlineTimer deadline(boundMs);
    // Wakes the loop at least this often, for a condition that no event of
    // this thread makes true (a file another process writes).
    QTimer wake;
    wake.start(10);
    while (!condition()) {
        // The bound is looked at between passes, so one long handler can overrun it; if that pass
        // made the condition true, the loop ends first and the wait still succeeds.
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // processEvents leaves deferred deletions alone, so without this line objects given to
        // deleteLater would outlive the wait.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

QString sourceDir() {
    // Without the variable the tests have to be started from the root of the source tree.
    const QByteArray env = qgetenv("VELTRA_SOURCE_DIR");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QDir::currentPath();
}

namespace {

// Waits for the Show event of a modal dialog, then hands the dialog on once
// its event loop runs, and goes.
class ModalWatch : public QObject {
public:
    explicit ModalWatch(std::function<void(QDialog*)> act) : act_(std::move(act)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && dialog && dialog->isModal()) {
            // The dialog may be destroyed before the timer fires; the guarded pointer then reads
            // null and act is skipped.
            QPointer<QDialog> shown(dialog);
            // The Show event comes before the dialog's own loop runs, and closing it here would be
            // too early. The zero timer fires once that loop turns, and act is moved into it
            // because this watch will be gone by then.
            QTimer::singleShot(0, qApp, [act = std::move(act_), shown] {
                if (shown)
                    act(shown);
            });
            // Deletion is deferred because this object's filter is still running, while removing
            // the filter at once keeps a second dialog from setting off the emptied act_.
            deleteLater();
            qApp->removeEventFilter(this);
        }
        return false;
    }

private:
    std::function<void(QDialog*)> act_;
};

// The pointer clears itself when the watch deletes itself, so a later stop deletes null, which
// does nothing.
QPointer<ModalWatch>& currentWatch() {
    static QPointer<ModalWatch> watch;
    return watch;
}

} // namespace

// One watch is pending at a time: a new call discards the one before it.
void onNextModalDialog(std::function<void(QDialog*)> act) {
    stopWatchingModalDialogs();
    currentWatch() = new ModalWatch(std::move(act));
    qApp->installEventFilter(currentWatch());
}

void stopWatchingModalDialogs() { delete currentWatch().data(); }

QString fixturePath(const QString& name) {
    // The checkout carries its own copy of the fixtures.
    return QDir(sourceDir() + QStringLiteral("/fixtures")).absoluteFilePath(name);
}

QByteArray readFileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeFileBytes(const QString& path, const QByteArray& bytes) {
    // Missing parent folders are made first, so a test can name a file in a folder that does not
    // exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    f.write(bytes);
}

ScratchFolders::ScratchFolders() : dir_(std::make_unique<QTemporaryDir>()) {
    QDir(dir_->path()).mkpath("tmp");
    QDir(dir_->path()).mkpath("program");
    folders::setPrivateTempFolder(dir_->path() + "/tmp");
    folders::setProgramFolder(dir_->path() + "/program");
}

// An empty path gives up each setting. This body runs before dir_ is destroyed, so the settings go
// while the folder still exists.
ScratchFolders::~ScratchFolders() {
    folders::setPrivateTempFolder(QString());
    folders::setProgramFolder(QString());
}

QString ScratchFolders::temp() const { return folders::privateTempFolder(); }
QString ScratchFolders::program() const { return folders::programFolder(); }
QString ScratchFolders::path(const QString& relative) const { return temp() + relative; }

namespace {

// The thread's capability sets, read or written in the kernel's own form.
bool capabilities(bool write, __user_cap_data_struct (&data)[2]) {
    // This version of the interface spreads the capability bits over two 32-bit elements, hence
    // the array of two; the 0 means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(write ? SYS_capset : SYS_capget, &header, data) == 0;
}

} // namespace

Unreadable::Unreadable(const QString& path)
    : path_(path), permissions_(int(QFile::permissions(path))) {
    QFile::setPermissions(path, QFileDevice::Permissions());
    __user_cap_data_struct data[2]{};
    if (!capabilities(false, data))
        return;
    // Both words are kept whole, so the destructor can put back exactly what was in effect.
    effective_[0] = data[0].effective;
    effective_[1] = data[1].effective;
    // Both capabilities have numbers below 32, so their bits lie in element 0: with numbers 1 and
    // 2 the mask is 2 | 4 = 6.
    const unsigned int passOver = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    // An ordinary user has neither bit; capsDropped_ then stays false and only the permissions are
    // restored later.
    if ((data[0].effective & passOver) == 0)
        return;
    data[0].effective &= ~passOver;
    capsDropped_ = capabilities(true, data);
}

Unreadable::~Unreadable() {
    if (capsDropped_) {
        // The sets are read afresh and only the effective words replaced, so the permitted and
        // inheritable ones stay as they are now.
        __user_cap_data_struct data[2]{};
        if (capabilities(false, data)) {
            data[0].effective = effective_[0];
            data[1].effective = effective_[1];
            capabilities(true, data);
        }
    }
    QFile::setPermissions(path_, QFileDevice::Permissions(permissions_));
}

bool Unreadable::held() const {
    QFile f(path_);
    return !f.open(QIODevice::ReadOnly);
}

FilePrinters::FilePrinters(const QStringList& names) {
    for (const QString& name : names)
        QDir(dir_.path()).mkpath(name);
    // An unset variable leaves previous_ empty, which the destructor tells apart from a variable
    // set to an empty value.
    if (qEnvironmentVariableIsSet("VELTRA_FILE_PRINTERS"))
        previous_ = qgetenv("VELTRA_FILE_PRINTERS");
    qputenv("VELTRA_FILE_PRINTERS", QFile::encodeName(dir_.path()));
}

FilePrinters::~FilePrinters() {
    if (previous_)
        qputenv("VELTRA_FILE_PRINTERS", *previous_);
    else
        qunsetenv("VELTRA_FILE_PRINTERS");
}

QString FilePrinters::folder() const { return dir_.path(); }

QStringList FilePrinters::jobs(const QString& name) const {
    // The order comes from the file names, not from time stamps.
    return QDir(dir_.path() + QLatin1Char('/') + name).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

QString launchRecorderProgram() { return QStringLiteral(VELTRA_LAUNCH_RECORDER); }

std::optional<LaunchRecord> waitForLaunchRecord(const QString& recordPath, int timeoutMs) {
    const QString args = recordPath + QStringLiteral(".args");
    QDeadlineTimer deadline(timeoutMs);
    // The recorder renames .args into place after .stdin, so once it exists both files are
    // complete. The sleep runs no events of this thread.
    while (!QFile::exists(args)) {
        if (deadline.hasExpired())
            return std::nullopt;
        QThread::msleep(10);
    }
    LaunchRecord record;
    QString text = QString::fromLocal8Bit(readFileBytes(args));
    // Each argument ends in a newline: "a\nb\n" becomes "a\nb" and splits into two, where the last
    // newline would otherwise add an empty third.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    record.arguments = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    record.input = readFileBytes(recordPath + QStringLiteral(".stdin"));
    return record;
}

QStringList processArguments(qint64 pid) {
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly))
        return {};
    QByteArray raw = cmdline.readAll();
    // Only one terminator is cut, so an empty last argument survives: "p\0a\0\0" gives p, a and an
    // empty word.
    if (raw.endsWith('\0'))
        raw.chop(1);
    QStringList words;
    if (raw.isEmpty())
        return words;
    for (const QByteArray& word : raw.split('\0'))
        words.append(QString::fromLocal8Bit(word));
    return words;
}

} // namespace veltra::testing
