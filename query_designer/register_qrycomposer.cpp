/*
 * Registers a creator with the object factory; each run makes a new, parentless designer control.
 */
#include "register_qrycomposer.h"

#include "object_factory/object_factory.h"
#include "shell/FormulaEditor.h"

void register_QryComposer() {
    veltra::ObjectFactory::registerClass(QStringLiteral("QryComposer.FormulaEditor"),
                                         [] { return new veltra::qry::FormulaEditor; });
}
