#pragma once
// The one word-processor instance of the client and the report document
// written through it: each report line one paragraph whose fields stand at
// tab stops from their columns, the font carried over only where it
// changes, pictures floating; and rich text printed into the preview.

#include "reports_state.h"

#include <QList>
#include <QString>

namespace veltra {

// Rich text printed into the preview at its current position between
// margins of 1000 twips: the text itself (kind "string") or an RTF file
// (kind "file"); a file that cannot be read prints a notice instead.
void attach_rtf_2_report(const QString& source, const QString& kind);

// A document's file name in the station folder, or in the temporary folder
// when the station names none; empty (the user told) for a bad name.
QString word_get_file_name(const QString& name);
// The PDF file of an e-mail of a report: "Veltra_email_" and n more than
// the highest number of those files already in the station folder (or the
// temporary folder).
QString GetEmailPdfFileName(int n);
// A ".doc" file as rich text: the path of the ".rtf" written beside it.
// Only a ".doc" whose content is RTF is converted; for a binary
// word-processor file the result is empty and the error document says so.
QString convert_doc_to_rtf(const QString& path);

// Starts a new document (the application once), closing an open one unsaved.
void word_declaration_new();
// A report field for the document's current line: its text prepared and
// the field added.
void word_tipul_sade(sade_doch& field, const QString& text);
// With reset, the current line is emptied; otherwise the field joins it.
void word_add_sade_2_line(bool reset, const sade_doch& field);
// Writes the current line ("IPUS": resets the line state instead).
void word_line_2_word_new(const QString& command);
// Computes the tab stops of the current line; true when they changed.
bool word_prepare_tabs_new(const QString& command, QList<float>& tabs);
// Writes one field ("IPUS": resets the font state instead).
void word_set_txt_new(sade_doch& field, const QString& command);
// A line break before the next text typed.
void word_open_new_line();
// A picture floating centred near the bottom of the page.
void word_Add_midBottom_Picture(const QString& path, int lines);
// Writes the current line and the text still pending into the document, so
// that what is saved, shown, mailed or faxed is the whole report so far.
void word_complete_doc();

// Saves the open document under the name; ok becomes false when it could
// not be written (the user is told, and the document is closed).
void word_save_file(const QString& path, bool& ok);
void word_quit_doc(bool save_changes);
void word_free_doc();
// Quits the word processor and releases its objects.
void word_quit(bool save_changes);
// Releases the word-processor objects.
void word_ipus_obj();

} // namespace veltra
