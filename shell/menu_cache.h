#pragma once
// The user's menu cache: the host's MENU records of the last live menu, one
// line each in arrival order, in code page 1255. A line is a quoted string:
// a double quote, the content, a double quote, CR LF. The content is OBJ as
// it came, in 20 columns; the description in 50 columns with every double
// quote written as an apostrophe; then, for an entry ("d", "r", "a", "p"),
// its run parameter in 10 columns. So the node key stands at content
// columns 6-10 and an entry's run parameter at 71-80.

#include <QList>
#include <QString>

namespace veltra {

// The cache file of a user: the private temporary folder, the user name
// without its trailing blanks and "_menu_tree.z2u". Empty for a name that
// could change the path (the same names that can have no station settings).
QString menu_cache_path_of(const QString& login_user);

// Whether a type letter is a runnable entry's.
bool is_menu_entry_type(const QString& type);

// The line of one record: OBJ, the description (its first 50 columns), the
// type letter and the run parameter (10 columns).
QString menu_cache_line(const QString& obj, QStringView description, const QString& type,
                        const QString& run_parameter);

// One line as the readers take it: the line without its enclosing quotes,
// OBJ its columns 1-20 and DATA the rest.
struct menu_cache_record {
    QString OBJ;
    QString DATA;
};
menu_cache_record read_menu_cache_line(const QString& line);

// Every line of a cache file in file order; false when there is no file.
bool read_menu_cache(const QString& path, QList<menu_cache_record>& records);

} // namespace veltra
