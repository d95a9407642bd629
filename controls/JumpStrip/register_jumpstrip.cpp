/*
 * Makes the panel, and the data client that SetWsUrl asks for, creatable by name.
 */
#include "register_jumpstrip.h"

#include "LinkBox.h"
#include "object_factory/object_factory.h"
#include "remote_fetch/register_remotefetch.h"

void register_JumpStrip() {
    register_RemoteFetch();
    veltra::ObjectFactory::registerClass(QStringLiteral("JumpStrip.LinkBox"), [] { return new veltra::LinkBox; });
}
