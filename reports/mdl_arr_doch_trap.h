#pragma once
// What the report module's two files share: the trap of their operations,
// the preview they draw on, and the rich-text type codes.

#include "frm_print.h"
#include "mdl_system.h"

#include "print/page_document.h"
#include "print/print_preview.h"
#include "vb/vb_values.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace veltra::doch {

// A fault of a field line is written to the error document under the
// operation's name (and the step it stopped at, when given), and the caller
// goes on with what the record holds: one bad line of a long report neither
// stops it nor asks the user.
template <class Body>
void trapped(const QString& procedure, Body&& body, const int* step = nullptr) {
    try {
        body();
    } catch (const vb::VbError& e) {
        QString where = procedure + QStringLiteral("---mdl_arr_doch");
        if (step)
            where += QStringLiteral(" at line ") + QString::number(*step);
        write_err_doc_line(e.number(), QStringLiteral("proc:  ") + where + QStringLiteral("   ;  ") + e.description());
    }
}

// The loaded preview window; error 91 when there is none.
inline frm_print& preview() {
    frm_print* window = frm_print::loaded();
    if (!window)
        throw vb::VbError(vb::ObjectNotSet);
    return *window;
}

// The page the preview is generating: a document just started generates its
// first page, though nothing is on it yet.
inline int generatingPage() { return std::max(1, preview().vp->doc().CurrentPage()); }

// The modes that draw on the preview: preview only, and preview with the
// word-processor document.
inline bool previewMode(const QString& mode) { return mode.isEmpty() || mode == QLatin1String("biz_and_word"); }

// The text without the blanks around it, as Trim leaves it, with no text
// made of it: every field line asks this of its columns and its type code
// several times.
inline QStringView trimmedBlanks(QStringView text) {
    const char16_t* begin = text.utf16();
    const char16_t* end = begin + text.size();
    // A field's columns are mostly blanks after its text (the text's own
    // are 300): they are passed sixteen at a time, then four.
#if defined(__SSE2__)
    const __m128i eightBlanks = _mm_set1_epi16(' ');
    while (end - begin >= 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 8));
        const __m128i blanks = _mm_and_si128(_mm_cmpeq_epi16(low, eightBlanks), _mm_cmpeq_epi16(high, eightBlanks));
        if (_mm_movemask_epi8(blanks) != 0xFFFF)
            break;
        end -= 16;
    }
#endif
    constexpr std::uint64_t kFourBlanks = 0x0020002000200020ull;
    for (std::uint64_t four; end - begin >= 4; end -= 4) {
        std::memcpy(&four, end - 4, sizeof four);
        if (four != kFourBlanks)
            break;
    }
    while (end > begin && end[-1] == u' ')
        --end;
    while (begin < end && *begin == u' ')
        ++begin;
    return QStringView(begin, end);
}

// Type codes 15 and 16 carry pieces of rich text.
inline bool isRichText(const QString& type_code) {
    const QStringView t = trimmedBlanks(type_code);
    return t == u"15" || t == u"16";
}

} // namespace veltra::doch
