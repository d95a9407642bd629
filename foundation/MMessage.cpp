/*
 * Shows a message box through a CMessage that lives only for the call, and returns its answer.
 */
#include "MMessage.h"

#include "CMessage.h"

namespace veltra {

int32_t ShowMessageBox(const QString& Prompt, int32_t Buttons, const QString& Title, const QString& HelpFile,
                       int32_t Context) {
    CMessage message;
    return message.MsgBox(Prompt, Buttons, Title, HelpFile, Context);
}

} // namespace veltra
