#pragma once
// Reading the catalogue files: code page 1255 text, one record a line (a
// line ends at CR LF or a lone CR; a lone LF does not end it), fields at
// 1-based columns, short lines reading as what is there.

#include <QString>
#include <QStringList>

#include <optional>

namespace veltra::qry {

// The file's lines; nullopt when it cannot be read.
std::optional<QStringList> readCatalogueLines(const QString& path);

// Columns first .. first + length - 1 (1-based) of a line, as far as they exist.
QString catalogueField(const QString& line, int first, int length = -1);

// One line of the general dictionary.
struct general_dic_line {
    QString group_title; // reading order
    QString table_name;
    QString table_title; // reading order
    QString field_name;
    QString field_title; // reading order
    QString type_code;   // three characters, blank-padded
};
general_dic_line readGeneralDicLine(const QString& line);

// One line of the generator list.
struct duv_names_line {
    QString group_code;
    QString group_name;
    QString generator_name;
    QString shown_number;
    QString file_number;
};
duv_names_line readDuvNamesLine(const QString& line);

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
