#pragma once
// The communication form's record writer on its socket: each record is
// built into its line by the wire's sender, reported to the socket log and
// written to the socket.

#include "record_writer.h"

#include "wire/record_sender.h"

namespace veltra {

class HostSocket;

class SocketRecordWriter : public RecordWriter {
public:
    SocketRecordWriter(HostSocket& socket, wire::WireObserver* log);

    int state() const override;
    // May throw the socket's error.
    void write(const ClientRecord& record) override;
    void close() override;
    void holdFlush(bool held) override;

private:
    HostSocket& socket_;
    wire::RecordSender sender_;
};

} // namespace veltra
