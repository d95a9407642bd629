#pragma once
// Display pictures and value helpers of the maintenance module: the host's
// number pictures as display formats, values prepared for a spreadsheet,
// the percent sign of a number, colours, the Hebrew tests of a text, folder
// paths and the alignment word of a column.

#include <QString>
#include <QVariant>
#include <cstdint>

namespace veltra {

// The display format of a host number picture ("###,###.##" gives
// "###,##0.00": a digit before the point and every place after it always
// shown, "&" a digit with zeros, a leading "-" and a final "%" kept).
QString convert_to_vb_format(const QString& w_format);

// The value as a spreadsheet file is to receive it: a text beginning with
// "-", "0" or "+" as a formula text ("=\"0123\"") so the spreadsheet keeps
// it; a date of type 7 as its serial day number when the flag is set or the
// station's TransferToExcel is not 1.
QVariant tipul_zero_at_first(const QString& w_value, const QVariant& w_type, bool& w_flag);

// Removes a trailing percent sign from the value of a number field.
void subtraction_achuz(QString& w_value, const QVariant& w_type);

// The colour number of a host colour text (three three-digit decimal parts,
// red, green, blue); -1 for an empty text or a negative part.
int32_t get_color(const QString& w_color);

// Splits a colour number into its red, green and blue parts.
void ConvertLongToRGBString(int32_t& w_color, int32_t& w_red, int32_t& w_green, int32_t& w_blue);

// The text in display order for its field type: the text types are turned
// by FixTeur_kelet (and the argument receives the result).
QString get_reverse_str(QString& w_text, const QVariant& w_type);

// At least one Hebrew letter.
bool heb(const QVariant& w_text);
// A character that is neither a Hebrew letter, "/", a digit nor a blank.
bool has_non_heb_char(const QVariant& w_text);

// A folder path with "/" turned into "\" and no two backslashes side by side.
QString FixDirectory(const QVariant& w_path);

// "RIGHT_ALIGN", "LEFT_ALIGN" or an empty text for a host type code.
QString get_alignment(const QVariant& w_type);

} // namespace veltra
