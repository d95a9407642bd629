#pragma once
// The program's own message icons: 101 critical (red disc, white cross),
// 102 question (white bubble, blue "?"), 103 exclamation (yellow triangle,
// black "!"), 104 information (white bubble, blue "i"), each at 32 and 16
// pixels in the sixteen basic colours.

#include <QIcon>
#include <QPixmap>

namespace veltra {

// The icon resource of an icon style (16, 32, 48, 64), or 0 for none.
int messageIconResource(int iconStyle);
QPixmap messageIconPixmap(int resource, int size = 32);
QIcon messageIcon(int resource);

} // namespace veltra
