#pragma once
// The system's message sounds, by the Windows beep types the client names:
// -1 the simple beep, 0 the default sound, 16/32/48/64 the sounds of the
// message-box icons. The desktop has one bell, which every type rings. A
// process-wide listener hears the sounds instead (tests), so a test can tell
// which sound a message asked for.

#include <functional>

namespace veltra::msgbox {

enum BeepType : int { SimpleBeep = -1, DefaultBeep = 0, HandBeep = 16, QuestionBeep = 32,
                      ExclamationBeep = 48, AsteriskBeep = 64 };

void MessageBeep(int type);

using BeepListener = std::function<void(int type)>;
// An empty function gives the sounds back to the desktop.
void setBeepListener(BeepListener listener);

} // namespace veltra::msgbox
