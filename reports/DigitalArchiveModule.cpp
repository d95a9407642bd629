#include "DigitalArchiveModule.h"

namespace veltra {

void DigitalArchiveSearch() {}
void DigitalArchiveShow() {}
void DigitalArchiveScanAdd() {}
void DigitalArchiveSignDoc() {}

} // namespace veltra
