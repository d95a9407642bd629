// The host's changes of single field definitions after the screen is built
// (IDKUN_FLD): one definition line per changed field, in the columns of
// MAKE_FLD, a blank column leaving that attribute as it was, and a closing
// "EOF" that refreshes what the changes touched.

#include "kelet.h"

#include "VlpTextBox.h"

#include "kelet_fault.h"
#include "mdl_system.h"
#include "vb/vb_values.h"

namespace veltra {
namespace {

// Positions count from 1, as the column numbers of the definition line do. A line shorter than the
// asked columns yields blank text, which leaves the attribute as it was.
QString columns(const QString& data, int from, int width) { return vb::Mid(data, from, width); }

// A width column read as a number when it is not blank; blank otherwise.
QString widthValue(const QString& text, double factor, double offset) {
    // Blank has to stay blank: calculated through, it would come out as the bare offset, such as
    // 100, and overwrite the stored width.
    if (vb::Trim(text).isEmpty())
        return QString();
    // CInt rounds a half to the even number and raises an overflow outside the 16-bit range.
    return QString::number(vb::CInt(vb::Val(text) * factor + offset));
}

} // namespace

// Field numbers arrive counted from 1 and arr_sade is indexed from 0. A blank or non-numeric
// obj_num becomes -1, which idkun_record_fld turns away.
void kelet::tipul_idkun_fld(const QString& obj, const QString& obj_num, const QString& data) {
    reported("tipul_idkun_fld", [&] {
        if (vb::Trim(obj) != QLatin1String("EOF")) {
            idkun_record_fld(int(vb::Val(obj_num)) - 1, data);
            return;
        }
        // The flags gather over all the definition lines since the last "EOF", so many changed
        // fields cost one refresh of each kind.
        if (sw_refresh_screen)
            refresh_screen();
        if (sw_refresh_captions)
            refresh_kot();
        state.num_idkun_sadot = 0;
        // Place 0 is a filler; idkun_fld stores its entries from 1 on.
        state.arr_idkun_sadot = QList<int16_t>{0};
        sw_refresh_screen = false;
        sw_refresh_captions = false;
    });
}

void kelet::idkun_record_fld(int index, const QString& data) {
    reported("idkun_record_fld", [&] {
        if (index < 0 || index > arr_sade.upperBound()) {
            write_err_doc_line(0, QStringLiteral("SUB: idkun_record_fld, cnt_sade = ") + QString::number(index) +
                                      QStringLiteral(", data = ") + data + QStringLiteral(", Ubound(arr_sade) = ") +
                                      QString::number(arr_sade.upperBound()));
            return;
        }
        sade_details& r = arr_sade[index];
        // The caption is reversed before it is trimmed, so padding at either end of the 50 columns
        // is dropped.
        idkun_fld(r.teur, vb::Trim(vb::StrReverse(columns(data, 1, 50))), QStringLiteral("teur"), index);
        idkun_fld(r.hova, vb::Trim(columns(data, 51, 1)), QStringLiteral("hova"), index);
        idkun_fld(r.key, vb::Trim(columns(data, 52, 1)), QStringLiteral("key"), index);
        idkun_fld(r.sade_len, vb::Trim(columns(data, 53, 5)), QStringLiteral("sade_len"), index);
        // Taken ahead of its column order, because the format decides below how type and default
        // are read.
        idkun_fld(r.format, vb::Trim(columns(data, 63, 20)), QStringLiteral("format"), index, 26);
        if (vb::Trim(r.format) == QLatin1String("ENG")) {
            // A field typed in English: its default arrives in reading order.
            idkun_fld(r.format, QStringLiteral("Z2U"), QStringLiteral("format"), index, 26);
            // The type columns 58 to 62 are ignored for such a field.
            idkun_fld(r.type, QStringLiteral("555"), QStringLiteral("type"), index);
            idkun_fld(r.mechdal, vb::Trim(vb::StrReverse(columns(data, 83, 38))), QStringLiteral("mechdal"), index);
        } else {
            idkun_fld(r.type, vb::Trim(columns(data, 58, 5)), QStringLiteral("type"), index);
            idkun_fld(r.mechdal, vb::Trim(columns(data, 83, 38)), QStringLiteral("mechdal"), index);
        }
        // A width of 12 becomes 12 * 100 + 100 = 1300 here and 12 * 110 + 130 = 1450 for
        // len_min_rahav.
        idkun_fld(r.len_min_zar, widthValue(columns(data, 121, 5), 100, 100), QStringLiteral("len_min_zar"), index);
        idkun_fld(r.len_min_rahav, widthValue(columns(data, 126, 5), 110, 130), QStringLiteral("len_min_rahav"), index);
        idkun_fld(r.bdika, vb::Trim(columns(data, 131, 1)), QStringLiteral("bdika"), index);
        idkun_fld(r.iturit, vb::Trim(columns(data, 132, 1)), QStringLiteral("iturit"), index);
        idkun_fld(r.bdika_bef, vb::Trim(columns(data, 133, 1)), QStringLiteral("bdika_bef"), index, 1);
        idkun_fld(r.key_blank, vb::Trim(columns(data, 134, 1)), QStringLiteral("key_blank"), index, 1);
        idkun_fld(r.skip_flds, widthValue(columns(data, 135, 2), 1, 0), QStringLiteral("skip_flds"), index);
        idkun_fld(r.idkun_fld, vb::Trim(columns(data, 137, 1)), QStringLiteral("idkun_fld"), index, 1);
        idkun_fld(r.tavla, vb::Trim(columns(data, 138, 10)), QStringLiteral("tavla"), index, 10);
    });
}

// Every value that is not blank counts as a change, even one equal to the old. The index is listed
// once per attribute, so a field with three filled columns appears three times. A positive width
// stores the value at that fixed length, padded or cut.
void kelet::idkun_fld(QString& member, const QString& new_value, const QString& attribute, int index, int width) {
    reported("idkun_fld", [&] {
        const QString value = vb::Trim(new_value);
        if (value.isEmpty())
            return;
        member = width > 0 ? vb::Fixed(value, width) : value;
        ++state.num_idkun_sadot;
        // One place more than the count, for the filler at 0.
        state.arr_idkun_sadot.resize(state.num_idkun_sadot + 1);
        state.arr_idkun_sadot[state.num_idkun_sadot] = int16_t(index);
        // Other attributes are stored and listed without asking for a refresh.
        if (attribute == QLatin1String("teur"))
            sw_refresh_captions = true;
        else if (attribute == QLatin1String("hova") || attribute == QLatin1String("type") ||
                 attribute == QLatin1String("len_min_zar") || attribute == QLatin1String("sade_len"))
            sw_refresh_screen = true;
    });
}

// The text overload does the listing and sets the refresh flags, working on a throwaway string;
// the numeric member is then assigned here.
void kelet::idkun_fld(int16_t& member, const QString& new_value, const QString& attribute, int index) {
    reported("idkun_fld", [&] {
        const QString value = vb::Trim(new_value);
        if (value.isEmpty())
            return;
        // A value that is no number is refused before anything is listed.
        const int16_t number = vb::CInt(QStringView(value));
        QString text = QString::number(number);
        idkun_fld(text, text, attribute, index);
        member = number;
    });
}

} // namespace veltra
