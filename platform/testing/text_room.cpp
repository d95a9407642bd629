/*
 * Reports the texts of a window that do not fit, leaving the measuring to shown_text and adding
 * the wording; a widget without an object name is reported by its class name so that it can still
 * be found.
 */
#include "text_room.h"

#include "shown_text/shown_text.h"

#include <QWidget>

namespace veltra::testing {

QStringList textsWiderThanTheirRoom(const QWidget& window) {
    QStringList found;
    for (const shown_text::ShownText& t : shown_text::shownTexts(window))
        if (!t.fits())
            found << QStringLiteral("%1: %2 (%3, %4)")
                         .arg(t.widget->objectName().isEmpty() ? QString::fromLatin1(t.widget->metaObject()->className())
                                                               : t.widget->objectName(),
                              t.text)
                         .arg(t.needed)
                         .arg(t.room);
    return found;
}

} // namespace veltra::testing
