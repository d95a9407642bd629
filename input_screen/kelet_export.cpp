// The grid's rows to a comma-separated file the spreadsheet program opens:
// the captions and every data row, the visible field columns only, each
// value as the spreadsheet should read it.

#include "kelet.h"
#include "kelet_exported_field.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "foundation_state.h"
#include "field_types.h"
#include "kelet_fault.h"
#include "mdl_Maintenance_text_order.h"
#include "mdl_Maintenance_values.h"
#include "spreadsheet_value_rule.h"
#include "mdl_system.h"
#include "mdl_system_services.h"
#include "sliced_wait.h"

#include "folders/folders.h"
#include "grid/flex_grid.h"
#include "office/comma_separated_writer.h"
#include "vb/vb_values.h"

#include <QFile>
#include <algorithm>
#include <span>
#include <vector>

namespace veltra {

namespace {
// A row of the file costs its cells, each a small part of what a host
// record costs (its quotes, its rule, a few bytes): a slice takes as many
// rows as hold about this many cells, so that the event loop's passes
// between slices stay a small part of the export.
constexpr int kCellsPerSlice = 50000;
} // namespace

void noteExportStopped(const QString& file_name) {
    write_to_err_doc(0, QStringLiteral("the export to %1 stopped before its end: its screen went or the program "
                                       "ends, and it left no file")
                            .arg(file_name));
}

// What each visible field's values go through is decided once, by its type,
// and not again for every value.
std::vector<ExportedField> kelet::exported_fields(bool IsPivotTable) {
    const bool rtl = foundationState().sw_rtl;
    std::vector<ExportedField> exported;
    for (int16_t i = 1; i <= flex->Cols() - 2; ++i) {
        int16_t field = i;
        const int c = calc_col(field);
        if (flex->ColHidden(c))
            continue;
        const QString type = i - 1 <= arr_sade.upperBound() ? vb::Trim(arr_sade[i - 1].type) : QString();
        const QString format = i - 1 <= arr_sade.upperBound() ? arr_sade[i - 1].format : QString();
        exported.push_back({c, rtl && isHebrewTextFieldType(type), isMaskedFieldType(type) || flex->ColMasked(c),
                            spreadsheet_value_rule(type, IsPivotTable, format)});
    }
    return exported;
}

bool kelet::write_excel_file_table_reg(QString& file_name, bool IsPivotTable) {
    bool written = false;
    reported("write_excel_file_table_reg", [&] {
        set_excel_file_follow_name(file_name);
        const std::vector<ExportedField> exported = exported_fields(IsPivotTable);
        QFile file(folders::toNativePath(file_name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
            // Another program holds the file (or it may not be written):
            // the user closes it or saves under another name.
            FoundationState& f = foundationState();
            f.g_hodaa_text = GetMessage(QStringLiteral("1"),
                                        QStringLiteral("קובץ בשם $1 פתוח באקסל. $2 יש לסגור את הקובץ. $3 אם ברצונך "
                                                       "לשמור את המידע שבו, יש לשמור את הקובץ בשם אחר."),
                                        file_name, QStringLiteral("\n"), QStringLiteral("\n"));
            MsgBox(f.g_hodaa_text, f.sw_rtl ? 1572880 : 16);
            return;
        }
        // Each value goes straight from the grid's cell into the file's
        // bytes: no copy of the cell, no text of the value or of the file.
        // The rows go a slice at a time through the event loop.
        office::CommaSeparatedWriter out(file);
        const QString empty;
        const int rows = std::min(count_records() + 1, flex->Rows());
        int r = 0;
        SlicedWait wait(this);
        const int rowsPerSlice = std::max(1, kCellsPerSlice / std::max(1, int(exported.size())));
        const bool whole = wait.run([&] { return r < rows; }, [&] {
            const std::span<const QString> texts = flex->rowTexts(r);
            // The next row's texts are asked of memory while this row is
            // written: each is a block of its own, and waiting for them one
            // by one is most of an export's time.
            if (r + 1 < rows) {
                const std::span<const QString> next = flex->rowTexts(r + 1);
                for (const ExportedField& f : exported)
                    if (size_t(f.col) < next.size())
                        __builtin_prefetch(next[size_t(f.col)].constData());
            }
            for (const ExportedField& f : exported) {
                const QString& cell = size_t(f.col) < texts.size() ? texts[size_t(f.col)] : empty;
                if (f.masked && r > 0) {
                    out.quoted(QString(cell.size(), QLatin1Char('*')));
                } else if (f.display_order) {
                    write_spreadsheet_value(out, displayOrderExportText(cell), f.rule);
                } else {
                    write_spreadsheet_value(out, cell, f.rule);
                }
                out.plain(",");
            }
            out.plain("\"\"\r\n");
            ++r;
        }, rowsPerSlice);
        if (!whole) {
            // No file of some of the rows is left behind.
            file.close();
            QFile::remove(file.fileName());
            noteExportStopped(file_name);
            return;
        }
        if (!out.finish())
            throw vb::VbError(57, QStringLiteral("Device I/O error"));
        written = true;
    });
    return written;
}

} // namespace veltra
