/*
 * Hands the object factory a function that makes a new RemoteFetch at each call.
 */
#include "register_remotefetch.h"

#include "object_factory/object_factory.h"
#include "remote_fetch.h"

void register_RemoteFetch() {
    veltra::ObjectFactory::registerClass(QStringLiteral("RemoteFetch.RemoteFetch"),
                                         [] { return new veltra::RemoteFetch; });
}
