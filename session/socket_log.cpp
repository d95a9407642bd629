#include "socket_log.h"

#include "StackModule.h"
#include "host_window.h"
#include "main_commands.h"
#include "mdl_system.h"
#include "session_state.h"

#include "vb/vb_values.h"

#include <QWidget>

namespace veltra {

void SocketLog::recordSent(QStringView line) {
    // Off, the log costs a record nothing: not even its time stamp.
    if (!recordsWanted())
        return;
    write_to_socket_log(GetTimeStamp(true) + QStringLiteral(" - VB"), false);
    write_to_socket_log(line.toString(), true);
}

void SocketLog::keepAliveArrived() {
    write_to_socket_log(GetTimeStamp(true) + QStringLiteral(" ARE YOU STILL THERE - 4GL"), true);
}

void SocketLog::arrivalStarted(qint64) {
    if (recordsWanted())
        write_to_socket_log(GetTimeStamp(true) + QStringLiteral(" - 4GL"), false);
}

void SocketLog::recordReceived(QStringView piece, const host_record* record) {
    const auto* window = record ? dynamic_cast<const HostWindow*>(activeChildForm()) : nullptr;
    if (window) {
        const QString shown = window->loggedData(record->OP, record->OBJ, record->OBJ_NUM, record->DATA);
        if (shown != record->DATA) {
            // The record read, in its columns, with the hidden part blank,
            // and the separator or packet end it came with.
            write_to_socket_log(vb::Fixed(record->OP, wire::kOp.width) + vb::Fixed(record->OBJ, wire::kObj.width) +
                                    vb::Fixed(record->OBJ_NUM, wire::kObjNum.width) + shown + piece.right(1).toString(),
                                true);
            return;
        }
    }
    write_to_socket_log(piece.toString(), true);
}

bool SocketLog::recordsWanted() const { return sessionState().sw_log_to_file; }

} // namespace veltra
