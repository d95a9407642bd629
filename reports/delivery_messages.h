#pragma once
// The main window's message line as the report's deliveries use it: a text
// of the client's own, or a numbered message fetched into the shared
// message text first.

#include <QString>

namespace veltra {

void delivery_line(const QString& text);
void delivery_message(const char* number, const QString& default_text);

} // namespace veltra
