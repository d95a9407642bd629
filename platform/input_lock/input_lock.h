#pragma once
// Keyboard and mouse input of the whole client locked while the host works,
// and the recording hooks of type-ahead, in one application-wide event
// filter that sees every input event before any window does.
//
// Locks: the filter swallows the locked kinds of input (keys and shortcuts;
// mouse buttons, moves, the wheel, context menus, touch and tablet). Other
// programs keep their input. There is one lock per kind. Locking a kind that
// is already locked keeps the lock there is, so a second request never
// leaves a lock behind that no unlock could remove; unlocking a kind that is
// not locked does nothing. While the mouse is locked the pointer shows the
// wait cursor. Every lock ends when the application's event loop ends.
//
// Hooks: a handler installed for the journal-record hook is handed each key
// going down or up and each mouse button and wheel event, the client's own
// typing included, before any lock swallows it; a handler of the
// get-message hook is told when the window system takes the input away
// from the client (the client stops being the active application), which
// cancels a journal. Each event reaches a hook once, however many widgets
// Qt hands it to, and a key held down is let go once.

#include <QObject>
#include <cstdint>

namespace veltra::input_lock {

enum class Kind { Keyboard, Mouse };

void lock(Kind kind);
void unlock(Kind kind);
bool isLocked(Kind kind);

// While one lives, every event passes even with a lock on, and the pointer
// is the normal one: a message box shown during a lock must still be
// answerable.
class Suspension {
public:
    Suspension();
    ~Suspension();
    Suspension(const Suspension&) = delete;
    Suspension& operator=(const Suspension&) = delete;
};

// Hook types.
inline constexpr int32_t kJournalRecord = 0;
inline constexpr int32_t kGetMessage = 3;

// Message numbers a hook is handed.
inline constexpr uint32_t kCancelJournal = 0x004B;
inline constexpr uint32_t kKeyDown = 0x0100;
inline constexpr uint32_t kKeyUp = 0x0101;
inline constexpr uint32_t kSysKeyDown = 0x0104; // with Alt held
inline constexpr uint32_t kSysKeyUp = 0x0105;
inline constexpr uint32_t kLeftButtonDown = 0x0201;
inline constexpr uint32_t kLeftButtonUp = 0x0202;
inline constexpr uint32_t kRightButtonDown = 0x0204;
inline constexpr uint32_t kRightButtonUp = 0x0205;
inline constexpr uint32_t kMiddleButtonDown = 0x0207;
inline constexpr uint32_t kMiddleButtonUp = 0x0208;
inline constexpr uint32_t kMouseWheel = 0x020A;

// What a hook is handed of one event. For keys paramL holds the virtual-key
// code in its low byte and the scan code in the next; for the mouse paramL
// and paramH are the pointer's screen position. window is the object the
// event went to.
struct HookRecord {
    uint32_t message = 0;
    uint32_t paramL = 0;
    uint32_t paramH = 0;
    QObject* window = nullptr;
};

// A hook handler. nCode is 0 (an event to act on) and wParam 0. Setting
// bConsume swallows the event.
class IWindowsHook {
public:
    virtual ~IWindowsHook() = default;
    virtual int32_t IWindowsHook_HookProc(int32_t eType, int32_t nCode, int32_t wParam, const HookRecord& lParam,
                                          bool& bConsume) = 0;
};

// Installs the handler for a hook type; installing it again changes nothing.
void InstallHook(IWindowsHook* handler, int32_t eType);
// Removes it; removing one that is not installed does nothing.
void RemoveHook(IWindowsHook* handler, int32_t eType);

} // namespace veltra::input_lock
