#pragma once
// The one word-processor instance of the client, and rich text printed into
// the report's preview.

#include <QString>

namespace veltra {

// Rich text (kind "string": the text itself) flowed into the preview's page
// from its current position down.
void attach_rtf_2_report(const QString& text, const QString& kind);

// Quits the word processor and releases its objects.
void word_quit(bool save_changes);
// Releases the word-processor objects.
void word_ipus_obj();

} // namespace veltra
