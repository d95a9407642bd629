#pragma once
// The seven pictures of the busy animation, drawn by the control: a ring of
// seven beads in which the lit bead steps round, one step a frame, with a
// fading trail behind it.

#include <QPixmap>
#include <QSize>

namespace veltra::busyticker {

QPixmap busyFrame(int index, int frames, QSize size);

} // namespace veltra::busyticker
