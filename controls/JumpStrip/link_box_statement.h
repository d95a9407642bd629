#pragma once
// The statement of a format's link definitions: the links of the format
// code and, besides them, the links of format code "0" whose link number
// that format code does not redefine, for the company "0" or the given one
// and the group "0" or the given one, ordered by the program they start;
// each mapping row of a link is a row of the result. Values are trimmed and
// their single quotes doubled.

#include <QString>

namespace veltra::link_box {

QString linksStatement(const QString& conc, const QString& hevra, const QString& format, const QString& kodFormat);

} // namespace veltra::link_box
