#pragma once
// Helpers for the tests of every folder.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

class QDialog;

namespace veltra::testing {

// Runs the event loop until the condition holds, at most boundMs; whether it
// came to hold. Unlike QTest::qWaitFor, which takes one pass of the loop and
// then sleeps, it takes pass after pass while events are waiting, as the
// application's own loop does: work that goes on in many small posted steps
// runs at its own pace, not at one step per sleep.
bool waitUntil(const std::function<bool()>& condition, int boundMs);

// Counts the paint events of the widgets it is installed on as an event
// filter.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The source tree's root (tests read fixtures from it).
QString sourceDir();
// fixtures/<name> of the checkout: real-world inputs kept as delivered.
QString fixturePath(const QString& name);

QByteArray readFileBytes(const QString& path);
void writeFileBytes(const QString& path, const QByteArray& bytes);

// A fresh folder, removed at the end of the test; it also becomes the
// private temporary folder and the program folder while it lives, so the
// code under test writes its work files and logs there.
class ScratchFolders {
public:
    ScratchFolders();
    ~ScratchFolders();
    QString temp() const;    // private temporary folder, trailing '/'
    QString program() const; // program folder, trailing '/'
    QString path(const QString& relative) const; // inside temp()

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

// A file this process cannot read while the guard lives: its permissions
// taken away and, for the super-user whom permissions do not stop, the
// capabilities that pass over them dropped from this thread's effective set
// (they stay permitted and come back at the end).
class Unreadable {
public:
    explicit Unreadable(const QString& path);
    ~Unreadable();
    Unreadable(const Unreadable&) = delete;
    Unreadable& operator=(const Unreadable&) = delete;
    // False where the file can be read all the same.
    bool held() const;

private:
    QString path_;
    int permissions_ = 0;
    bool capsDropped_ = false;
    unsigned int effective_[2] = {0, 0};
};

// File printers of the given names in a fresh folder, which the setting
// VELTRA_FILE_PRINTERS names while it lives, as a station printing into
// folders would set it: the printer registry then answers every printer
// question with these printers only.
class FilePrinters {
public:
    explicit FilePrinters(const QStringList& names);
    ~FilePrinters();
    QString folder() const;
    // The job files printed on a printer so far, in the order printed.
    QStringList jobs(const QString& name) const;

private:
    QTemporaryDir dir_;
    std::optional<QByteArray> previous_;
};

// A program that records how it was started: with the environment variable
// VELTRA_LAUNCH_RECORD set to a path, it reads its standard input to the end
// and leaves its arguments and that input beside the path.
QString launchRecorderProgram();

struct LaunchRecord {
    QStringList arguments;
    QByteArray input;
};
// What the recorder started with that record path left, once it has; none
// when it has not within the time-out.
std::optional<LaunchRecord> waitForLaunchRecord(const QString& recordPath, int timeoutMs = 5000);

// The argument list a running process was started with (its program
// first), as /proc has it; empty when there is no such process.
QStringList processArguments(qint64 pid);

// Runs act on the next modal dialog once it is shown, from inside the
// dialog's own event loop, so that a test can look at it and close it. act
// must close the dialog, or the test waits on it.
void onNextModalDialog(std::function<void(QDialog*)> act);
// Drops a watch whose dialog never came (every test ends with this).
void stopWatchingModalDialogs();

// A code-page 1255 byte string from a text written with \xNN escapes in C++
// (for tables of cases given as bytes).
inline QByteArray bytes(const char* s) { return QByteArray(s); }

} // namespace veltra::testing

// Failed expectations show texts as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
