/*
 * Starts a small recorder program through the detached spawn and compares what it received with
 * what was sent. The recorder inherits an environment variable naming the record file, which the
 * fixture sets before each test and removes after it. Since the program runs on its own, the tests
 * must wait for its record before judging arguments or input.
 */
#include "process/client_spawn.h"

#include "testing/test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/wait.h>

using namespace veltra;

namespace {

class ClientSpawn : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString record;

    void SetUp() override {
        record = dir.path() + QStringLiteral("/launch");
        qputenv("VELTRA_LAUNCH_RECORD", record.toLocal8Bit());
    }
    void TearDown() override { qunsetenv("VELTRA_LAUNCH_RECORD"); }
};

TEST_F(ClientSpawn, EveryArgumentArrivesAsGivenAndTheInputWhole) {
    const struct {
        const char* what;
        QStringList arguments;
        std::optional<QByteArray> input;
        QByteArray received;
    } cases[] = {
        {"switches with empty values and blanks kept", {"/E", "", "/U", "dana                ", "/M", ""},
         QByteArray("secret\r\n"), QByteArray("secret\r\n")},
        {"a shell would have read these", {"a;b", "$(echo x)", "`id`", "'q'", "*"}, QByteArray("pw\r\n"),
         QByteArray("pw\r\n")},
        {"Hebrew argument", {QStringLiteral("שלום")}, std::nullopt, QByteArray()},
        {"no arguments, no input", {}, std::nullopt, QByteArray()},
    };
    for (const auto& c : cases) {
        // The record path is shared by all cases, so the last case's arguments must go first or
        // they could be taken for this one's.
        QFile::remove(record + QStringLiteral(".args"));
        const process::SpawnResult r = process::spawnDetached(veltra::testing::launchRecorderProgram(), c.arguments, c.input);
        ASSERT_TRUE(r.started) << c.what << ": " << r.error.toStdString();
        const auto seen = veltra::testing::waitForLaunchRecord(record);
        ASSERT_TRUE(seen.has_value()) << c.what;
        EXPECT_EQ(seen->arguments, c.arguments) << c.what;
        // A case without input expects empty bytes: the recorder's input must end, not stay open.
        EXPECT_EQ(seen->input, c.received) << c.what;
    }
}

TEST_F(ClientSpawn, TheStartedProgramIsNotTheStartersChild) {
    const process::SpawnResult r = process::spawnDetached(veltra::testing::launchRecorderProgram(), {QStringLiteral("x")});
    ASSERT_TRUE(r.started);
    ASSERT_GT(r.pid, 0);
    ASSERT_TRUE(veltra::testing::waitForLaunchRecord(record).has_value());
    int status = 0;
    // Cleared so that the value checked below can only come from waitpid.
    errno = 0;
    // For a child still running this would return 0, and for an ended one its pid; only a process
    // that is no child of the caller gives -1 with ECHILD.
    EXPECT_EQ(::waitpid(pid_t(r.pid), &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD) << "a detached program leaves no zombie to the starter";
}

TEST_F(ClientSpawn, AProgramThatCannotStartIsReportedAndRunsNothing) {
    const QString missing = dir.path() + QStringLiteral("/no_such_program");
    const process::SpawnResult r = process::spawnDetached(missing, {QStringLiteral("a")}, QByteArray("pw\r\n"));
    EXPECT_FALSE(r.started);
    EXPECT_EQ(r.pid, 0);
    EXPECT_FALSE(r.error.isEmpty());

    // A file that is no program fails the same way.
    veltra::testing::writeFileBytes(missing, "not a program");
    // The path exists now, so this start fails over the file's content or mode and not over a
    // missing name.
    EXPECT_FALSE(process::spawnDetached(missing, {}).started);
}

TEST_F(ClientSpawn, InputBeyondWhatThePipeHoldsIsRefused) {
    // 4 MiB is far above the 64 KiB a Linux pipe holds by default, so the input cannot be handed
    // over whole in advance.
    const process::SpawnResult r =
        process::spawnDetached(veltra::testing::launchRecorderProgram(), {}, QByteArray(4 * 1024 * 1024, 'a'));
    EXPECT_FALSE(r.started);
    // A program that never ran can only be shown by waiting in vain, hence the short limit of 300
    // ms.
    EXPECT_FALSE(veltra::testing::waitForLaunchRecord(record, 300).has_value());
}

} // namespace
