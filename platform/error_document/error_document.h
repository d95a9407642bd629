#pragma once
// The client's error document as the component libraries reach it: a
// component that refuses something without failing its caller leaves a
// record here. The client installs the writer of its own error document at
// start-up; until then (and in a program without the client) a record goes
// to the program's warning output.

#include <QString>
#include <functional>

namespace veltra::error_document {

using Writer = std::function<void(int number, const QString& text)>;

// Installs the writer; an empty one goes back to the warning output.
void setWriter(Writer writer);

void write(int number, const QString& text);

} // namespace veltra::error_document
