#pragma once
// One host record: the four texts every sender fills and every handler
// receives, in reading order. Beside it, the characters with a meaning on the
// wire and the column layout of both directions.

#include <QString>

namespace veltra {

struct host_record {
    QString OP;      // operation keyword ("CONTINUE", "OPEN_WIN", "OK")
    QString OBJ;     // object: a window, field, user or timer name
    QString OBJ_NUM; // object number, up to 3 characters
    QString DATA;    // free text

    bool operator==(const host_record&) const = default;
};

namespace wire {

// The special characters, as the code page decodes their bytes.
inline constexpr char16_t kBlankSubstitute = 0x05B8; // byte 0xC8: a blank, client to host
inline constexpr char16_t kPacketEnd = 0x05B3;       // byte 0xC3: closes a packet, host to client
inline constexpr char16_t kRecordSeparator = 0x05B6; // byte 0xC6: between records, host to client
inline constexpr char16_t kLineEnd = u'\r';          // ends every client record

// The host's keep-alive; anywhere in the stream it is no part of any record.
inline constexpr char16_t kKeepAlive[] = u"R_U_S_T";
inline constexpr qsizetype kKeepAliveLength = 7;

// A field of a record line: 0-based start column and width.
struct Column {
    qsizetype start;
    qsizetype width;
};

inline constexpr qsizetype kLineWidth = 1000;
inline constexpr Column kOp{0, 10};
inline constexpr Column kObj{10, 20};
inline constexpr Column kObjNum{30, 3};
inline constexpr Column kData{33, 800};
inline constexpr Column kWindowName{833, 20};
inline constexpr Column kProgramName{853, 20};
inline constexpr Column kRowKey{873, 8};
inline constexpr Column kViewMode{881, 10};
inline constexpr Column kVersion{889, 3}; // only for "OPEN", over the end of the view mode

// The parts of a window_header (58 characters) an input screen puts on its records.
inline constexpr Column kHeaderWindowName{0, 20};
inline constexpr Column kHeaderProgramName{20, 20};
inline constexpr Column kHeaderRowKey{40, 8};
inline constexpr Column kHeaderViewMode{48, 10};

} // namespace wire
} // namespace veltra
