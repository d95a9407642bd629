/*
 * Keeps the active layout and the lock-key bits in one shared State, and leaves either to the
 * window system's PlatformKeyboard where that can do it. platform() fetches that object at first
 * use, unless usePlatformKeyboard has set one, or none, before. The stored bits flip from
 * noteLockKeyPressed and typeLockKey, and isToggled reads them only when the platform gives no
 * answer.
 */
#include "keyboard/keyboard_layout.h"

#include "keyboard/key_sender.h"
#include "keyboard/key_watch.h"
#include "keyboard/platform_keyboard.h"

#include <bitset>

namespace veltra::keyboard {
namespace {

struct State {
    uint32_t layout = kEnglishLayout;
    std::bitset<256> toggled;
    // Tells "not asked yet" from "asked, and there is none". With the pointer alone, platform()
    // would ask again at each call and replace a null given to usePlatformKeyboard.
    bool platformAsked = false;
    std::unique_ptr<PlatformKeyboard> platform;
};

State& state() {
    static State s;
    return s;
}

PlatformKeyboard* platform() {
    State& s = state();
    if (!s.platformAsked) {
        s.platformAsked = true;
        s.platform = applicationPlatformKeyboard();
    }
    return s.platform.get();
}

} // namespace

void activateLayout(uint32_t layout) {
    watchKeyEvents();
    state().layout = layout;
    if (PlatformKeyboard* p = platform(); p && p->hasHebrew())
        p->switchLanguage(layout == kHebrewLayout);
}

uint32_t activeLayout() { return state().layout; }

bool windowSystemSwitchesLanguage() {
    PlatformKeyboard* p = platform();
    return p && p->hasHebrew();
}

void toggleLockKey(int virtualKey) {
    const uint16_t key = uint16_t(virtualKey & 0xFF);
    typeNow({KeyboardInput{.wVk = key}, KeyboardInput{.wVk = key, .dwFlags = kKeyUp}});
}

bool isToggled(int virtualKey) {
    watchKeyEvents();
    const int key = virtualKey & 0xFF;
    if (PlatformKeyboard* p = platform())
        if (const std::optional<bool> on = p->lockKeyState(key))
            return *on;
    return state().toggled.test(size_t(key));
}

void noteLockKeyPressed(int virtualKey) {
    const int key = virtualKey & 0xFF;
    // What counts is that there is an answer, not which: a key reported as off returns here too.
    if (PlatformKeyboard* p = platform(); p && p->lockKeyState(key))
        return; // the window system keeps it
    state().toggled.flip(size_t(key));
}

void typeLockKey(int virtualKey) {
    const int key = virtualKey & 0xFF;
    if (PlatformKeyboard* p = platform(); p && p->toggleLockKey(key))
        return;
    state().toggled.flip(size_t(key));
}

void usePlatformKeyboard(std::unique_ptr<PlatformKeyboard> keyboard) {
    State& s = state();
    s.platformAsked = true;
    s.platform = std::move(keyboard);
}

} // namespace veltra::keyboard
