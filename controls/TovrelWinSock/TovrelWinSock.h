#pragma once
// The socket control library's entry point: puts its class into the object
// factory ("TovrelWinSock.WinSockCtl").

namespace veltra {

void register_TovrelWinSock();

} // namespace veltra
