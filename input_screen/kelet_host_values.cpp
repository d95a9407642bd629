// A field's value in the form the host takes it: the screen holds dates day
// first and times as the field shows them, and yes/no letters as the
// interface types them.

#include "kelet.h"

#include "VlpTextBox.h"

#include "kelet_fault.h"
#include "vb/vb_values.h"

namespace veltra {

void kelet::convert_to_4gl_data(QString& value, const sade_details& field) {
    reported("convert_to_4gl_data", [&] {
        const QString type = vb::Trim(field.type);
        const QString format = vb::Trim(field.format).toUpper();
        // An empty date or time is sent empty, not as its separators.
        const bool blank = vb::Trim(value).isEmpty();
        if (type == QLatin1String("7") || type == QLatin1String("263")) {
            if (!blank && (format == QLatin1String("MM/DD/YYYY") || format == QLatin1String("MM/DD/YY")))
                value = vb::Mid(value, 4, 2) + QLatin1Char('/') + vb::Mid(value, 1, 2) + QLatin1Char('/') + vb::Mid(value, 7);
        } else if (type == QLatin1String("266")) {
            if (!blank && (format == QLatin1String("&&:&&") || format == QLatin1String("HH:MM")))
                value += QStringLiteral(":00");
        } else if (type == QLatin1String("501") || type == QLatin1String("502") || type == QLatin1String("504")) {
            if (vb::Trim(value) == QLatin1String("y"))
                value = QStringLiteral("כ");
            else if (vb::Trim(value) == QLatin1String("n"))
                value = QStringLiteral("ל");
        }
    });
}

} // namespace veltra
