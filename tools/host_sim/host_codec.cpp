#include "host_codec.h"

#include <QByteArrayView>

#include <unicode/ucnv.h>

#include <algorithm>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace host_sim {
namespace {

struct Converter {
    UConverter* conv = nullptr;
    Converter() {
        UErrorCode err = U_ZERO_ERROR;
        conv = ucnv_open("windows-1255", &err);
        if (U_FAILURE(err))
            conv = nullptr;
    }
    ~Converter() {
        if (conv)
            ucnv_close(conv);
    }
};

UConverter* codePage() {
    static Converter c;
    return c.conv;
}

bool isBlank(char c) { return c == ' '; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Column start (0-based) and width of each client field.
struct Column {
    int start;
    int width;
};

Column columnOf(ClientField f, bool open) {
    switch (f) {
    case ClientField::Op: return {0, 10};
    case ClientField::Obj: return {10, 20};
    case ClientField::ObjNum: return {30, 3};
    case ClientField::Data: return {33, 800};
    case ClientField::WindowName: return {833, 20};
    case ClientField::ProgramName: return {853, 20};
    case ClientField::RowKey: return {873, 8};
    // For "OPEN" the version takes the last two columns of the view mode.
    case ClientField::ViewMode: return {881, open ? 8 : 10};
    case ClientField::Version: return {889, 3};
    }
    return {0, 0};
}

QByteArrayView trimmedRight(QByteArrayView b) {
    while (!b.isEmpty() && b.back() == ' ')
        b.chop(1);
    return b;
}

QByteArrayView trimmedBoth(QByteArrayView b) {
    b = trimmedRight(b);
    while (!b.isEmpty() && b.front() == ' ')
        b = b.sliced(1);
    return b;
}

// Where three blank substitutes in a row begin, or -1. A client's line is
// mostly substitutes between its words: sixteen places are tried at once,
// each with the two bytes after it.
qsizetype threeSubstitutesAt(const QByteArray& line) {
    const char* s = line.constData();
    const qsizetype n = line.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i sub = _mm_set1_epi8(kBlankSubstitute);
    const auto at = [s, sub](qsizetype k) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + k)), sub);
    };
    for (; i + 18 <= n; i += 16)
        if (const int hits = _mm_movemask_epi8(_mm_and_si128(_mm_and_si128(at(i), at(i + 1)), at(i + 2))))
            return i + __builtin_ctz(unsigned(hits));
#endif
    for (; i + 2 < n; ++i)
        if (s[i] == kBlankSubstitute && s[i + 1] == kBlankSubstitute && s[i + 2] == kBlankSubstitute)
            return i;
    return -1;
}

// The bytes appended with each blank substitute made a blank.
void appendWithBlanks(QByteArray& out, const char* s, qsizetype n) {
    const qsizetype from = out.size();
    out.resize(from + n);
    char* d = out.data() + from;
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i sub = _mm_set1_epi8(kBlankSubstitute);
    const __m128i blank = _mm_set1_epi8(' ');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i hit = _mm_cmpeq_epi8(v, sub);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                         _mm_or_si128(_mm_andnot_si128(hit, v), _mm_and_si128(hit, blank)));
    }
#endif
    for (; i < n; ++i)
        d[i] = s[i] == kBlankSubstitute ? ' ' : s[i];
}

void appendPlain(QByteArray& out, const char* s, qsizetype n) { out.append(s, n); }

// Each run "~n~" written as its n blanks, the rest as append writes it:
// copied a stretch at a time, from one "~" to the next, as a record has
// few runs and many bytes.
template <void (*append)(QByteArray&, const char*, qsizetype)>
QByteArray expanded(QByteArrayView text) {
    QByteArray out;
    out.reserve(text.size());
    const char* s = text.data();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const void* tilde = std::memchr(s + i, '~', size_t(n - i));
        const qsizetype at = tilde ? static_cast<const char*>(tilde) - s : n;
        append(out, s + i, at - i);
        i = at;
        if (i == n)
            break;
        qsizetype j = i + 1;
        int run = 0; // the count read on the way, at most five digits
        while (j < n && isDigit(s[j]) && j - i <= 5)
            run = run * 10 + (s[j++] - '0');
        if (j > i + 1 && j < n && s[j] == '~') {
            out.append(run, ' ');
            i = j + 1;
            continue;
        }
        out.append(s[i++]);
    }
    return out;
}

} // namespace

bool toCodePage(const QString& text, QByteArray& bytes, QString* error) {
    UConverter* conv = codePage();
    if (!conv) {
        if (error)
            *error = "ICU has no windows-1255 converter";
        return false;
    }
    for (QChar ch : text) {
        UErrorCode err = U_ZERO_ERROR;
        ucnv_setFromUCallBack(conv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
        const UChar u = ch.unicode();
        char out[4];
        err = U_ZERO_ERROR;
        const int n = ucnv_fromUChars(conv, out, sizeof out, &u, 1, &err);
        if (U_FAILURE(err) || n != 1) {
            if (error)
                *error = QString("code page 1255 has no byte for \"%1\" (U+%2)")
                             .arg(ch)
                             .arg(ch.unicode(), 4, 16, QLatin1Char('0'));
            return false;
        }
        bytes.append(out[0]);
    }
    return true;
}

QString printable(const QByteArray& bytes) {
    QString out;
    for (char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F)
            out += QChar(b);
        else if (b >= 0xE0 && b <= 0xFA) // Hebrew letters
            out += QChar(char16_t(0x05D0 + (b - 0xE0)));
        else if (c == kBlankSubstitute)
            out += QChar(0x00B7);
        else
            out += "\\x" + QString::number(b, 16).toUpper().rightJustified(2, u'0');
    }
    return out;
}

QByteArray compactRuns(const QByteArray& text) {
    QByteArray out;
    for (qsizetype i = 0; i < text.size();) {
        if (!isBlank(text[i])) {
            out += text[i++];
            continue;
        }
        qsizetype j = i;
        while (j < text.size() && isBlank(text[j]))
            ++j;
        if (j - i >= 3)
            out += '~' + QByteArray::number(j - i) + '~';
        else
            out += text.mid(i, j - i);
        i = j;
    }
    return out;
}

QByteArray expandRuns(const QByteArray& text) { return expanded<appendPlain>(text); }

QByteArray hostRecord(const QList<QByteArray>& fields, bool plain, QString* error) {
    static const int widths[] = {10, 20, 3};
    static const char* names[] = {"OP", "OBJ", "OBJ_NUM"};
    qsizetype last = fields.size() - 1;
    while (last > 0 && fields[last].isEmpty())
        --last;
    QByteArray record;
    for (qsizetype i = 0; i <= last && i < fields.size(); ++i) {
        QByteArray f = fields[i];
        if (i < 3) {
            if (f.size() > widths[i]) {
                if (error)
                    *error = QString("%1 is wider than its %2 columns").arg(names[i]).arg(widths[i]);
                return {};
            }
            if (i < last)
                f = f.leftJustified(widths[i], ' ');
        }
        record += f;
    }
    return plain ? record : compactRuns(record);
}

QByteArray packet(const QList<QByteArray>& records) {
    QByteArray p;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (i > 0)
            p += kSeparator;
        p += records[i];
    }
    p += kPacketEnd;
    return p;
}

QByteArray readClientLine(const QByteArray& line) {
    // The substitutes are made blanks as the stretches between runs are
    // copied: neither a blank nor a substitute is a tilde or a digit, so
    // the runs read as they would after a pass of their own.
    return expanded<appendWithBlanks>(line);
}

QByteArray clientField(const QByteArray& readLine, ClientField field) {
    // Cut and trimmed as views: only the field itself is copied.
    const QByteArrayView line(readLine);
    const bool open = trimmedBoth(line.first(std::min<qsizetype>(10, line.size()))) == QByteArrayView("OPEN");
    const Column c = columnOf(field, open);
    const QByteArrayView raw = c.start < line.size() ? line.sliced(c.start, std::min<qsizetype>(c.width, line.size() - c.start))
                                                     : QByteArrayView();
    // The host reads DATA and the window name with their leading blanks.
    if (field == ClientField::Data || field == ClientField::WindowName)
        return trimmedRight(raw).toByteArray();
    return trimmedBoth(raw).toByteArray();
}

const char* clientFieldName(ClientField field) {
    static const char* names[] = {"OP",           "OBJ",     "OBJ_NUM",   "DATA",   "window name",
                                  "program name", "row key", "view mode", "version"};
    return names[int(field)];
}

QString wireRuleBroken(const QByteArray& line) { return wireRuleBroken(line, readClientLine(line)); }

QString wireRuleBroken(const QByteArray& line, const QByteArray& read) {
    if (const qsizetype at = line.indexOf(' '); at >= 0)
        return QString("a raw blank at byte %1: every blank must go as byte 0xC8").arg(at + 1);
    if (const qsizetype at = threeSubstitutesAt(line); at >= 0)
        return QString("three blank substitutes in a row at byte %1: such runs must be compacted as ~n~").arg(at + 1);
    if (const qsizetype n = read.size(); n > 1000)
        return QString("%1 columns once read: a record has at most 1000").arg(n);
    return {};
}

} // namespace host_sim
