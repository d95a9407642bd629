#pragma once
// The input screen's field table arr_sade: one record per field, in the
// order the host defined them, and one blank record after the last, so that
// the index of a name no field has (the field count) reads a blank record.
// The table grows with the host's definition; it has no fixed size.
//
// A field-definition line is fixed-column text counted from 1; its numeric
// columns are read by their leading number (blank or other text reads 0),
// except the length (53-57), which must be a number.

#include <QList>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <initializer_list>

namespace veltra {

// One field's definition.
struct sade_details {
    QString name;
    // The caption, held with its characters in reverse order.
    QString teur;
    // "כ" for a key field.
    QString key;
    // "ח" mandatory, "ה" hidden (the definition's "ב" is stored as "ה").
    QString hova;
    // "ל" and "ע" shut the field to entry.
    QString bdika;
    // "כ": the host is asked before the user enters the field.
    QString bdika_bef = QStringLiteral(" ");
    // "כ": the field has a lookup list.
    QString iturit;
    int16_t sade_len = 0;
    // Grid column width and form field width, in twips.
    int16_t len_min_zar = 0;
    int16_t len_min_rahav = 0;
    // The value new rows start with.
    QString mechdal;
    // The host's type code.
    QString type;
    // The display format, 26 characters.
    QString format = QString(26, QLatin1Char(' '));
    // "ל": a key field that may not stay empty.
    QString key_blank = QStringLiteral(" ");
    // Units digit: positions skipped after the field in the form; tens digit
    // 7 or 8: the field continues beside the previous one.
    int16_t skip_flds = 0;
    // "ל": not changeable in update mode.
    QString idkun_fld = QStringLiteral(" ");
    // The field's table, 10 characters; ten blanks for a field that is no
    // table column.
    QString tavla = QString(10, QLatin1Char(' '));
    // "כ" when the field is hidden, else "ל".
    QString sw_hidden = QStringLiteral(" ");
    // "כ" while the user has locked the field's grid column.
    QString sw_locked_col = QStringLiteral(" ");
    // The function code taken off the caption in query windows.
    QString teur_extra;
    // The field's fast-find statement; empty when none.
    QString fast_find_sql;

    // The type as a number, read from the text held beside it. Every value
    // of the field is tested by its type; the text is read again only when
    // `type` holds another text (the kept copy keeps the old text's memory,
    // so a new text can never share its address).
    struct type_reading {
        QString text;
        double code = 0;
        bool numeric = false;
    };
    mutable type_reading type_read;
};

// The field's type is one of the codes (compared by value; a type that is no
// number is none of them).
bool isFieldType(const sade_details& record, std::initializer_list<int> codes);
// Numbers (with NOT NULL: 261), dates (263) and the Hebrew texts, whose order
// differs between the grid and reading.
inline bool isNumericFieldType(const sade_details& record) { return isFieldType(record, {1, 5, 261}); }
inline bool isDateFieldType(const sade_details& record) { return isFieldType(record, {7, 263}); }
inline bool isHebrewTextFieldType(const sade_details& record) {
    return isFieldType(record, {141, 384, 128, 14, 999});
}

// The field's own letters shut it to entry: its check letter is "ל" or "ע",
// or it is hidden.
bool closed_by_letters(const sade_details& record);

// The picture of a lookup field's column header: "FastFindPic" when the
// field has a fast-find text, "RegularFindPic" otherwise.
QString find_picture_of(const sade_details& record);

// Fills the members of columns 51 onward from a field-definition line, in
// the order of the line: hova, key, the length (a VbError of type mismatch
// when columns 53-57 are not a number; the members after it then stay as
// they were), type, format ("ENG" becomes "Z2U" with type "555" and the
// default value reversed), the default value as the line holds it (the
// caller puts it into display order), the widths, the letters, skip_flds
// and tavla. A zero grid width stays 0 when zeroGridWidth is set (a
// criteria-grid screen), else it is 160.
void cut_field_line(sade_details& record, QStringView line, bool zeroGridWidth);

// The field table.
class FieldTable {
public:
    // The number of fields (the spare record not counted).
    int count() const { return int(records_.size()) - 1; }
    // The highest index that can be read: the spare record's.
    int upperBound() const { return int(records_.size()) - 1; }
    // Empties the table to `fields` blank records and the spare one.
    void reset(int fields);
    // The record at a 0-based index; beyond the table a VbError of
    // subscript out of range.
    sade_details& operator[](int index);
    const sade_details& operator[](int index) const;
    bool contains(int index) const { return index >= 0 && index < int(records_.size()); }
    // The 1-based number of the first field of that name; count() + 1 when
    // none.
    int numberOf(const QString& name) const;

private:
    QList<sade_details> records_{sade_details{}};
};

} // namespace veltra
