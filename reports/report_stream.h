#pragma once
// The report stream of the communication form: the host's report
// operations (report width, print lines, new page, pause, index) that the
// session's dispatcher hands on.

#include <QString>

namespace veltra {

// True when the record is one of the report stream's.
bool nihul_dochot(QString& OP, QString& OBJ, QString& OBJ_NUM, QString& DATA);

} // namespace veltra
