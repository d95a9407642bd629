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
#include <vector>

namespace veltra {

void kelet::write_csv_file(QString& w_file_name, int16_t n_record) {
    reported("write_csv_file", [&] {
        // Each field's column and the rules its values go through, decided
        // once by its type rather than again for every value.
        struct CsvField {
            int col;
            bool hidden;
            bool hebrew_text; // turned into display order
            bool date;        // written day/month/year
            bool masked;      // a password: its mask, as the grid shows it
        };
        const int fields = flex->Cols() - 2;
        std::vector<CsvField> csv_fields;
        for (int16_t i = 1; i <= fields; ++i) {
            int16_t field = i;
            const int c = calc_col(field);
            const QString type = i - 1 <= arr_sade.upperBound() ? vb::Trim(arr_sade[i - 1].type) : QString();
            csv_fields.push_back({c, flex->ColHidden(c), isHebrewTextFieldType(type),
                                  type == QLatin1String("7") || type == QLatin1String("263"),
                                  isMaskedFieldType(type) || flex->ColMasked(c)});
        }
        QString text;
        for (int r = 0; r < n_record && r < flex->Rows(); ++r) {
            for (size_t k = 0; k < csv_fields.size(); ++k) {
                const CsvField& f = csv_fields[k];
                const bool last = k + 1 == csv_fields.size();
                if (f.hidden) {
                    if (last)
                        text += QLatin1String("\" \"\r\n");
                    continue;
                }
                const QString cell = flex->TextMatrix(r, f.col);
                if (r == 0) {
                    QString t = cell;
                    std::reverse(t.begin(), t.end());
                    office::appendQuotedCommaValue(text, t);
                } else if (f.masked) {
                    office::appendQuotedCommaValue(text, QString(cell.size(), QLatin1Char('*')));
                } else if (f.hebrew_text || f.date) {
                    QString t = cell;
                    if (f.hebrew_text)
                        t = FixTeur_kelet(t, true);
                    if (f.date)
                        t = t.mid(0, 2) + QLatin1Char('/') + t.mid(3, 2) + QLatin1Char('/') + t.mid(6);
                    if (f.hebrew_text)
                        t = FixTeur_kelet(t, false);
                    office::appendQuotedCommaValue(text, t);
                } else {
                    office::appendQuotedCommaValue(text, cell);
                }
                text += last ? QLatin1String("\r\n") : QLatin1String(",");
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
