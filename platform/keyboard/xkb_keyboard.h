#pragma once
// The keyboard of an X display through its keyboard extension: the layouts
// are the display's keyboard groups, the language switch locks a group, and
// the lock keys are the locked modifiers.

#include "keyboard/platform_keyboard.h"

#include <QString>
#include <QStringList>

typedef struct _XDisplay Display;

namespace veltra::keyboard {

// The layout of each keyboard group from the display's symbols name (as
// "pc+us+il:2+inet(evdev)+group(alt_shift_toggle)": us is group 1, il group
// 2): the layout names without their variants, group 1 first; an empty
// name for a group the name does not mention.
QStringList groupLayouts(const QString& symbolsName, int groupCount);

// The group whose layout is Hebrew (the layout "il", or a group named
// Hebrew), -1 for none; and the first other group, -1 for none.
int hebrewGroup(const QStringList& layouts, const QStringList& groupNames);
int otherGroup(const QStringList& layouts, const QStringList& groupNames);

// The keyboard of the display, which the caller keeps open while it is used;
// none when the display has no keyboard extension.
std::unique_ptr<PlatformKeyboard> xkbKeyboard(Display* display);

} // namespace veltra::keyboard
