#pragma once
// One message box per call: a new CMessage takes the question.

#include <QString>
#include <cstdint>

namespace veltra {

int32_t ShowMessageBox(const QString& Prompt, int32_t Buttons, const QString& Title, const QString& HelpFile,
                       int32_t Context);

} // namespace veltra
