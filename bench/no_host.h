#pragma once
// The host link of a benchmark that feeds the session's dispatch itself:
// the client's records go nowhere.

#include "record_writer.h"

namespace veltra::bench {

class NoHost : public RecordWriter {
public:
    int state() const override { return state_; }
    void write(const ClientRecord&) override {}
    void close() override { state_ = kClosed; }

private:
    int state_ = kConnected;
};

} // namespace veltra::bench
