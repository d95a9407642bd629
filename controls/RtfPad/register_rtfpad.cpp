/*
 * Hands the object factory a function that makes a fresh control per call.
 */
#include "register_rtfpad.h"

#include "object_factory/object_factory.h"
#include "z2u_word.h"

void register_RtfPad() {
    veltra::ObjectFactory::registerClass(QStringLiteral("RtfPad.Z2U_word"),
                                         [] { return new veltra::Z2U_word; });
}
