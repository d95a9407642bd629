#pragma once
// For the tests of long streams from the stand-in host: the client's records
// go to the socket as the session's own writer sends them, and each OK is
// noted with a figure read at the moment the client writes it (the rows a
// screen's grid holds, the pages a report's preview holds).

#include "record_writer.h"
#include "socket_record_writer.h"

#include <functional>
#include <utility>
#include <vector>

namespace veltra::testing {

class OkNotingWriter : public RecordWriter {
public:
    OkNotingWriter(HostSocket& socket, std::function<int()> figure, std::vector<int>& noted)
        : socket_(socket, nullptr), figure_(std::move(figure)), noted_(noted) {}
    int state() const override { return socket_.state(); }
    void write(const ClientRecord& record) override {
        if (record.op == QLatin1String("OK"))
            noted_.push_back(figure_());
        socket_.write(record);
    }
    void close() override { socket_.close(); }
    void holdFlush(bool held) override { socket_.holdFlush(held); }

private:
    SocketRecordWriter socket_;
    std::function<int()> figure_;
    std::vector<int>& noted_;
};

} // namespace veltra::testing
