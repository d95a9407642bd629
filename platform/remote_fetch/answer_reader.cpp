/*
 * Keeps an answer's bytes while following its JSON structure character by character. take tests
 * the size before it stores a piece, then passes the piece to scan, whose place is kept in
 * members, so a string, an escape or a key may be split between pieces. Passing either limit drops
 * the kept bytes and ends the reading for good.
 */
#include "answer_reader.h"

namespace veltra {
namespace {

constexpr char kRowsKey[] = "rows";
constexpr qsizetype kRowsKeyLength = sizeof(kRowsKey) - 1;

} // namespace

AnswerReader::State AnswerReader::take(QByteArrayView piece) {
    if (state_ != State::Reading)
        return state_;
    if (bytes_.size() + piece.size() > max_bytes_) {
        state_ = State::TooLarge;
        bytes_.clear();
        return state_;
    }
    bytes_.append(piece);
    scan(piece);
    return state_;
}

void AnswerReader::scan(QByteArrayView piece) {
    for (const char c : piece) {
        if (in_string_) {
            if (escaped_) {
                escaped_ = false;
            } else if (c == '\\') {
                escaped_ = true;
            } else if (c == '"') {
                in_string_ = false;
            } else if (string_at_top_ && top_string_.size() <= kRowsKeyLength) {
                top_string_.append(c);
            }
            continue;
        }
        switch (c) {
        case '"':
            in_string_ = true;
            string_at_top_ = depth_ == 1;
            if (string_at_top_)
                top_string_.clear();
            break;
        case ':':
            if (depth_ == 1)
                key_is_rows_ = top_string_ == kRowsKey;
            break;
        case ',':
            if (depth_ == 1)
                key_is_rows_ = false;
            break;
        case '[':
        case '{':
            if (depth_ == 1 && c == '[' && key_is_rows_)
                rows_open_ = true;
            ++depth_;
            break;
        case ']':
        case '}':
            --depth_;
            if (rows_open_ && depth_ == 1) {
                rows_open_ = false;
            } else if (rows_open_ && depth_ == 2 && ++rows_ > max_rows_ && max_rows_ > 0) {
                state_ = State::TooManyRows;
                bytes_.clear();
                return;
            }
            break;
        default:
            break;
        }
    }
}

} // namespace veltra
