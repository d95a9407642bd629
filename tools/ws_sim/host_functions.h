#pragma once
// The host database's functions that the client's statements call, as SQL
// functions of the stand-in's SQLite database:
//   FixTeur(text)           the description as the client shows it: the
//                           stand-in stores descriptions in reading order, so
//                           only the trailing blanks of a fixed-width column
//                           go
//   get_iturit_kodim(conc, hevra, table, sagur, harshaot)
//   get_iturit_sugim_kodim(conc, hevra, 'SUG', kind)
//   get_iturit_other(conc, hevra, ' ', where, table, key, ' ', ' ', sagur, harshaot)
//   get_iturit_sql_statement(conc, hevra, format, field_table, NULL, NULL, sagur, harshaot)
// Each get_iturit_* gives a lookup statement whose columns are the code,
// teur and eteur; a closed-objects code of 0 leaves out rows whose sagur is
// not 0. A table or key that is not a plain identifier gives NULL.

struct sqlite3;

namespace ws_sim {

bool registerHostFunctions(sqlite3* db);

} // namespace ws_sim
