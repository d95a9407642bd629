#include "frm_tikshoret.h"

#include "BufferModule.h"
#include "KeyTablesModule.h"
#include "foundation_state.h"
#include "mdl_system.h"
#include "vb/vb_values.h"

namespace veltra {
namespace {

constexpr int kAlt = 18;
constexpr int kShift = 16;

bool isDigitKey(int key) { return key >= 48 && key <= 57; }
bool isSignKey(int key) { return key >= 186 && key <= 192; }

// What the released key is recorded as: the character it typed, by the
// keyboard language the recorder follows and the Shift and Caps Lock state,
// or its code for keys that type none.
int16_t recordedCode(int key) {
    const bool shiftOnly = vb::Trim(shiftState()) == QLatin1String("+Shift");
    const bool upper = shiftOnly != CapsLockOn();
    auto by = [key](const char* table) { return ConvertKeyByTable(int16_t(key), QString::fromLatin1(table)); };
    if (upper && shiftOnly)
        return isDigitKey(key) || isSignKey(key) ? by("ShiftOn") : by("Eng");
    if (upper) // Caps Lock on
        return isDigitKey(key) || (key >= 65 && key <= 95) ? int16_t(key) : by("Eng");
    if (foundationState().sw_hebrew_typing)
        return by("Heb");
    return key >= 65 && key <= 90 ? int16_t(key + 32) : by("Eng");
}

} // namespace

int32_t frm_tikshoret::IWindowsHook_HookProc(int32_t eType, int32_t, int32_t, const input_lock::HookRecord& lParam,
                                             bool&) {
    if (eType == input_lock::kGetMessage) {
        try {
            if (lParam.message == input_lock::kCancelJournal)
                StopRecoredBuffer(); // the keys recorded so far stay
        } catch (const vb::VbError&) {
        }
        return 0;
    }
    if (eType != input_lock::kJournalRecord)
        return 0;
    try {
        // Only a released key is recorded; a system key (Alt held) and the
        // mouse are not.
        if (lParam.message != input_lock::kKeyUp)
            return 0;
        const int key = int(lParam.paramL & 0xFF);
        if (key == kAlt || key == kShift)
            return 0;
        if (key >= 112 && key <= 127) // F1 to F16
            AddToBuffer(int16_t(key + 100));
        else
            AddToBuffer(recordedCode(key));
    } catch (const vb::VbError& e) {
        StopRecoredBuffer();
        write_to_err_doc(e.number(), e.description() + QStringLiteral(" at IWindowsHook function"));
    }
    return 0;
}

} // namespace veltra
