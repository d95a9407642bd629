#include "socket_log.h"

#include "StackModule.h"
#include "mdl_system.h"
#include "session_state.h"

namespace veltra {

void SocketLog::recordSent(QStringView line) {
    write_to_socket_log(GetTimeStamp(true) + QStringLiteral(" - VB"), false);
    write_to_socket_log(line.toString(), true);
}

void SocketLog::keepAliveArrived() {
    write_to_socket_log(GetTimeStamp(true) + QStringLiteral(" ARE YOU STILL THERE - 4GL"), true);
}

void SocketLog::arrivalStarted(qint64) { write_to_socket_log(GetTimeStamp(true) + QStringLiteral(" - 4GL"), false); }

void SocketLog::recordReceived(QStringView piece) { write_to_socket_log(piece.toString(), true); }

bool SocketLog::recordsWanted() const { return sessionState().sw_log_to_file; }

} // namespace veltra
