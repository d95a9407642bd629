/*
 * Ties a class name to a function that makes a new WinSockCtl without a parent.
 */
#include "TovrelWinSock.h"

#include "WinSockCtl.h"
#include "object_factory/object_factory.h"

namespace veltra {

void register_TovrelWinSock() {
    ObjectFactory::registerClass(QStringLiteral("TovrelWinSock.WinSockCtl"),
                                 [] { return new tovrel_winsock::WinSockCtl; });
}

} // namespace veltra
