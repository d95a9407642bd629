// The shortcut programs: a real helper program started with the slot's
// command and the built arguments, the answer key emptied before the
// start and read after, the wait rules, the read-only slot, and the
// program's failure answer.

#include "shell_test_support.h"

#include "kelet.h"
#include "mdl_shortcuts.h"

#include "codepage/codepage.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <csignal>

namespace veltra::testing {
namespace {

const QString kUser = QStringLiteral("DAN").leftJustified(20);

class ShortcutPrograms : public ShellTest {
protected:
    kelet screen;
    QString ini;
    QString helper;
    QString trail() const { return folders.temp() + QStringLiteral("helper_"); }

    void SetUp() override {
        ShellTest::SetUp();
        sessionState().login_user = kUser;
        session->conc = QStringLiteral("01");
        ini = folders.program() + QStringLiteral("ExternalPrograms.ini");
        shellState().g_external_programs_ini_path = ini;
        InitShortcuts();
        // The helper records its pid, its arguments (one a line, in
        // brackets) and the answer file as it found it; then it sleeps as
        // its first argument says and writes its second argument as the
        // answer of the slot named in the first built argument.
        helper = folders.program() + QStringLiteral("shortcut helper.sh");
        const QString t = trail();
        writeFileBytes(helper, ("#!/bin/sh\n"
                                "echo $$ > '" + t + "pid'\n"
                                ": > '" + t + "args'\n"
                                "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> '" + t + "args'; done\n"
                                "last=$3\n"
                                "file=${last%%;*}\n"
                                "cat \"$file\" > '" + t + "ini_at_start' 2>/dev/null\n"
                                "sleep \"$1\"\n"
                                "slot=$(printf '%s' \"$last\" | cut -d';' -f3)\n"
                                "printf '[DAN                 ]\\r\\n%s=%s\\r\\n' \"$slot\" \"$2\" > \"$file\"\n"
                                "echo done > '" + t + "done'\n").toUtf8());
        QFile::setPermissions(helper, QFile::permissions(helper) | QFileDevice::ExeOwner);
    }
    void TearDown() override {
        // A helper left running is ended with the test.
        const QByteArray pid = readFileBytes(trail() + QStringLiteral("pid")).trimmed();
        if (!pid.isEmpty() && !QFile::exists(trail() + QStringLiteral("done")))
            ::kill(pid.toInt(), SIGTERM);
        ShellTest::TearDown();
    }

    void slot(int number, const QString& command, int wait = 0, const QString& fields = QString()) {
        shortcut_slot& s = shellState().arr_shortcuts[size_t(number - 1)];
        s.ExeBatchFile = command;
        s.WaitInSeconds = wait;
        s.ScreenParm = fields;
    }
    QString command(const char* seconds, const char* answer) const {
        return QLatin1Char('"') + helper + QStringLiteral("\" ") + QString::fromLatin1(seconds) + QLatin1Char(' ') +
               QString::fromLatin1(answer);
    }
    QString run(int number) {
        int16_t n = int16_t(number);
        return RunShortcutProgram(screen, n);
    }
    QStringList arguments() const {
        QStringList lines = QString::fromUtf8(readFileBytes(trail() + QStringLiteral("args"))).split('\n');
        lines.removeAll(QString());
        return lines;
    }
};

TEST_F(ShortcutPrograms, SlotTwoHandsTheProgramExactlyTheBuiltArgumentsAndReadsItsAnswerAfter) {
    writeFileBytes(ini, "[DAN                 ]\r\n2=old answer\r\n3=other slot\r\n");
    slot(2, command("0.2", "fresh"), 0, QStringLiteral("CONC,USER"));
    EXPECT_EQ(run(2), QStringLiteral("fresh"));
    const QString head = ini + QLatin1Char(';') + kUser + QStringLiteral(";2");
    EXPECT_EQ(arguments(), (QStringList{"[0.2]", "[fresh]", "[" + head + "]", "[01]", "[" + kUser + "]"}));
    // The key was gone when the program started; the rest of the file stayed.
    const QByteArray atStart = readFileBytes(trail() + QStringLiteral("ini_at_start"));
    EXPECT_FALSE(atStart.contains("old answer")) << atStart.toStdString();
    EXPECT_TRUE(atStart.contains("3=other slot"));
}

TEST_F(ShortcutPrograms, AnEmptyFieldValueIsOneBlankAndTheNamesAreNotTrimmed) {
    session->hevra.clear();
    slot(4, command("0", "x"), 0, QStringLiteral("HEVRA, conc"));
    run(4);
    const QString head = ini + QLatin1Char(';') + kUser + QStringLiteral(";4");
    EXPECT_EQ(arguments(), (QStringList{"[0]", "[x]", "[" + head + "]", "[ ]", "[01]"}));
}

TEST_F(ShortcutPrograms, NoSecondsWaitsFiveAndMinusOneWaitsForTheEnd) {
    const struct {
        int seconds, ms;
    } rules[] = {{0, 5000}, {1, 1000}, {7, 7000}, {-1, -1}, {-5, -1}};
    for (const auto& r : rules)
        EXPECT_EQ(shortcut_wait_ms(r.seconds), r.ms) << r.seconds;

    // Waited for until the end, past five seconds.
    slot(1, command("5.6", "late"), -1);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(run(1), QStringLiteral("late"));
    EXPECT_GE(clock.elapsed(), 5500);

    // With 0 the program is left running after five seconds, and the answer
    // read at once is the emptied key.
    QFile::remove(trail() + QStringLiteral("done"));
    slot(1, command("9", "too late"), 0);
    clock.restart();
    EXPECT_EQ(run(1), QString());
    EXPECT_GE(clock.elapsed(), 4900);
    EXPECT_LT(clock.elapsed(), 7000);
    EXPECT_FALSE(QFile::exists(trail() + QStringLiteral("done"))) << "the program still runs";
}

TEST_F(ShortcutPrograms, TheReadOnlySlotStartsNothingAndKeepsTheKey) {
    const QByteArray file = "[DAN                 ]\r\n3=kept value\r\n";
    writeFileBytes(ini, file);
    slot(3, QStringLiteral("READ_ONLY_INI_FILE"));
    EXPECT_EQ(run(3), QStringLiteral("kept value"));
    EXPECT_EQ(readFileBytes(ini), file);
    EXPECT_FALSE(QFile::exists(trail() + QStringLiteral("args")));
}

TEST_F(ShortcutPrograms, AnEmptySlotDoesNothingAndErrIsReportedAsAFailure) {
    const QByteArray file = "[DAN                 ]\r\n5=left alone\r\n";
    writeFileBytes(ini, file);
    slot(5, QStringLiteral("   "));
    EXPECT_EQ(run(5), QString());
    EXPECT_EQ(readFileBytes(ini), file);

    slot(6, command("0", "ERR"));
    EXPECT_EQ(run(6), QString());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("Error Getting Value from external Program")));
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("External Program")));
}

TEST_F(ShortcutPrograms, AProgramThatCannotStartIsReported) {
    slot(2, folders.program() + QStringLiteral("no_such_program"));
    EXPECT_EQ(run(2), QString());
    EXPECT_TRUE(reported(QStringLiteral("RunShortcutProgram--- ShortcutsModule")));
}

} // namespace
} // namespace veltra::testing
