/*
 * Recognises a rich-text document by its closing marker and strips that character from the
 * caller's string.
 */
#include "mdl_rtf_txt.h"

#include "codepage/codepage.h"
#include "event_guard.h"

namespace veltra {

bool sw_sof_rtf_str(QString& text) {
    bool found = false;
    guarded(QStringLiteral("sw_sof_rtf_str--- mdl_rtf_txt"), [&] {
        // Static, so the marker is converted once.
        static const QChar marker = codepage::fromCode(0xC7);
        if (text.endsWith(marker)) {
            text.chop(1);
            found = true;
        }
    });
    return found;
}

} // namespace veltra
