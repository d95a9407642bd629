/*
 * Puts a text on the message line through tipul_hodaa; a numbered message is first kept in the
 * shared g_hodaa_text.
 */
#include "delivery_messages.h"

#include "CaptionModule.h"
#include "foundation_state.h"
#include "mdl_Maintenance.h"

namespace veltra {

void delivery_line(const QString& text) { tipul_hodaa(QStringLiteral("ל"), text, QStringLiteral("ל")); }

void delivery_message(const char* number, const QString& default_text) {
    FoundationState& f = foundationState();
    f.g_hodaa_text = GetMessage(QString::fromLatin1(number), default_text);
    delivery_line(f.g_hodaa_text);
}

} // namespace veltra
