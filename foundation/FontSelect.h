#pragma once
// The font check of the station settings' fonts.

#include <QString>

namespace veltra {

// The font to use for a font name: the name itself when that font is
// installed, otherwise the font the system puts in its place (telling the
// user so with message 112 when asked). An empty or blank name gives an
// empty one, and nothing is told.
QString SelectFont(const QString& fontName, bool showMessage);

} // namespace veltra
