#include "KeyTablesModule.h"

namespace veltra {

// The tables are read only by the type-ahead replay, which brings their
// contents with it.
void FillKeyTables(QString&) {}

} // namespace veltra
