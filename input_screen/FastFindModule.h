#pragma once
// The fast-find templates: a field's template is filled in before its
// search. Tagged blocks in it take values from the input screen, from the
// active window, from the session or from the web service:
//   <S>a,b</S>      the first of the fields (or session names) with a value
//   <U>name</U>     a session value
//   <G>'f';'%'</G>  the field's value in place of its name, else the default
//   <DF>..{f}..</DF> the text with each {field} filled in
//   <GS>..{f}..</GS> the web service's WHERE text for the filled-in text
// Every value from the screen or the session enters with its single quotes
// doubled; a back-quote written in the template stands for a single quote.

#include <QString>

namespace veltra {

class kelet;

// The template with its blocks filled; the template unchanged (and the
// fault reported) when filling fails.
QString CheckSqlAndReplace(kelet& form, const QString& sql);
// The field's value on the screen; a name with "AV." reads the active
// window (the upper-case prefix is taken off the caller's name). "" on a
// fault (written to the error document).
QString GetFieldDataFromScreen(kelet& form, QString& name);
QString getGetailsFromAvForm(kelet& form, const QString& name);
// HEVRA, CONC, SHANA, USER or PROGNAME (trimmed, any letter case).
bool IsUserDetailsField(const QString& name);
// The session's value of an upper-case session name.
QString GetUserDetails(const QString& name);

} // namespace veltra
