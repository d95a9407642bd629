/*
 * Adds a pivot table to a workbook already on disk by writing the table's XML parts into its zip
 * package. addPivotTable first reduces the source rows to one CacheColumn for each column: its
 * distinct values, and for each record an index into them. The cache definition, the cache records
 * and the table layout are all built from those same columns, which is what makes their indexes
 * agree. PivotPackage holds the open archive and keeps the changes pending until close(), the last
 * step, so a failure on the way leaves the workbook as it was.
 */
#include "office/pivot_package.h"

#include "folders/folders.h"

#include <QFile>
#include <QHash>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include <zip.h>

namespace veltra::office {

// Rows and columns count from 1, and both corners are included: (1, 1, 10, 28) gives "A1:AB10".
QString rangeText(int first_row, int first_col, int last_row, int last_col) {
    auto column = [](int c) {
        QString letters;
        // Column letters have no zero digit, hence the c - 1 in both places. For 28, 27 % 26 = 1
        // gives B and 27 / 26 = 1 leaves A, so "AB"; for 26, 25 gives Z and 25 / 26 = 0 ends the
        // loop.
        for (; c > 0; c = (c - 1) / 26)
            letters.prepend(QChar(u'A' + (c - 1) % 26));
        return letters;
    };
    return column(first_col) + QString::number(first_row) + QLatin1Char(':') + column(last_col) +
           QString::number(last_row);
}

namespace {

const char kPivotMainNs[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char kPivotRelNs[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// The namespace of the Relationships element itself. The Type of each relationship starts with
// kPivotRelNs instead, and the two cannot be exchanged.
const char kPivotPackageRelNs[] = "http://schemas.openxmlformats.org/package/2006/relationships";
const char kPivotXmlHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// Text for an XML attribute: the five special characters escaped and the
// characters XML cannot hold dropped.
void appendPivotXmlText(QString& out, const QString& text) {
    for (QChar ch : text) {
        switch (ch.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        // An XML reader turns a bare tab or line break in an attribute into a space, so these
        // three are written as character references, which survive the reading.
        case '\t': out += QLatin1String("&#9;"); break;
        case '\n': out += QLatin1String("&#10;"); break;
        case '\r': out += QLatin1String("&#13;"); break;
        default:
            // The text is walked in UTF-16 units, so a character outside the basic plane passes as
            // its two halves, one after the other.
            if (ch.unicode() >= 0x20 && ch.unicode() != 0xFFFE && ch.unicode() != 0xFFFF)
                out += ch;
        }
    }
}

// A number as the cache holds it: seventeen significant digits, as
// QString::number(n, 'g', 17) writes it ("0" for either zero). The standard
// library writes the same digits, correctly rounded, much faster, but breaks
// an exact tie at the eighteenth digit the other way; only a number whose
// exact decimal form has eighteen significant digits can have that tie (its
// last digit a 5), so a number that may have that many is written by Qt.
QByteArray pivotNumberText(double number) {
    // Besides giving "0" for minus zero, this keeps zero from the loop below, which would not end
    // without a set bit to find.
    if (number == 0)
        return QByteArrayLiteral("0");
    int binary_exponent = 0;
    // The fraction lies from 0.5 up to 1, so scaled by 2^53 it is a whole number that holds the
    // whole mantissa. For 0.5 that is 2^52 with exponent -53; the loop then shifts it down to odd
    // 1, exponent -1.
    const double fraction = std::frexp(std::abs(number), &binary_exponent);
    // |number| = odd * 2^exponent
    uint64_t odd = uint64_t(std::ldexp(fraction, 53));
    int exponent = binary_exponent - 53;
    while ((odd & 1) == 0) {
        odd >>= 1;
        ++exponent;
    }
    // A whole number needs no check. A tie at the eighteenth digit would take an odd part of at
    // least eighteen digits, and this one is below 2^53, sixteen digits at most.
    if (exponent < 0) {
        // The exact form's digits are those of odd * 5^-exponent: about
        // log10(odd) - exponent * log10(5) of them.
        const double digits = std::log10(double(odd)) - double(exponent) * 0.69897000433601886;
        // A number of eighteen digits has a logarithm from 17 up to 18; the window is a little
        // wider so that rounding in the logarithms cannot miss one. 0.5 gives 0.7 and 0.1 about
        // 54, so both take the fast way.
        if (digits >= 16.9 && digits < 18.1)
            return QString::number(number, 'g', 17).toLatin1();
    }
    // Seventeen digits with a sign, a point and an exponent such as e-308 take 24 characters, so
    // the buffer cannot run out and the result's error code is not looked at.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, number, std::chars_format::general, 17);
    return QByteArray(text, written.ptr - text);
}

// The distinct values of one source column, in order of first appearance,
// and each record's index into them.
struct CacheColumn {
    QString name;
    std::vector<SheetCell> items;
    // One entry for each row below the caption row: entry r belongs to source row r + 1. The
    // values are positions in items, and the records part is written from them.
    std::vector<int> record_items;
    bool has_blank = false, has_number = false, has_text = false;
    // These have a meaning only when has_number is set; until then the zeros are placeholders.
    double min = 0, max = 0;
};

// Row 0 of the data holds the captions and the rows from 1 on are the records. The table's
// source_rows and source_cols decide the size, not the data: rows and cells missing from the data
// are filled in, and surplus ones are ignored.
std::vector<CacheColumn> cacheColumnsOf(const PivotTableDefinition& table, const SpreadsheetSheet& data) {
    std::vector<CacheColumn> columns(size_t(table.source_cols));
    QHash<QString, int> seenNames;
    for (int c = 0; c < table.source_cols; ++c) {
        CacheColumn& col = columns[size_t(c)];
        // Rows may be of unequal length or absent, so the caption cell is looked up with both
        // bounds checked. With no caption, the fourth column becomes "Column4".
        const SheetCell* head = !data.rows.empty() && size_t(c) < data.rows[0].size() ? &data.rows[0][size_t(c)] : nullptr;
        QString name = head ? (head->kind == SheetCell::Kind::Number ? generalText(head->number) : head->text) : QString();
        if (name.isEmpty())
            name = QStringLiteral("Column%1").arg(c + 1);
        // The spreadsheet program names a repeated caption with a number after it.
        const int seen = seenNames.value(name);
        // The count is kept under the caption as it was read, before a number is added: three
        // columns "Sum" become "Sum", "Sum2" and "Sum3".
        seenNames[name] = seen + 1;
        if (seen > 0)
            name += QString::number(seen + 1);
        col.name = name;
        // Each value's item found by the value itself: a number by its bits
        // (either zero is the one item 0, as the cache writes both "0"), a
        // text by the text; no key text is made for a record.
        std::unordered_map<uint64_t, int> numbers;
        QHash<QString, int> texts;
        int blank = -1;
        // Without the lower bound, a source of no rows would give -1, which turns into a huge
        // unsigned size and makes reserve throw.
        col.record_items.reserve(size_t(std::max(0, table.source_rows - 1)));
        const SheetCell none;
        for (int r = 1; r < table.source_rows; ++r) {
            const SheetCell& cell = size_t(r) < data.rows.size() && size_t(c) < data.rows[size_t(r)].size()
                                        ? data.rows[size_t(r)][size_t(c)]
                                        : none;
            // The index a new value would get. Each case below leaves item at next for a value not
            // met before, or sets it to the earlier index. For A, B, A the third record has next 2
            // but finds 0, so items stay A, B and the indexes are 0, 1, 0.
            const int next = int(col.items.size());
            int item = next;
            switch (cell.kind) {
            case SheetCell::Kind::Blank:
                if (blank < 0)
                    blank = next;
                item = blank;
                col.has_blank = true;
                break;
            case SheetCell::Kind::Number: {
                const double key = cell.number == 0 ? 0.0 : cell.number;
                uint64_t bits = 0;
                std::memcpy(&bits, &key, sizeof bits);
                // try_emplace leaves an entry that is already there alone, so the result is the
                // earlier index for a repeated number and next for a new one, with a single
                // lookup.
                item = numbers.try_emplace(bits, next).first->second;
                // The first number sets both limits whatever they hold, so has_number must be set
                // after the two comparisons. Set before them, a column of 5 and 7 would keep the
                // initial 0 as its minimum.
                if (!col.has_number || cell.number < col.min)
                    col.min = cell.number;
                if (!col.has_number || cell.number > col.max)
                    col.max = cell.number;
                col.has_number = true;
                break;
            }
            case SheetCell::Kind::Text: {
                const auto found = texts.constFind(cell.text);
                if (found == texts.constEnd())
                    texts.insert(cell.text, next);
                else
                    item = found.value();
                col.has_text = true;
                break;
            }
            }
            if (item == next) {
                // The style is not part of the lookup, so equal values with different styles share
                // one item; the item is a copy with its style reset.
                SheetCell first = cell;
                first.style = -1;
                col.items.push_back(std::move(first));
            }
            col.record_items.push_back(item);
        }
    }
    return columns;
}

// Writes one shared item. The place of the item in the list is its index for the records and for
// the table's field items, so items must be written in order with none left out, a blank one
// included.
void appendPivotItem(QString& out, const SheetCell& cell) {
    switch (cell.kind) {
    case SheetCell::Kind::Blank: out += QLatin1String("<m/>"); break;
    case SheetCell::Kind::Number:
        out += QLatin1String("<n v=\"") + QLatin1String(pivotNumberText(cell.number)) + QLatin1String("\"/>");
        break;
    case SheetCell::Kind::Text:
        out += QLatin1String("<s v=\"");
        appendPivotXmlText(out, cell.text);
        out += QLatin1String("\"/>");
        break;
    }
}

// Describes where the data comes from and lists the distinct values of each column. refreshOnLoad
// makes the spreadsheet program rebuild the cache from the source sheet when it opens the
// workbook. The rId1 here is resolved through this part's own relationships part, where
// relationshipsXml uses the same id for the records.
QByteArray cacheDefinitionXml(const PivotTableDefinition& table, const std::vector<CacheColumn>& columns) {
    QString x = QString::fromLatin1(kPivotXmlHead);
    x += QStringLiteral("<pivotCacheDefinition xmlns=\"%1\" xmlns:r=\"%2\" r:id=\"rId1\" refreshOnLoad=\"1\" "
                        "recordCount=\"%3\" createdVersion=\"3\" refreshedVersion=\"3\" minRefreshableVersion=\"3\">")
             .arg(QLatin1String(kPivotMainNs), QLatin1String(kPivotRelNs))
             .arg(std::max(0, table.source_rows - 1));
    x += QLatin1String("<cacheSource type=\"worksheet\"><worksheetSource ref=\"");
    // The range counts the caption row, while recordCount above does not: 100 source rows are 99
    // records.
    x += rangeText(1, 1, table.source_rows, table.source_cols);
    x += QLatin1String("\" sheet=\"");
    // Appended rather than passed through arg(), so a sheet name that holds "%1" is not taken for
    // a placeholder. The column names below are added in the same way.
    appendPivotXmlText(x, table.source_sheet);
    x += QStringLiteral("\"/></cacheSource><cacheFields count=\"%1\">").arg(columns.size());
    for (const CacheColumn& col : columns) {
        x += QLatin1String("<cacheField name=\"");
        appendPivotXmlText(x, col.name);
        x += QLatin1String("\" numFmtId=\"0\"><sharedItems");
        // Readers take a column to hold text unless told otherwise, so a column without any has to
        // say so. The values 3, blank and 7 give containsString 0, containsBlank 1, a range from 3
        // to 7 and a count of 3.
        if (!col.has_text) {
            x += QLatin1String(" containsSemiMixedTypes=\"0\" containsString=\"0\"");
            if (col.has_blank)
                x += QLatin1String(" containsBlank=\"1\"");
        } else {
            if (col.has_blank)
                x += QLatin1String(" containsBlank=\"1\"");
            if (col.has_number)
                x += QLatin1String(" containsMixedTypes=\"1\"");
        }
        if (col.has_number) {
            x += QLatin1String(" containsNumber=\"1\" minValue=\"") + QLatin1String(pivotNumberText(col.min)) +
                 QLatin1String("\" maxValue=\"") + QLatin1String(pivotNumberText(col.max)) + QLatin1Char('"');
        }
        x += QStringLiteral(" count=\"%1\">").arg(col.items.size());
        for (const SheetCell& item : col.items)
            appendPivotItem(x, item);
        x += QLatin1String("</sharedItems></cacheField>");
    }
    x += QLatin1String("</cacheFields></pivotCacheDefinition>");
    return x.toUtf8();
}

// Relies on cacheColumnsOf having put exactly one index for each record into every column; the
// columns are read here without a bounds check.
QByteArray cacheRecordsXml(const PivotTableDefinition& table, const std::vector<CacheColumn>& columns) {
    const int records = std::max(0, table.source_rows - 1);
    QByteArray x = kPivotXmlHead;
    x += QStringLiteral("<pivotCacheRecords xmlns=\"%1\" xmlns:r=\"%2\" count=\"%3\">")
             .arg(QLatin1String(kPivotMainNs), QLatin1String(kPivotRelNs))
             .arg(records)
             .toUtf8();
    // A record a line of item numbers, written straight as bytes: the
    // records are most of the cache.
    qsizetype used = x.size();
    // Room for the longest possible result, so the loop can write without checks: 7 bytes for the
    // row's tags, and for each column 6 + 11 + 3 = 20, as an int takes at most 11 characters. The
    // indexes 0 and 12 make a row of 3 + 10 + 11 + 4 = 28 bytes out of 47.
    x.resize(used + qsizetype(records) * (7 + qsizetype(columns.size()) * 20) + 64);
    for (int r = 0; r < records; ++r) {
        char* out = x.data() + used;
        std::memcpy(out, "<r>", 3);
        out += 3;
        for (const CacheColumn& col : columns) {
            std::memcpy(out, "<x v=\"", 6);
            out = std::to_chars(out + 6, out + 17, col.record_items[size_t(r)]).ptr;
            std::memcpy(out, "\"/>", 3);
            out += 3;
        }
        std::memcpy(out, "</r>", 4);
        // The position is kept as an offset from the start of the array, and the next row begins
        // right behind this one.
        used = out + 4 - x.constData();
    }
    // Cuts off the part of the reserve that was not used; its bytes were never set.
    x.truncate(used);
    x += "</pivotCacheRecords>";
    return x;
}

// Lists field indexes under the given element name. With nothing to list the element is left out
// altogether rather than written with a count of 0. The index -2 is the format's mark for the data
// fields themselves taken as a field, and it is part of the count: column field 3 with
// values_column gives a count of 2.
QString pivotFieldList(const char* element, const std::vector<int>& fields, bool values_column) {
    const size_t count = fields.size() + (values_column ? 1 : 0);
    if (count == 0)
        return {};
    QString x = QStringLiteral("<%1 count=\"%2\">").arg(QLatin1String(element)).arg(count);
    for (int f : fields)
        x += QStringLiteral("<field x=\"%1\"/>").arg(f);
    if (values_column)
        x += QLatin1String("<field x=\"-2\"/>");
    return x + QStringLiteral("</%1>").arg(QLatin1String(element));
}

// Field numbers in the table are positions in columns, counted from 0, and the row, column and
// data fields are used as indexes without a check, so they must lie within the source columns.
QByteArray pivotTableXml(const PivotTableDefinition& table, const std::vector<CacheColumn>& columns) {
    // The table's extent as it stands before the spreadsheet program
    // refreshes it on opening: a caption row, one row for each item of the
    // first row field and the grand total; a column for the row items and
    // one for each item of the first column field (or each data field).
    const int firstRowItems =
        table.row_fields.empty() ? 1 : int(columns[size_t(table.row_fields.front())].items.size());
    // With a column field, the one added is the grand total's column. Without one, a table of no
    // data fields still gets one column.
    const int firstColItems = table.column_fields.empty()
                                  ? std::max<int>(1, int(table.data_fields.size()))
                                  : int(columns[size_t(table.column_fields.front())].items.size()) + 1;
    // A column field takes a second caption row. With 5 row items and 3 column items the height is
    // 1 + 1 + 5 + 1 = 8 and the width 1 + 4 = 5, so a table that starts at row 3, column 1 covers
    // A3:E10.
    const int height = 1 + (table.column_fields.empty() ? 0 : 1) + firstRowItems + 1;
    const int width = 1 + firstColItems;
    // Several data fields need a place to stand side by side, so they are added to the column
    // fields as an extra field; a single one needs none.
    const bool valuesColumn = table.data_fields.size() > 1;

    QString x = QString::fromLatin1(kPivotXmlHead);
    x += QStringLiteral("<pivotTableDefinition xmlns=\"%1\" name=\"").arg(QLatin1String(kPivotMainNs));
    appendPivotXmlText(x, table.name);
    x += QLatin1String("\" cacheId=\"1\" applyNumberFormats=\"0\" applyBorderFormats=\"0\" applyFontFormats=\"0\" "
                       "applyPatternFormats=\"0\" applyAlignmentFormats=\"0\" applyWidthHeightFormats=\"1\" "
                       "dataCaption=\"Values\" updatedVersion=\"3\" minRefreshableVersion=\"3\" createdVersion=\"3\" "
                       "useAutoFormatting=\"1\" itemPrintTitles=\"1\" indent=\"0\" outline=\"1\" outlineData=\"1\">");
    // firstDataRow counts from the top of this range, not of the sheet, so it grows by one with
    // the second caption row.
    x += QStringLiteral("<location ref=\"%1\" firstHeaderRow=\"1\" firstDataRow=\"%2\" firstDataCol=\"1\"")
             .arg(rangeText(table.first_row, table.first_col, table.first_row + height - 1,
                            table.first_col + width - 1))
             .arg(table.column_fields.empty() ? 1 : 2);
    if (!table.page_fields.empty())
        x += QStringLiteral(" rowPageCount=\"%1\" colPageCount=\"1\"").arg(table.page_fields.size());
    x += QLatin1String("/>");
    x += QStringLiteral("<pivotFields count=\"%1\">").arg(columns.size());
    // Every cache column gets an entry, used or not, because the other lists refer to fields by
    // position. A column past the end of table.fields is written as a default field.
    for (size_t f = 0; f < columns.size(); ++f) {
        const PivotTableField& field = f < table.fields.size() ? table.fields[f] : PivotTableField{};
        x += QLatin1String("<pivotField");
        const char* axis = field.axis == PivotTableField::Axis::Row      ? "axisRow"
                           : field.axis == PivotTableField::Axis::Column ? "axisCol"
                           : field.axis == PivotTableField::Axis::Page   ? "axisPage"
                                                                         : nullptr;
        if (axis)
            x += QStringLiteral(" axis=\"%1\"").arg(QLatin1String(axis));
        if (field.axis == PivotTableField::Axis::Data)
            x += QLatin1String(" dataField=\"1\"");
        x += QLatin1String(" showAll=\"0\"");
        if (axis && !field.subtotals)
            x += QLatin1String(" defaultSubtotal=\"0\"");
        // Only a field on an axis lists its items; a data field or an unused one is closed here.
        if (!axis) {
            x += QLatin1String("/>");
            continue;
        }
        const size_t items = columns[f].items.size();
        const bool total = field.subtotals;
        // The subtotal is an item of its own and must be in the count: three values with subtotals
        // give a count of 4, items 0 to 2 and then the default one.
        x += QStringLiteral("><items count=\"%1\">").arg(items + (total ? 1 : 0));
        for (size_t i = 0; i < items; ++i)
            x += QStringLiteral("<item x=\"%1\"/>").arg(i);
        if (total)
            x += QLatin1String("<item t=\"default\"/>");
        x += QLatin1String("</items></pivotField>");
    }
    x += QLatin1String("</pivotFields>");
    // The schema fixes the order of these elements: row, column, page and data fields, then the
    // style. Moving one makes the part invalid.
    x += pivotFieldList("rowFields", table.row_fields, false);
    x += pivotFieldList("colFields", table.column_fields, valuesColumn);
    if (!table.page_fields.empty()) {
        x += QStringLiteral("<pageFields count=\"%1\">").arg(table.page_fields.size());
        for (int f : table.page_fields)
            x += QStringLiteral("<pageField fld=\"%1\" hier=\"-1\"/>").arg(f);
        x += QLatin1String("</pageFields>");
    }
    if (!table.data_fields.empty()) {
        x += QStringLiteral("<dataFields count=\"%1\">").arg(table.data_fields.size());
        for (int f : table.data_fields) {
            // Any function other than Average and Count is written as a sum, both in the caption
            // and in the subtotal attribute.
            const PivotTableField::Function fn = table.fields[size_t(f)].function;
            const char* word = fn == PivotTableField::Function::Average ? "Average"
                               : fn == PivotTableField::Function::Count ? "Count"
                                                                        : "Sum";
            const char* subtotal = fn == PivotTableField::Function::Average ? "average"
                                   : fn == PivotTableField::Function::Count ? "count"
                                                                            : "sum";
            x += QStringLiteral("<dataField name=\"%1 of ").arg(QLatin1String(word));
            // The caption is put together in three steps so that a column name with a "%" in it
            // stays out of arg(). The column "Amount" becomes "Sum of Amount".
            appendPivotXmlText(x, columns[size_t(f)].name);
            x += QStringLiteral("\" fld=\"%1\" subtotal=\"%2\" baseField=\"0\" baseItem=\"0\"/>")
                     .arg(f)
                     .arg(QLatin1String(subtotal));
        }
        x += QLatin1String("</dataFields>");
    }
    x += QLatin1String("<pivotTableStyleInfo name=\"PivotStyleLight16\" showRowHeaders=\"1\" showColHeaders=\"1\" "
                       "showRowStripes=\"0\" showColStripes=\"0\" showLastColumn=\"1\"/></pivotTableDefinition>");
    return x.toUtf8();
}

// A relationships part with a single entry, whose id is rId1. The type is the last word of the
// relationship's address, and the target is relative to the folder of the part that owns the
// relationships, not to this one's _rels folder.
QByteArray relationshipsXml(const QString& type, const QString& target) {
    return (QString::fromLatin1(kPivotXmlHead) +
            QStringLiteral("<Relationships xmlns=\"%1\"><Relationship Id=\"rId1\" Type=\"%2/%3\" Target=\"%4\"/>"
                           "</Relationships>")
                .arg(QLatin1String(kPivotPackageRelNs), QLatin1String(kPivotRelNs), type, target))
        .toUtf8();
}

// The package open for change; parts read and written whole.
class PivotPackage {
public:
    // Opens an existing archive; a missing file is an error and none is created. A failure is kept
    // in error_ rather than thrown, so isOpen() must be asked before any other call. There is no
    // archive to ask for the reason then, so the text is made from the code.
    explicit PivotPackage(const QString& path) {
        int code = 0;
        zip_ = zip_open(QFile::encodeName(folders::toNativePath(path)).constData(), 0, &code);
        if (!zip_) {
            zip_error_t e;
            zip_error_init_with_code(&e, code);
            error_ = QString::fromUtf8(zip_error_strerror(&e));
            zip_error_fini(&e);
        }
    }
    // Drops whatever close() has not written, which leaves the file on disk unchanged.
    ~PivotPackage() {
        if (zip_)
            zip_discard(zip_);
    }
    bool isOpen() const { return zip_ != nullptr; }
    QString error() const { return error_; }

    // The output holds the whole part only when this returns true. A missing part is an ordinary
    // failure, which addPivotTable uses to ask whether a part exists.
    bool read(const char* name, QByteArray& out) {
        zip_stat_t st;
        if (zip_stat(zip_, name, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return fail(QStringLiteral("the workbook has no part %1").arg(QLatin1String(name)));
        zip_file_t* f = zip_fopen(zip_, name, 0);
        if (!f)
            return fail(QString::fromUtf8(zip_strerror(zip_)));
        out.resize(qsizetype(st.size));
        const zip_int64_t got = zip_fread(f, out.data(), st.size);
        // Closed before the result is judged, so the handle is released on a short read as well.
        zip_fclose(f);
        if (got < 0 || zip_uint64_t(got) != st.size)
            return fail(QStringLiteral("the part %1 cannot be read").arg(QLatin1String(name)));
        return true;
    }
    bool write(const char* name, const QByteArray& bytes) {
        // The archive reads the bytes only when it is closed, after the caller's array may be gone
        // (insertBefore passes a local one), so it gets a copy. The copy must come from malloc
        // because the library releases it with free. At least one byte is asked for, as malloc(0)
        // may return null, which would look like a lack of memory.
        void* copy = std::malloc(size_t(std::max<qsizetype>(1, bytes.size())));
        if (!copy)
            return fail(QStringLiteral("out of memory"));
        std::memcpy(copy, bytes.constData(), size_t(bytes.size()));
        zip_source_t* source = zip_source_buffer(zip_, copy, zip_uint64_t(bytes.size()), 1);
        // Until a source exists the copy still belongs to this method; afterwards it goes with the
        // source.
        if (!source) {
            std::free(copy);
            return fail(QString::fromUtf8(zip_strerror(zip_)));
        }
        // A part of the same name is replaced. On success the archive owns the source; on failure
        // it is still ours, and freeing it frees the copy too.
        const zip_int64_t index = zip_file_add(zip_, name, source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return fail(QString::fromUtf8(zip_strerror(zip_)));
        }
        // Compressed as the workbook library compresses the parts it
        // writes (zlib's usual level): the library's own best level takes
        // five times as long for a cache of many records, to make it no
        // smaller.
        if (zip_set_file_compression(zip_, zip_uint64_t(index), ZIP_CM_DEFLATE, 6) != 0)
            return fail(QString::fromUtf8(zip_strerror(zip_)));
        return true;
    }
    // Puts the text before the closing tag of the part.
    bool insertBefore(const char* name, const char* closing, const QByteArray& text) {
        QByteArray part;
        if (!read(name, part))
            return false;
        // The last match is the root's own closing tag, so the text becomes the last child of the
        // root. It goes in as it stands and must already be well-formed XML.
        const qsizetype at = part.lastIndexOf(closing);
        if (at < 0)
            return fail(QStringLiteral("the part %1 has no %2").arg(QLatin1String(name), QLatin1String(closing)));
        part.insert(at, text);
        return write(name, part);
    }
    // Writes all pending changes to the file. A successful zip_close has freed the archive, so the
    // pointer is cleared to keep the destructor from using it; after a failure the archive is
    // still there for the destructor to discard.
    bool close() {
        if (zip_close(zip_) != 0)
            return fail(QString::fromUtf8(zip_strerror(zip_)));
        zip_ = nullptr;
        return true;
    }

private:
    // Returns false so that a failing step can record its reason and leave in one statement.
    bool fail(const QString& why) {
        error_ = why;
        return false;
    }
    zip_t* zip_ = nullptr;
    QString error_;
};

} // namespace

// The workbook must already be saved and must contain both the source sheet and the table's sheet.
// True once the file is rewritten; otherwise false, with the reason in error when the caller gave
// one.
bool addPivotTable(const QString& path, const PivotTableDefinition& table, const SpreadsheetSheet& data,
                   QString* error) {
    PivotPackage package(path);
    auto failed = [&] {
        if (error)
            *error = package.error();
        return false;
    };
    if (!package.isOpen())
        return failed();
    const std::vector<CacheColumn> columns = cacheColumnsOf(table, data);
    // table_sheet is the number in the sheet's part name: 2 stands for sheet2.xml.
    const QByteArray sheetRels =
        QStringLiteral("xl/worksheets/_rels/sheet%1.xml.rels").arg(table.table_sheet).toUtf8();
    QByteArray existing;
    // Success is the bad case here: the sheet already has relationships, and writing this part
    // would replace them. When the part is missing, read leaves its message in the package, but
    // failed() runs only after a later step has put its own reason there.
    if (package.read(sheetRels.constData(), existing)) {
        if (error)
            *error = QStringLiteral("the table's sheet has parts of its own");
        return false;
    }
    // The steps stop at the first failure, and close() must stay last, as it alone changes the
    // file. The parts form a chain: sheet to pivot table, table to cache definition, definition to
    // records. The workbook points to the definition too, through rIdPivotCache1, and the cacheId
    // of 1 there must equal the one in the table part. A part also needs its entry in
    // [Content_Types].xml, or the spreadsheet program cannot tell what it is.
    const bool ok =
        package.write("xl/pivotCache/pivotCacheDefinition1.xml", cacheDefinitionXml(table, columns)) &&
        package.write("xl/pivotCache/pivotCacheRecords1.xml", cacheRecordsXml(table, columns)) &&
        package.write("xl/pivotCache/_rels/pivotCacheDefinition1.xml.rels",
                      relationshipsXml(QStringLiteral("pivotCacheRecords"), QStringLiteral("pivotCacheRecords1.xml"))) &&
        package.write("xl/pivotTables/pivotTable1.xml", pivotTableXml(table, columns)) &&
        package.write("xl/pivotTables/_rels/pivotTable1.xml.rels",
                      relationshipsXml(QStringLiteral("pivotCacheDefinition"),
                                       QStringLiteral("../pivotCache/pivotCacheDefinition1.xml"))) &&
        package.write(sheetRels.constData(), relationshipsXml(QStringLiteral("pivotTable"),
                                                              QStringLiteral("../pivotTables/pivotTable1.xml"))) &&
        package.insertBefore(
            "[Content_Types].xml", "</Types>",
            "<Override PartName=\"/xl/pivotCache/pivotCacheDefinition1.xml\" ContentType=\"application/"
            "vnd.openxmlformats-officedocument.spreadsheetml.pivotCacheDefinition+xml\"/>"
            "<Override PartName=\"/xl/pivotCache/pivotCacheRecords1.xml\" ContentType=\"application/"
            "vnd.openxmlformats-officedocument.spreadsheetml.pivotCacheRecords+xml\"/>"
            "<Override PartName=\"/xl/pivotTables/pivotTable1.xml\" ContentType=\"application/"
            "vnd.openxmlformats-officedocument.spreadsheetml.pivotTable+xml\"/>") &&
        package.insertBefore("xl/_rels/workbook.xml.rels", "</Relationships>",
                             "<Relationship Id=\"rIdPivotCache1\" Type=\"http://schemas.openxmlformats.org/"
                             "officeDocument/2006/relationships/pivotCacheDefinition\" "
                             "Target=\"pivotCache/pivotCacheDefinition1.xml\"/>") &&
        package.insertBefore("xl/workbook.xml", "</workbook>",
                             "<pivotCaches><pivotCache cacheId=\"1\" r:id=\"rIdPivotCache1\"/></pivotCaches>") &&
        package.close();
    return ok ? true : failed();
}

} // namespace veltra::office
