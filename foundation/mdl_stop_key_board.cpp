/*
 * Takes and releases the lock on mouse and keyboard, and shows coded host messages with the lock
 * lifted. The flag sw_locked in the foundation state ties the functions together: locking does
 * nothing while it is set, and the hooks are released only when it was set. Locks therefore do not
 * nest, and one unlock ends them however often locking was asked for. A VbError in the public
 * functions goes to tipul_vb_err as fatal.
 */
#include "mdl_stop_key_board.h"
#include "event_guard.h"

#include "BufferModule.h"
#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "foundation_state.h"
#include "host_wait_sign.h"
#include "mdl_Maintenance.h"
#include "mdl_system.h"
#include "session_state.h"
#include "vb/vb_values.h"
#include "window_update/window_update.h"

namespace veltra {
namespace {

constexpr int kHostTextColumns = 86;
constexpr int32_t kRightAligned = 524288;
constexpr int32_t kRightToLeftReading = 1048576;

QString procText(const char* procedure) {
    return procedureText(QString::fromLatin1(procedure), u"mdl_stop_key_board");
}

// The prompt of a coded host message; a TAKALA of a rejected login blanks
// the credentials, so that they are asked for again.
QString lockedPrompt(const QString& kind, const QString& text) {
    if (kind == QLatin1String("focuse_idkun"))
        return GetMessage(QStringLiteral("25"),
                          QStringLiteral("אין שדות שניתן לבצע עליהם עדכון אורך $1 עדכון האורך מבוטל...."),
                          QStringLiteral("\r\n"), QString(), QString());
    if (kind != QLatin1String("TAKALA"))
        return QString();
    SessionState& session = sessionState();
    // The whole text must match, blanks included; otherwise it is handled as an ordinary fault
    // text below.
    if (text == QStringLiteral("סיסמא לא חוקית למשתמש")) {
        const QString prompt = GetMessage(QStringLiteral("27"), text);
        // Blanks rather than an empty text keep the password at its 10 positions.
        session.login_password = QString(10, QLatin1Char(' '));
        return prompt;
    }
    // Here the user name is blanked too, while a refused password leaves it standing.
    if (text == QStringLiteral("לא נמצא בסיס נתונים")) {
        const QString prompt = GetMessage(QStringLiteral("28"), text);
        session.login_user = QString(20, QLatin1Char(' '));
        session.login_password = QString(10, QLatin1Char(' '));
        return prompt;
    }
    QString prompt = text;
    // The length is measured without outer blanks: 86 characters followed by blanks are not filled
    // in.
    if (vb::Trim(prompt).size() > kHostTextColumns)
        prompt = fill_hodaa_parms(prompt);
    return FixTeur_kelet(prompt, true);
}

} // namespace

void locked_mouse_and_key_board(bool force_keyboard) {
    try {
        FoundationState& s = foundationState();
        // The flags first: every record sent passes here, and the look for
        // the stop window walks the program's windows.
        if (s.sw_locked || s.g_lock_input_mode != 1 || IsLoaded(QStringLiteral("frm_stop_procees")))
            return;
        // Set before the hooks are taken, so that if one of them raises an error the unlock in
        // tipul_vb_err still finds a lock to release.
        s.sw_locked = true;
        host_wait_sign::lockTaken();
        general().locked_mouse();
        // With type-ahead on the keys go on reaching the focused control and
        // the recorder.
        if (force_keyboard || !s.sw_is_buffer)
            general().locked_key_board();
    } catch (const vb::VbError& e) {
        tipul_vb_err(e.number(), e.description(), procText("locked_mouse_and_key_board"), true);
    }
}

void unlocked_mouse_and_key_board() {
    try {
        // Stands before the flag test so that it runs even when input is not locked.
        window_update::unlock();
        FoundationState& s = foundationState();
        if (!s.sw_locked)
            return;
        // Cleared before the hooks are released: an error there leads through tipul_vb_err back
        // into this function, which then returns at the flag test instead of going round again.
        s.sw_locked = false;
        host_wait_sign::lockReleased();
        // Both are released, even when type-ahead had left the keyboard free.
        if (s.g_lock_input_mode == 1) {
            general().unlocked_mouse();
            general().unlocked_key_board();
        }
    } catch (const vb::VbError& e) {
        tipul_vb_err(e.number(), e.description(), procText("unlocked_mouse_and_key_board"), true);
    }
}

void msg_locked(const QString& msg_kind, const QString& msg_text) {
    try {
        StopRecoredBuffer();
        const QString title = GetCaption(QStringLiteral("msg_to_programer"), QStringLiteral("הודעה למתכנת"));
        const QString prompt = lockedPrompt(msg_kind, msg_text);
        // Remembered so that the message does not switch on a lock that was not there before.
        const bool wasLocked = foundationState().sw_locked;
        if (wasLocked)
            unlocked_mouse_and_key_board();
        MsgBox(prompt, foundationState().sw_rtl ? kRightAligned + kRightToLeftReading : 0, title);
        if (wasLocked)
            locked_mouse_and_key_board(false);
    } catch (const vb::VbError& e) {
        tipul_vb_err(e.number(), e.description(), procText("msg_locked"), true);
    }
}

} // namespace veltra
