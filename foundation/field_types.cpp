#include "field_types.h"

#include "vb/vb_values.h"

namespace veltra {

namespace {

// A type as the host sends it: digits, perhaps padded with blanks. Read
// without making a text, as every value of a field tests its type.
bool plainTypeCode(QStringView text, double* code) {
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == QLatin1Char(' '))
        ++from;
    while (to > from && text[to - 1] == QLatin1Char(' '))
        --to;
    if (from == to || to - from > 9)
        return false;
    int value = 0;
    for (qsizetype i = from; i < to; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    *code = value;
    return true;
}

} // namespace

bool fieldTypeCode(const QVariant& type, double* code) {
    if (type.typeId() == QMetaType::QString && plainTypeCode(*static_cast<const QString*>(type.constData()), code))
        return true;
    const std::optional<double> value =
        type.typeId() == QMetaType::QString ? vb::numericValue(vb::Trim(type.toString())) : vb::numericValue(type);
    if (!value || type.typeId() == QMetaType::Bool)
        return false;
    *code = *value;
    return true;
}

bool isFieldType(const QVariant& type, std::initializer_list<int> codes) {
    double code = 0;
    if (!fieldTypeCode(type, &code))
        return false;
    for (int c : codes)
        if (code == c)
            return true;
    return false;
}

} // namespace veltra
