#pragma once
// The four key tables that turn recorded key codes into code-page
// characters: "Heb" (the character of a key on the Hebrew layout), "Eng"
// (the numeric pad and the sign keys as characters), "ShiftOn" (the shifted
// characters of the United States layout) and "H2E" (a Hebrew letter back to
// the English letter of its key). Each holds an entry for the codes 32 to
// 255; codes below 32 are no characters and pass unchanged. Start-up fills
// the four once; nothing changes them afterwards.

#include <QString>
#include <cstdint>

namespace veltra {

// Fills the named table; any other name does nothing.
void FillKeyTables(QString& table);
void FillKeyTables(const QString& table);

// The entry of "Heb", "Eng" or "ShiftOn" for a code; a code below 32 comes
// back unchanged, another table name gives 0. A code above 255 is a
// run-time error 9.
int16_t ConvertKeyByTable(int16_t& code, QString& table);
int16_t ConvertKeyByTable(int16_t code, const QString& table);

// The text typed in English or Hebrew converted for a field of the type: in
// a field of type 128 the letters and signs typed on the English keys become
// the Hebrew ones of the same keys and the other way round; other types keep
// the text. A run-time error is written to the error document and gives an
// empty text.
QString ConvertTxt(const QString& text, int16_t field_type);

} // namespace veltra
