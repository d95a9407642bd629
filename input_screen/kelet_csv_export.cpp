// The grid's rows to a plainer comma-separated file: the captions reversed,
// the texts in display order, dates written day/month/year, and the last
// value of a line ending it.

#include "kelet.h"

#include "field_types.h"
#include "kelet_fault.h"
#include "mdl_Maintenance_text_order.h"
#include "mdl_Maintenance_values.h"

#include "codepage/codepage.h"
#include "folders/folders.h"
#include "grid/flex_grid.h"
#include "office/spreadsheet_sheet.h"
#include "vb/vb_values.h"

#include <QFile>
#include <algorithm>

namespace veltra {

void kelet::write_csv_file(QString& w_file_name, int16_t n_record) {
    reported("write_csv_file", [&] {
        QString text;
        const int fields = flex->Cols() - 2;
        for (int r = 0; r < n_record && r < flex->Rows(); ++r) {
            for (int16_t i = 1; i <= fields; ++i) {
                int16_t field = i;
                const int c = calc_col(field);
                const bool last = i == fields;
                if (flex->ColHidden(c)) {
                    if (last)
                        text += QStringLiteral("\" \"\r\n");
                    continue;
                }
                QString t = flex->TextMatrix(r, c);
                const QString type = i - 1 <= arr_sade.upperBound() ? vb::Trim(arr_sade[i - 1].type) : QString();
                if (r == 0) {
                    std::reverse(t.begin(), t.end());
                } else {
                    if (isHebrewTextFieldType(type))
                        t = FixTeur_kelet(t, true);
                    if (type == QLatin1String("7") || type == QLatin1String("263"))
                        t = t.mid(0, 2) + QLatin1Char('/') + t.mid(3, 2) + QLatin1Char('/') + t.mid(6);
                    t = get_reverse_str(t, type);
                }
                text += office::quotedCommaValue(t) + (last ? QStringLiteral("\r\n") : QStringLiteral(","));
            }
        }
        QFile file(folders::toNativePath(w_file_name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw vb::VbError(75, QStringLiteral("Path/File access error"));
        if (file.write(codepage::encode(text)) < 0 || !file.flush())
            throw vb::VbError(57, QStringLiteral("Device I/O error"));
    });
}

} // namespace veltra
