// The spreadsheet writers with outside texts: a comma-separated file read
// as the spreadsheet reads it, written back value by value, and made into a
// workbook.

#include "fuzz_support.h"

#include "codepage/codepage.h"
#include "office/comma_separated_writer.h"
#include "office/spreadsheet_sheet.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veltra;
    fuzz::application();
    const QString text = codepage::decode(fuzz::bytesOf(data, size));
    office::SpreadsheetSheet sheet;
    sheet.rows = office::commaSeparatedCells(text);
    if (sheet.rows.size() > 200)
        sheet.rows.resize(200);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        office::CommaSeparatedWriter out(buffer);
        for (const auto& row : sheet.rows) {
            for (const office::SheetCell& cell : row) {
                if (cell.kind == office::SheetCell::Kind::Text)
                    out.quoted(cell.text);
                else if (cell.kind == office::SheetCell::Kind::Number)
                    out.quoted(office::generalText(cell.number));
                out.plain(",", 1);
            }
            out.plain("\r\n", 2);
        }
        (void)out.finish();
    }
    QString error;
    (void)office::writeWorkbook(fuzz::scratch().filePath(QStringLiteral("out.xlsx")), {&sheet}, &error);
    return 0;
}
