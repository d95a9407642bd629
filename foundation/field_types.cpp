#include "field_types.h"

#include "vb/vb_values.h"

namespace veltra {

bool fieldTypeCode(const QVariant& type, double* code) {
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
