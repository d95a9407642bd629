#pragma once
// One web-service answer read as it arrives, piece by piece: its bytes are
// kept up to a cap, and the rows of its "rows" array are counted as they
// complete, so that an answer past the cap or past the row limit is known
// (and the call can stop reading) long before the rest of it arrives. What
// the answer holds is read once it is complete, from the kept bytes.

#include <QByteArray>
#include <QByteArrayView>

namespace veltra {

class AnswerReader {
public:
    enum class State { Reading, TooLarge, TooManyRows };

    // maxBytes: the most bytes kept; maxRows: the most rows, 0 for no limit.
    AnswerReader(qsizetype maxBytes, qsizetype maxRows) : max_bytes_(maxBytes), max_rows_(maxRows) {}

    // Takes the next piece; once the state is not Reading, takes no more.
    State take(QByteArrayView piece);
    State state() const { return state_; }
    const QByteArray& bytes() const { return bytes_; }
    qsizetype rows() const { return rows_; }

private:
    void scan(QByteArrayView piece);

    qsizetype max_bytes_;
    qsizetype max_rows_;
    QByteArray bytes_;
    State state_ = State::Reading;
    qsizetype rows_ = 0;

    // Where the walk stands in the answer's structure.
    int depth_ = 0;          // open objects and arrays
    bool in_string_ = false;
    bool escaped_ = false;
    bool rows_open_ = false; // inside the top object's "rows" array
    // The last string completed at the top object's level, as far as a key
    // named "rows" is told by it, and whether a colon made it the key.
    QByteArray top_string_;
    bool string_at_top_ = false;
    bool key_is_rows_ = false;
};

} // namespace veltra
