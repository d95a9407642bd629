#pragma once
// Where the communication form's records go: the host link. It tells the
// link's state in the socket control's numbers (0 closed ... 7 connected,
// 8 peer closing, 9 error), writes one client record, and closes.

#include <QString>

namespace veltra {

struct ClientRecord {
    QString op;
    QString obj;
    QString obj_num;
    QString data;
    QString header;
    // The client's major version, written over the view mode of "OPEN".
    QString version;
    // The login record: its operation is the scrambled password, which no
    // log shows.
    bool login = false;
    // DATA is a masked field's value: the host gets it, the logs blanks.
    bool masked = false;
};

class RecordWriter {
public:
    static constexpr int kClosed = 0;
    static constexpr int kConnected = 7;

    virtual ~RecordWriter() = default;
    virtual int state() const = 0;
    virtual void write(const ClientRecord& record) = 0;
    virtual void close() = 0;
    // Records written while held go out together, in the order written,
    // when the hold ends: a run of records costs one flush, not one each.
    virtual void holdFlush(bool held) { (void)held; }
};

// Holds a writer's flushes for a scope (a writer may be missing).
class HeldFlush {
public:
    explicit HeldFlush(RecordWriter* writer) : writer_(writer) {
        if (writer_)
            writer_->holdFlush(true);
    }
    ~HeldFlush() {
        if (writer_)
            writer_->holdFlush(false);
    }
    HeldFlush(const HeldFlush&) = delete;
    HeldFlush& operator=(const HeldFlush&) = delete;

private:
    RecordWriter* writer_;
};

} // namespace veltra
