/*
 * Sends each client record through the wire's sender, whose callback hands the finished bytes to
 * the socket; state, closing and flush holding go straight to that socket.
 */
#include "socket_record_writer.h"

#include "socket/host_socket.h"

namespace veltra {

// The socket is kept by reference, so it must outlive this writer.
SocketRecordWriter::SocketRecordWriter(HostSocket& socket, wire::WireObserver* log)
    : socket_(socket), sender_([this](const QByteArray& bytes) { socket_.SendData(bytes); }) {
    sender_.setObserver(log);
}

int SocketRecordWriter::state() const { return socket_.State(); }

void SocketRecordWriter::write(const ClientRecord& record) {
    sender_.send({record.op, record.obj, record.obj_num, record.data}, record.header, record.version, record.login,
                 record.masked);
}

void SocketRecordWriter::close() { socket_.Close(); }

void SocketRecordWriter::holdFlush(bool held) { socket_.holdFlush(held); }

} // namespace veltra
