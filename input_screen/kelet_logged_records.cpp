// What of a host record the logs and the error document may show. A
// password field's value comes from the host in clear for the screen alone:
// the record is shown with blanks in its place, as a masked value the
// client sends is.

#include "kelet.h"

#include "field_number.h"
#include "field_types.h"
#include "kelet_rows.h"

namespace veltra {
QString kelet::loggedData(const QString& OP, const QString& OBJ, const QString& OBJ_NUM,
                          const QString& DATA) const {
    int prefix = 0;
    if (OP == QLatin1String("SHOW") && OBJ.isEmpty())
        prefix = kDisplayCodeWidth;
    else if (OP == QLatin1String("DISP_LOOP") || OP == QLatin1String("DISP_COLOR"))
        prefix = kDisplayCodeWidth;
    else if (OP != QLatin1String("DISP_FLD"))
        return DATA;
    // Each of them names its field by number.
    bool number = false;
    int n = 0;
    if (const std::optional<int> plain = plainFieldNumber(OBJ_NUM)) {
        number = true;
        n = *plain;
    } else {
        n = QStringView(OBJ_NUM).trimmed().toInt(&number);
    }
    if (!number || !arr_sade.contains(n - 1) || !isFieldType(arr_sade[n - 1], {503}) || DATA.size() <= prefix)
        return DATA;
    return DATA.left(prefix) + QString(DATA.size() - prefix, QLatin1Char(' '));
}

} // namespace veltra
