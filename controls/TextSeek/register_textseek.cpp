/*
 * Ties a class name to a function that makes a new, parentless Find_String.
 */
#include "register_textseek.h"

#include "Find_String.h"
#include "object_factory/object_factory.h"

void register_TextSeek() {
    veltra::ObjectFactory::registerClass(QStringLiteral("TextSeek.Find_String"),
                                         [] { return new veltra::Find_String; });
}
