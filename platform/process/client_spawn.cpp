#include "process/client_spawn.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace veltra::process {
namespace {

// What the helper processes tell the starter through the status pipe: a tag
// and a number (the new process's id, or the error of a failed step).
enum Tag : char { kStarted = 'P', kForkFailed = 'F', kExecFailed = 'X' };

struct Message {
    char tag;
    int value;
};

// Between fork and exec only async-signal-safe calls are made.
void tell(int fd, char tag, int value) {
    const Message m{tag, value};
    ssize_t ignored = ::write(fd, &m, sizeof m);
    (void)ignored;
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

void closeBoth(int fds[2]) {
    ::close(fds[0]);
    ::close(fds[1]);
}

SpawnResult failed(int error) { return SpawnResult{false, 0, QString::fromLocal8Bit(std::strerror(error))}; }

} // namespace

SpawnResult spawnDetached(const QString& program, const QStringList& arguments,
                          const std::optional<QByteArray>& input) {
    // Everything the new process needs is made before the fork.
    std::vector<QByteArray> texts;
    texts.reserve(size_t(arguments.size()) + 1);
    texts.push_back(QFile::encodeName(program));
    for (const QString& a : arguments)
        texts.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& t : texts)
        argv.push_back(t.data());
    argv.push_back(nullptr);

    // The input is written whole before the process exists: the pipe holds
    // it until the new process reads it, and the starter never blocks on a
    // reader that does not read nor gets a broken pipe from one that ended.
    int in[2];
    if (::pipe2(in, O_CLOEXEC) != 0)
        return failed(errno);
    if (input) {
        const int capacity = ::fcntl(in[1], F_GETPIPE_SZ);
        if (capacity < 0 || input->size() > capacity || !writeAll(in[1], *input)) {
            const int error = errno ? errno : EMSGSIZE;
            closeBoth(in);
            return failed(error);
        }
    }
    ::close(in[1]);

    int status[2];
    if (::pipe2(status, O_CLOEXEC) != 0) {
        const int error = errno;
        ::close(in[0]);
        return failed(error);
    }

    const pid_t helper = ::fork();
    if (helper < 0) {
        const int error = errno;
        ::close(in[0]);
        closeBoth(status);
        return failed(error);
    }
    if (helper == 0) {
        // The helper starts the program in a session of its own and ends at
        // once, so the program is nobody's child.
        ::setsid();
        const pid_t child = ::fork();
        if (child == 0) {
            if (::dup2(in[0], STDIN_FILENO) < 0) {
                tell(status[1], kExecFailed, errno);
                ::_exit(127);
            }
            ::execv(argv[0], argv.data());
            tell(status[1], kExecFailed, errno);
            ::_exit(127);
        }
        if (child < 0)
            tell(status[1], kForkFailed, errno);
        else
            tell(status[1], kStarted, int(child));
        ::_exit(0);
    }

    ::close(in[0]);
    ::close(status[1]);
    int helperStatus = 0;
    while (::waitpid(helper, &helperStatus, 0) < 0 && errno == EINTR) {
    }

    // The pipe ends when the helper has gone and the program has either
    // started (the pipe closes on exec) or failed.
    // The helper's report and the program's own failure may come in either
    // order.
    qint64 pid = 0;
    int error = 0;
    Message m{};
    for (;;) {
        const ssize_t n = ::read(status[0], &m, sizeof m);
        if (n < 0 && errno == EINTR)
            continue;
        if (n != ssize_t(sizeof m))
            break;
        if (m.tag == kStarted)
            pid = m.value;
        else
            error = m.value ? m.value : ECHILD;
    }
    ::close(status[0]);
    if (error != 0)
        return failed(error);
    if (pid == 0)
        return failed(ECHILD);
    SpawnResult result;
    result.started = true;
    result.pid = pid;
    return result;
}

} // namespace veltra::process
