/*
 * Registers a creator that makes a new, memberless spreadsheet object for each call.
 */
#include "spreadsheet_program.h"

#include "object_factory/object_factory.h"

namespace veltra {

void register_spreadsheet_program() {
    ObjectFactory::registerClass(QStringLiteral("excel.application"), [] { return new spreadsheet_program; });
}

} // namespace veltra
