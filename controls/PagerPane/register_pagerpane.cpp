/*
 * Registers a factory that makes the keyboard control without a parent under its identifier.
 */
#include "register_pagerpane.h"

#include "Iturit_win.h"
#include "object_factory/object_factory.h"

void register_PagerPane() {
    veltra::ObjectFactory::registerClass(QStringLiteral("PagerPane.Iturit_win"),
                                         [] { return new veltra::Iturit_win; });
}
