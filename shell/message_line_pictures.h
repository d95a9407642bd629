#pragma once
// The pictures the message line's ticker steps through, "hodaa_1" to
// "hodaa_4", drawn by the main window: a notice badge whose rings widen
// from picture to picture, so the icon seems to call for attention.

#include <QPixmap>
#include <QStringList>

namespace veltra {

QStringList messageLinePictureKeys();
// A null picture for a key that is not one of them.
QPixmap messageLinePicture(const QString& key);

} // namespace veltra
