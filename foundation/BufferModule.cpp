#include "BufferModule.h"

#include "KeyTablesModule.h"
#include "MsgBoxModule.h"
#include "SendInputModule.h"
#include "VORIREV.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "input_lock/input_lock.h"
#include "kelet.h"
#include "keyboard/key_watch.h"
#include "keyboard/keyboard_layout.h"
#include "codepage/codepage.h"
#include "mdl_system.h"
#include "vb/vb_values.h"

#include <QLineEdit>

#include <algorithm>
#include <vector>

namespace veltra {
namespace {

// The error number the language gives a member the object does not have.

void writeError(const vb::VbError& e, const char* procedure) {
    write_to_err_doc(e.number(), e.description() + QStringLiteral(" at %1 function").arg(QLatin1String(procedure)));
}

// The key catcher of the main window's active child window; a run-time
// error 91 when there is no main window or the child has none.
QLineEdit& activeTxtMax() {
    VORIREV* main = VORIREV::loaded();
    if (!main)
        throw vb::VbError(vb::ObjectNotSet);
    auto* screen = qobject_cast<kelet*>(main->ActiveForm());
    // Only an input screen has a parking box. Any other active window (the
    // menu tree, a report) simply has nothing to park in: taking that for an
    // error would show a box and switch type-ahead off for the whole run.
    if (!screen)
        throw vb::VbError(vb::ObjectNotSet);
    return *screen->txtMax;
}

// The communication form, the hooks' handler.
frm_tikshoret& hookHandler() {
    frm_tikshoret* form = frm_tikshoret::loaded();
    if (!form)
        throw vb::VbError(vb::ObjectNotSet);
    return *form;
}

// A step of StartRecoredBuffer: an error 91 is passed over, so the next step
// runs.
template <class Step>
void passingOver91(Step&& step) {
    try {
        step();
    } catch (const vb::VbError& e) {
        if (e.number() != vb::ObjectNotSet)
            throw;
    }
}

// The keys that end a piece of typing and are performed by the control.
bool isSpecial(int code) {
    return code == 9 || code == 12 || code == 13 || code == 17 || code == 18 || code == 27 ||
           (code >= 33 && code <= 42) || code == 46 || (code >= 212 && code <= 223);
}

void removeAll(std::vector<int>& codes, int code) { codes.erase(std::remove(codes.begin(), codes.end(), code), codes.end()); }

QString textOf(std::vector<int>::const_iterator begin, std::vector<int>::const_iterator end) {
    QString text;
    text.reserve(end - begin);
    for (auto it = begin; it != end; ++it)
        text.append(codepage::fromCode(*it));
    return text;
}

// The sign keys recorded by their virtual-key codes, as the signs they type.
int signOfKey(int code) {
    switch (code) {
    case 186: return ';';
    case 187: return '=';
    case 188: return ',';
    case 189: return '-';
    case 190: return '.';
    case 191: return '/';
    case 192: return '`';
    default: return code;
    }
}

} // namespace

void StartRecoredBuffer(bool park_in_txt_max) {
    FoundationState& s = foundationState();
    if (!s.sw_is_buffer)
        return;
    try {
        if (park_in_txt_max)
            passingOver91([] {
                QLineEdit& catcher = activeTxtMax();
                catcher.setFocus();
                catcher.clear();
            });
        if (s.sw_buffer_stopped && !s.sw_locked) {
            s.sw_buffer_stopped = false;
            s.sw_hebrew_typing = false;
            passingOver91([] { input_lock::InstallHook(&hookHandler(), input_lock::kJournalRecord); });
            passingOver91([] { input_lock::InstallHook(&hookHandler(), input_lock::kGetMessage); });
        }
    } catch (const vb::VbError& e) {
        writeError(e, "StartRecoredBuffer");
        StopRecoredBuffer();
        MsgBox(QStringLiteral("Cann't work With Buffer !!!"));
        s.sw_is_buffer_setting = false;
    }
}

void StopRecoredBuffer() {
    try {
        FoundationState& s = foundationState();
        if (!s.sw_is_buffer || s.sw_buffer_stopped)
            return;
        if (frm_tikshoret* form = frm_tikshoret::loaded()) {
            input_lock::RemoveHook(form, input_lock::kGetMessage);
            input_lock::RemoveHook(form, input_lock::kJournalRecord);
        }
        s.sw_buffer_stopped = true;
    } catch (const vb::VbError& e) {
        writeError(e, "StopRecoredBuffer");
    }
}

void ClearBuffer(bool stop_first) {
    try {
        if (stop_first)
            StopRecoredBuffer();
        foundationState().g_buffer.clear();
    } catch (const vb::VbError& e) {
        writeError(e, "ClearBuffer");
    }
}

void SetBufferFocusPlace(const QString& control, int32_t row_or_index) {
    FoundationState& s = foundationState();
    s.g_buffer_focus_ctl = control;
    s.g_buffer_focus_row = row_or_index;
}

void AddToBuffer(int16_t code) {
    if (code < 0 || code > 255)
        throw vb::VbError(vb::InvalidProcedureCall);
    foundationState().g_buffer.append(codepage::fromCode(code));
}

QString shiftState() {
    try {
        const Qt::KeyboardModifiers held = keyboard::heldModifiers();
        QString state = QStringLiteral("  ");
        if (held & Qt::ControlModifier)
            state += QStringLiteral("Ctrl");
        const bool alt = held & Qt::AltModifier;
        if (alt)
            state += QStringLiteral("+Alt");
        if (held & Qt::ShiftModifier) {
            state += QStringLiteral("+Shift");
            // Alt with Shift is the user switching the keyboard's language.
            if (alt)
                foundationState().sw_hebrew_typing = !foundationState().sw_hebrew_typing;
        }
        return state;
    } catch (const vb::VbError& e) {
        writeError(e, "shiftState");
        return QString();
    }
}

bool CapsLockOn() {
    try {
        return keyboard::isToggled(keyboard::kCapsLock);
    } catch (const vb::VbError& e) {
        writeError(e, "CapsLockOn");
        return false;
    }
}

buffer_step FixAndSplit(int16_t field_type) {
    buffer_step step;
    try {
        FoundationState& s = foundationState();
        if (!s.sw_buffer_stopped) {
            // Still recording: the keys wait, and the next ones go on landing
            // in the key catcher.
            step.finished = true;
            activeTxtMax().setFocus();
            return step;
        }
        if (s.g_buffer.isEmpty()) {
            step.finished = true;
            return step;
        }
        std::vector<int> codes;
        codes.reserve(size_t(s.g_buffer.size()));
        for (QChar c : std::as_const(s.g_buffer)) {
            const int code = codepage::code(c);
            // Pause and Caps Lock are not replayed; Num Lock comes back as the
            // left arrow.
            if (code == 19 || code == 20)
                continue;
            codes.push_back(code == 144 ? 37 : code);
        }
        // A backspace takes the code before it along.
        for (auto back = std::find(codes.begin(), codes.end(), 8); back != codes.end();
             back = std::find(codes.begin(), codes.end(), 8))
            codes.erase(back == codes.begin() ? back : back - 1, back + 1);
        if (codes.empty()) {
            s.g_buffer.clear();
            step.finished = true;
            return step;
        }
        size_t p = 0;
        while (p < codes.size()) {
            const int code = codes[p];
            if (code == 32) {
                ++p;
                continue;
            }
            if (isSpecial(code))
                break;
            if (code >= 1 && code <= 47)
                removeAll(codes, code); // the scan goes on with what stands here now
            else
                ++p;
        }
        if (p < codes.size()) {
            const int code = codes[p];
            step.key_code = int16_t(code >= 212 && code <= 223 ? code - 100 : code);
            step.text = textOf(codes.begin(), codes.begin() + std::ptrdiff_t(p));
            s.g_buffer = textOf(codes.begin() + std::ptrdiff_t(p) + 1, codes.end());
        } else {
            step.text = textOf(codes.begin(), codes.end());
            s.g_buffer.clear();
        }
        step.finished = false;
        if (!step.text.isEmpty()) {
            for (QChar& c : step.text)
                c = codepage::fromCode(signOfKey(codepage::code(c)));
            step.text = ConvertTxt(step.text, field_type);
        }
    } catch (const vb::VbError& e) {
        writeError(e, "FixAndSplit");
    }
    return step;
}

void Z2USendKeys(const QString& keys, bool wait) {
    try {
        const FoundationState& s = foundationState();
        if (!s.sw_buffer_stopped && s.sw_is_buffer)
            return; // the keys typed meanwhile are being recorded: nothing is typed over them
        QString k = keys;
        SendKeysInput(k, wait);
    } catch (const vb::VbError& e) {
        tipul_vb_err(e.number(), e.description(), QStringLiteral("Z2USendKeys--- BufferModule"), true);
    }
}

} // namespace veltra
