/*
 * Runs the external program of a shortcut slot and returns the answer it leaves in an ini file.
 * The slots sit in shellState(), and InitShortcuts empties them. RunShortcutProgram clears the old
 * answer, starts the program, waits, and reads the answer under the user's section and the slot
 * number.
 */
#include "mdl_shortcuts.h"

#include "event_guard.h"
#include "foundation_state.h"
#include "kelet.h"
#include "mdl_system.h"
#include "session_state.h"
#include "shell_state.h"

#include "folders/folders.h"
#include "process/process_wait.h"
#include "vb/vb_values.h"

#include <QProcess>

namespace veltra {
namespace {

// Used in place of a command: nothing is started and the existing answer is just read.
const QString kReadOnly = QStringLiteral("READ_ONLY_INI_FILE");
constexpr int kDefaultWaitMs = 5000;

// Exactly 20 characters, cut or padded: "abc" gets 17 blanks. Clearing, reading and the program's
// first argument must agree on it.
QString answerSection() { return sessionState().login_user.left(20).leftJustified(20); }

} // namespace

void InitShortcuts() {
    ShellState& shell = shellState();
    for (shortcut_slot& slot : shell.arr_shortcuts) {
        slot.ExeBatchFile.clear();
        slot.WaitInSeconds = 0;
        slot.WinStyle = 6;
        slot.ScreenParm.clear();
    }
    shell.g_shortcut6_key.clear();
}

// Accepts one digit from 0 to 4: "3" gives 3, while "5", "12" or an empty setting gives 6, the
// value InitShortcuts uses.
int32_t GetShellWinStyle(const QString& setting) {
    if (setting.size() == 1 && setting[0] >= QLatin1Char('0') && setting[0] <= QLatin1Char('4'))
        return setting[0].unicode() - '0';
    return 6;
}

// 0 gives 5000, 7 gives 7000, and any negative number gives -1.
int shortcut_wait_ms(int32_t wait_in_seconds) {
    if (wait_in_seconds == 0)
        return kDefaultWaitMs;
    return wait_in_seconds < 0 ? -1 : wait_in_seconds * 1000;
}

// slot counts from 1 and must be checked by the caller.
QStringList shortcut_arguments(kelet& screen, int16_t slot) {
    const shortcut_slot& record = shellState().arr_shortcuts[size_t(slot - 1)];
    QStringList arguments{shellState().g_external_programs_ini_path + QLatin1Char(';') + answerSection() +
                          QLatin1Char(';') + QString::number(slot)};
    if (!vb::Trim(record.ScreenParm).isEmpty()) {
        for (const QString& field : record.ScreenParm.split(QLatin1Char(','))) {
            const QString value = screen.GetFieldData(field);
            // A blank field becomes one space, so the arguments after it keep their places.
            arguments << (vb::Trim(value).isEmpty() ? QStringLiteral(" ") : value);
        }
    }
    return arguments;
}

QString RunShortcutProgram(kelet& screen, int16_t& slot) {
    QString answer;
    guarded(QStringLiteral("RunShortcutProgram--- ShortcutsModule"), [&] {
        if (slot < 1 || slot > kShortcutSlots)
            throw vb::VbError(vb::SubscriptOutOfRange);
        const shortcut_slot& record = shellState().arr_shortcuts[size_t(slot - 1)];
        const QString command = vb::Trim(record.ExeBatchFile);
        if (command.isEmpty())
            return;
        const QString ini = shellState().g_external_programs_ini_path;
        const QString key = QString::number(slot);
        if (command != kReadOnly) {
            // The command is taken apart once, as a command line is; the
            // built arguments follow it, each whole. No shell sees any of it.
            QStringList arguments = QProcess::splitCommand(command);
            if (arguments.isEmpty())
                return;
            const QString program = folders::toNativePath(arguments.takeFirst());
            arguments.append(shortcut_arguments(screen, slot));
            const int wait = shortcut_wait_ms(record.WaitInSeconds);
            // Done before the start, so an answer from an earlier run is not mistaken for this
            // one's.
            general().WriteToIniFile(answerSection(), key, QString(), ini);
            qint64 pid = 0;
            if (!QProcess::startDetached(program, arguments, QString(), &pid))
                throw vb::VbError(vb::FileNotFound, program);
            process::waitForProcessEnd(pid, wait);
        }
        answer = general().ReadFromIniFile(answerSection(), key, ini, QString());
        // The program reports failure with "ERR"; the caller then gets an empty answer.
        if (vb::Trim(answer) == QLatin1String("ERR")) {
            answer.clear();
            tipul_vb_err(0, QStringLiteral("Error Getting Value from external Program"),
                         QStringLiteral("External Program"), false);
        }
    });
    return answer;
}

} // namespace veltra
