#include "grid_keys.h"

#include "codepage/codepage.h"

#include <QKeyEvent>

namespace veltra::grid {

int characterCode(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.size() != 1)
        return 0;
    const QChar c = text[0];
    // The Delete key's text is the DEL control character: the key types
    // nothing, as on the system the grid stands in for.
    if (c.unicode() == 0x7F)
        return 0;
    if (c.unicode() < 0x80)
        return c.unicode();
    const int code = codepage::code(c);
    return code >= 0 ? code : c.unicode();
}

QChar characterOf(int code) {
    if (code >= 0x80 && code <= 0xFF)
        return codepage::fromCode(code);
    return QChar(char16_t(code));
}

} // namespace veltra::grid
