#pragma once
// The program's message box, through which every question and notice of the
// client goes: the standard prompt, style and title in, the standard result
// code out. Before the box shows, type-ahead stops, keyboard and mouse are
// unlocked and the stop-process window closes, so the user can answer even
// while the host works; sw_msgbox_open tells other handlers a box is up.

#include <QVariant>
#include <cstdint>

namespace veltra {

// An omitted (invalid) title is the program's title; the help file and
// context are accepted and not used.
int32_t MsgBox(const QVariant& Prompt, int32_t Buttons = 0, const QVariant& Title = QVariant(),
               const QVariant& HelpFile = QVariant(), const QVariant& Context = QVariant());

} // namespace veltra
