/*
 * Cuts fixed-column definition lines into field records and keeps those records in a
 * bounds-checked table. cut_field_line takes the columns in line order, adjusts the type and
 * default of English fields, then has typeReading parse the final type. Later isFieldType calls
 * use that parsed number instead of the text.
 */
#include "field_table.h"

#include "field_types.h"
#include "vb/vb_values.h"

namespace veltra {
namespace {

QString column(QStringView line, int from, int width) { return vb::Mid(line, from, width); }
double number(QStringView line, int from, int width) { return vb::Val(column(line, from, width)); }

// Assigning the text shares its buffer, so an unchanged type is recognised by pointer and length
// alone. The result is written into a mutable member, so even a const record changes here.
const sade_details::type_reading& typeReading(const sade_details& r) {
    sade_details::type_reading& kept = r.type_read;
    if (kept.text.constData() != r.type.constData() || kept.text.size() != r.type.size()) {
        kept.text = r.type;
        kept.numeric = fieldTypeCode(QVariant(r.type), &kept.code);
    }
    return kept;
}

} // namespace

bool isFieldType(const sade_details& r, std::initializer_list<int> codes) {
    const sade_details::type_reading& kept = typeReading(r);
    if (!kept.numeric)
        return false;
    for (int c : codes)
        if (kept.code == c)
            return true;
    return false;
}

bool closed_by_letters(const sade_details& r) {
    return r.bdika == QStringLiteral("ל") || r.bdika == QStringLiteral("ע") || r.hova == QStringLiteral("ה");
}

void cut_field_line(sade_details& r, QStringView line, bool zeroGridWidth) {
    r.hova = column(line, 51, 1);
    r.key = column(line, 52, 1);
    r.sade_len = vb::CInt(QStringView(column(line, 53, 5)));
    r.type = vb::Trim(column(line, 58, 5));

    QString format = vb::Trim(column(line, 63, 20));
    QString mechdal = vb::Trim(column(line, 83, 38));
    // A field typed in English: the host sends its default in reading order.
    if (format == QLatin1String("ENG")) {
        // The type is replaced before typeReading runs at the end, so the number kept is that of
        // 555.
        format = QStringLiteral("Z2U");
        r.type = QStringLiteral("555");
        mechdal = vb::StrReverse(mechdal);
    }
    r.format = vb::Fixed(format, 26);
    r.mechdal = mechdal;

    const double w = number(line, 121, 5);
    // A width of 10 gives 10 * 100 + 160 = 1160 twips.
    r.len_min_zar = (w == 0 && zeroGridWidth) ? int16_t(0) : vb::CInt(w * 100 + 160);
    // There is no zero case here: 10 gives 1230 and 0 gives 130.
    r.len_min_rahav = vb::CInt(number(line, 126, 5) * 110 + 130);
    r.bdika = column(line, 131, 1);
    r.iturit = column(line, 132, 1);
    r.bdika_bef = vb::Fixed(column(line, 133, 1), 1);
    r.key_blank = vb::Fixed(column(line, 134, 1), 1);
    const QString skip = column(line, 135, 2);
    // Only a lone "0" becomes -1; "00" and blanks both give 0.
    r.skip_flds = vb::Trim(skip) == QLatin1String("0") ? int16_t(-1) : vb::CInt(vb::Val(skip));
    r.idkun_fld = vb::Fixed(column(line, 137, 1), 1);
    r.tavla = vb::Fixed(column(line, 138, 10), 10);
    // Read here, once, so that the rules of the field's values find it read.
    typeReading(r);
}

// A negative count still leaves the spare record. The list is replaced, so references taken
// through operator[] must not be used after this.
void FieldTable::reset(int fields) { records_ = QList<sade_details>(qMax(fields, 0) + 1); }

sade_details& FieldTable::operator[](int index) {
    if (!contains(index))
        throw vb::VbError(vb::SubscriptOutOfRange);
    return records_[index];
}

const sade_details& FieldTable::operator[](int index) const {
    if (!contains(index))
        throw vb::VbError(vb::SubscriptOutOfRange);
    return records_[index];
}

// The scan stops before the spare record. With 3 fields an unknown name gives 4, and index 4 - 1 =
// 3 is that blank record, so callers can subtract 1 without a check.
int FieldTable::numberOf(const QString& name) const {
    for (int i = 0; i < count(); ++i)
        if (records_[i].name == name)
            return i + 1;
    return count() + 1;
}

QString find_picture_of(const sade_details& record) {
    return record.fast_find_sql.isEmpty() ? QStringLiteral("RegularFindPic") : QStringLiteral("FastFindPic");
}

} // namespace veltra
