#pragma once
// A comma-separated file in the Hebrew code page written value by value
// straight from the texts it is made of: each value quoted (a quote inside
// it doubled, so that the spreadsheet reads it back as it stands) and
// encoded as it is appended to a small block that goes to the file when
// full. No text of the whole file, or of each value, is made first: the
// export of a large screen writes hundreds of thousands of values.

#include <QByteArray>
#include <QIODevice>
#include <QStringView>
#include <cstdint>
#include <cstring>

namespace veltra::office {

class CommaSeparatedWriter {
public:
    explicit CommaSeparatedWriter(QIODevice& file);
    CommaSeparatedWriter(const CommaSeparatedWriter&) = delete;
    CommaSeparatedWriter& operator=(const CommaSeparatedWriter&) = delete;

    // The value between double quotes; a character the code page has no
    // byte for is written as '?'.
    void quoted(QStringView value);
    // The formula text ="value", between double quotes in the same way: the
    // spreadsheet then keeps the value as text.
    void quotedFormulaText(QStringView value);
    // The number's decimal digits between double quotes.
    void quotedNumber(int64_t number);
    // Bytes written as they stand: separators and line ends.
    void plain(const char* bytes, qsizetype size) {
        std::memcpy(room(size), bytes, size_t(size));
        used_ += size;
    }
    template <qsizetype N>
    void plain(const char (&bytes)[N]) {
        plain(bytes, N - 1);
    }

    // Writes what is left to the file; false when any write failed.
    bool finish();

private:
    // Room for `size` more bytes at the block's end.
    char* room(qsizetype size) {
        return used_ + size <= capacity_ ? base_ + used_ : roomAfterWrite(size);
    }
    // The block written to the file and emptied (grown when `size` is more
    // than it holds).
    char* roomAfterWrite(qsizetype size);

    QIODevice& file_;
    QByteArray block_;
    char* base_ = nullptr;
    qsizetype capacity_ = 0;
    qsizetype used_ = 0;
    bool failed_ = false;
};

} // namespace veltra::office
