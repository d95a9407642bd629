/*
 * Feeds bytes to the process's own standard input through a pipe and checks what the secret reader
 * makes of them. Each case builds a fresh pipe, so unread bytes such as "more" after the first
 * line go away with it.
 */
#include "process/handed_secret.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace veltra;

namespace {

// Puts a pipe in place of the standard input for the life of the object.
class PipedStandardInput {
public:
    PipedStandardInput() {
        // Kept so that the destructor can give descriptor 0 back to whatever it was before.
        saved_ = ::dup(STDIN_FILENO);
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        ::dup2(fds[0], STDIN_FILENO);
        ::close(fds[0]);
        writer_ = fds[1];
    }
    ~PipedStandardInput() {
        closeWriter();
        ::dup2(saved_, STDIN_FILENO);
        ::close(saved_);
    }
    void write(const QByteArray& bytes) { EXPECT_EQ(::write(writer_, bytes.constData(), bytes.size()), bytes.size()); }
    void closeWriter() {
        if (writer_ >= 0)
            ::close(writer_);
        // Marks the end as closed, since a test may close it early and the destructor calls this
        // again.
        writer_ = -1;
    }

private:
    int saved_ = -1;
    int writer_ = -1;
};

TEST(HandedSecret, ReadsOneLineFromThePipe) {
    const struct {
        const char* what;
        QByteArray written;
        bool closed;
        // An empty string means an empty secret was handed over; no value means that reading
        // failed.
        std::optional<QString> expected;
    } cases[] = {
        {"one line", "abc123\n", false, QStringLiteral("abc123")},
        {"line ended by CR LF", "abc123\r\nmore\n", false, QStringLiteral("abc123")},
        {"no line end, pipe closed", "abc123", true, QStringLiteral("abc123")},
        {"nothing, pipe closed", "", true, QString()},
        {"Hebrew in code page 1255", "\xF9\xEC\xE5\xED\n", false, QStringLiteral("שלום")},
        {"longer than a secret may be", QByteArray(300, 'a') + "\n", false, std::nullopt},
    };
    for (const auto& c : cases) {
        PipedStandardInput in;
        // Written before anyone reads, which works only while the bytes fit in the pipe's buffer.
        in.write(c.written);
        if (c.closed)
            in.closeWriter();
        EXPECT_FALSE(process::standardInputIsTerminal());
        EXPECT_EQ(process::readHandedSecret(2000), c.expected) << c.what;
    }
}

TEST(HandedSecret, GivesUpWhenNothingComesInTime) {
    PipedStandardInput in;
    in.write("abc"); // a line that never ends
    QElapsedTimer clock;
    clock.start();
    // The write end stays open, so neither a line end nor an end of input comes and only the 300
    // ms limit can stop the read.
    EXPECT_FALSE(process::readHandedSecret(300).has_value());
    // The lower bound leaves 50 ms for timer rounding, the upper one room for a busy machine.
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_LT(clock.elapsed(), 2000);
}

} // namespace
