#pragma once
// The one word-processor instance of the client, and rich text printed into
// the report's preview.

#include <QString>

namespace veltra {

// Rich text (kind "string": the text itself) flowed into the preview's page
// from its current position down.
void attach_rtf_2_report(const QString& text, const QString& kind);

// A document's file name in the station folder, or in the temporary folder
// when the station names none.
QString word_get_file_name(const QString& name);
// The PDF file of the n-th e-mail of a report ("Veltra_email_" n ".pdf")
// where word_get_file_name puts files.
QString GetEmailPdfFileName(int n);
// A ".doc" file as rich text: the path of the converted file. No converter
// is built yet, so the path comes back as it was and nothing is inserted.
QString convert_doc_to_rtf(const QString& path);

// The word-processor document written beside the preview. No word
// processor is driven yet: the calls keep the report's state only.
void word_declaration_new();
void word_save_file(const QString& path, bool& saved);
void word_quit_doc(bool save_changes);
void word_Add_midBottom_Picture(const QString& path, int lines);

// Quits the word processor and releases its objects.
void word_quit(bool save_changes);
// Releases the word-processor objects.
void word_ipus_obj();

} // namespace veltra
