#pragma once
// Reading the catalogue files: code page 1255 text, one record a line (a
// line ends at CR LF or a lone CR; a lone LF does not end it), fields at
// 1-based columns, short lines reading as what is there.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace veltra::qry {

// The file's decoded text and its lines as views of it: a reader that keeps
// only some of a line's columns makes no text for the line itself. The views
// stay valid while the text lives (moving the value keeps them).
struct catalogue_text {
    QString text;
    std::vector<QStringView> lines;
};
// Nullopt when the file cannot be read.
std::optional<catalogue_text> readCatalogueText(const QString& path);

// The file's lines; nullopt when it cannot be read.
std::optional<QStringList> readCatalogueLines(const QString& path);

// Columns first .. first + length - 1 (1-based) of a line, as far as they exist.
QString catalogueField(const QString& line, int first, int length = -1);

// One line of the general dictionary: its columns as they stand in the line
// (blank-padded; the titles not yet in reading order), as views of it. The
// loader compares a group's or table's columns with the line before and
// trims them and makes their texts only when they change.
struct general_dic_columns {
    QStringView group_title;
    QStringView table_name;
    QStringView table_title;
    QStringView field_name;
    QStringView field_title;
    QStringView type_code;
};
general_dic_columns readGeneralDicColumns(QStringView line);
// A column's field: the column trimmed of white space at both ends.
QStringView catalogueFieldOf(QStringView column);
// Whether two such columns hold the same field once trimmed.
bool sameCatalogueField(QStringView column, QStringView other);
// A trimmed type code column as the dictionary keeps it: three characters,
// blank-padded when shorter.
QString catalogueTypeCode(QStringView trimmed);

// One table of a loaded generator dictionary, as the statement builder
// joins it: its alias letter, whether it joins as an outer table, its number,
// the number of the table it joins to (0: the base condition) and the join
// condition from the join file.
struct duv_table_rec {
    QString table_name;
    QString alias;      // one character, possibly a blank
    QString outer_flag; // the yes or no letter
    int16_t table_no = 0;
    int16_t parent_no = 0;
    QString join_text;
};

// One line of a generator dictionary.
struct duv_file_line {
    QString table_name;
    QString table_title;
    QString field_name;
    QString field_title;
    QString alias;      // reversed, three characters blank-padded
    QString outer_flag; // "y" for a table that joins as an outer one
    QString type_code;  // three characters, blank-padded
};
duv_file_line readDuvFileLine(const QString& line);

// One line of a generator's join file: the table's number as written and
// the condition that joins it to its parent.
struct duv_join_line {
    QString table_no;
    QString join_text;
};
duv_join_line readDuvJoinLine(const QString& line);

// One line of the spreadsheet formulas: the name before the first "=" and
// the formula up to the second; a line without "=" does not read.
struct excel_func_line {
    QString name;
    QString formula;
};
excel_func_line readExcelFuncLine(const QString& line);

// The numbers of a generator dictionary line: the table's (the last three
// characters of its trimmed columns; a blank one does not convert) and its
// parent's (read backwards from its leading digits, two characters kept).
int16_t duvTableNumber(const QString& line);
int16_t duvParentNumber(const QString& line);
// The table number as the join file writes it.
QString duvTableNumberText(const QString& line);

// One line of the generator list.
struct duv_names_line {
    QString group_code;
    QString group_name;
    QString generator_name;
    QString shown_number;
    QString file_number;
};
duv_names_line readDuvNamesLine(const QString& line);
// A generator file number names files: one or more digits "0" to "9" only.
bool isGeneratorFileNumber(const QString& number);

// One line of the functions file.
struct func_line {
    QString kind; // its first character
    QString parent;
    QString name;
};
func_line readFuncLine(const QString& line);

// One line of the screen fields file (its enclosing characters removed).
struct screen_line {
    QString kind;
    QString parent;
    QString field_name;
    QString description;
};
screen_line readScreenLine(const QString& line);

} // namespace veltra::qry
