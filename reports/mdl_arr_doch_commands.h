#pragma once
// The commands the host writes into a report's field texts: the page
// numbers, the printers by page, PDF files and recipients, text and
// word-processor output, pictures, links, attached documents and the
// height of lines. A command field announces; most take the next field
// that reaches placing as their argument.

#include "reports_state.h"

#include <QString>

namespace veltra {

// What a command's argument asks of the field's own drawing: a link region
// around it, or the file of that name inserted in its place.
struct DochFieldAction {
    QString link_target;
    bool attach = false;
    // A picture command drew this picture: the word-processor document
    // gets it in the field's place.
    QString word_picture;
};

// The command steps before the field's properties are set: an empty field
// cancels the pending command (other than a recipient's), and the page
// commands go to the page numbering. False when the field is not placed.
bool doch_command_before_placing(sade_doch& field, int32_t y, const QString& mode);
// The command steps once the field's place is known: a pending command
// takes the field as its argument, then a command field becomes the
// pending one (a recipient's shows "To:", the others nothing).
void doch_command_after_properties(sade_doch& field, double x, int32_t y, const QString& mode,
                                   DochFieldAction& action);

// Opens a link region to the file around the field drawn next, underlined
// and blue.
void tipul_link_file(const QString& target, const QString& text);
// Prints a rich-text file (a ".doc" converted first) into the preview at
// its current position; other files insert nothing.
void tipul_attach_file(const QString& path);
// True when the field's word says yes ("y", "yes", "כ", "כן", "true").
bool getTochenSignPdf(const sade_doch& field);
// The end of a report stream: nothing of the report's outputs changes.
void ipus_parm_email();

// A host's path is absolute when it names a drive or a share.
bool doch_path_is_absolute(const QString& path);

} // namespace veltra
