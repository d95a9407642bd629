/*
 * Gives the object factory a creator for each of two class names; every call of a creator
 * allocates a separate object with new.
 */
#include "z2u_func/Veltra_z2u_func.h"

#include "object_factory/object_factory.h"
#include "z2u_func/c_general.h"
#include "z2u_func/c_mouse.h"

namespace veltra {

void register_Veltra_z2u_func() {
    ObjectFactory::registerClass(QStringLiteral("Veltra_z2u_func.c_general"),
                                 [] { return new z2u::c_general; });
    ObjectFactory::registerClass(QStringLiteral("Veltra_z2u_func.c_mouse"),
                                 [] { return new z2u::c_mouse; });
}

} // namespace veltra
