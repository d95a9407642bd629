/*
 * Gives the object factory a creator that builds a new, parentless control on each call.
 */
#include "register_busyticker.h"

#include "Tik_Animation.h"
#include "object_factory/object_factory.h"

void register_BusyTicker() {
    veltra::ObjectFactory::registerClass(QStringLiteral("BusyTicker.Tik_Animation"),
                                         [] { return new veltra::Tik_Animation; });
}
