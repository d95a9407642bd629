// The office layer's spreadsheet files at byte level: the comma-separated
// file written value by value in the Hebrew code page, its values read back
// as the spreadsheet reads them, and the numbers of a pivot table's cache.

#include "office/comma_separated_writer.h"
#include "office/pivot_package.h"
#include "office/spreadsheet_sheet.h"

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>

#include <gtest/gtest.h>

namespace veltra {
namespace {

QByteArray written(const std::function<void(office::CommaSeparatedWriter&)>& write) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    office::CommaSeparatedWriter out(buffer);
    write(out);
    EXPECT_TRUE(out.finish());
    return buffer.data();
}

TEST(SpreadsheetFiles, ValuesAreQuotedAndEncodedInTheHebrewCodePage) {
    const QByteArray bytes = written([](office::CommaSeparatedWriter& out) {
        out.quoted(u"plain");
        out.plain(",");
        out.quoted(u"say \"so\"");
        out.plain(",");
        out.quoted(u"שלום");
        out.plain(",");
        out.quoted(u"");
        out.plain(",");
        // The euro sign and a point have bytes of their own; é has none.
        out.quoted(u"€\u05B0é");
        out.plain(",");
        out.quotedFormulaText(u"0\"1");
        out.plain(",");
        out.quotedNumber(36526);
        out.plain(",");
        out.quotedNumber(-5);
        out.plain(",");
        out.quotedNumber(0);
        out.plain("\"\"\r\n");
    });
    EXPECT_EQ(bytes, QByteArray("\"plain\",\"say \"\"so\"\"\",\"\xF9\xEC\xE5\xED\",\"\",\"\x80\xC0?\","
                                "\"=\"\"0\"\"1\"\"\",\"36526\",\"-5\",\"0\"\"\"\r\n"));
}

TEST(SpreadsheetFiles, ACharacterThatIsNoPlainLetterIsWrittenRightWhereverItStands) {
    // Long values go eight characters at a time: the odd character at each
    // place of a 20-character value, before, inside and after those steps.
    const struct {
        char16_t ch;
        const char* bytes;
    } odd[] = {{u'"', "\"\""}, {u'א', "\xE0"}, {u'ת', "\xFA"}, {u'\u05BC', "\xCC"}, {u'é', "?"}, {u'\x7F', "\x7F"}};
    for (const auto& o : odd)
        for (int at = 0; at < 20; ++at) {
            QString value(20, QLatin1Char('a'));
            value[at] = QChar(o.ch);
            QByteArray expected = "\"" + QByteArray(at, 'a') + o.bytes + QByteArray(19 - at, 'a') + "\"";
            EXPECT_EQ(written([&](office::CommaSeparatedWriter& out) { out.quoted(value); }), expected)
                << int(o.ch) << " at " << at;
        }
}

TEST(SpreadsheetFiles, AFileLargerThanTheWritersBlockComesOutWhole) {
    const QString value = QStringLiteral("0123456789 ש 0123456");
    const QByteArray encoded = "0123456789 \xF9 0123456";
    const QString huge(100000, QLatin1Char('x'));
    const QByteArray bytes = written([&](office::CommaSeparatedWriter& out) {
        for (int i = 0; i < 20000; ++i) {
            out.quoted(value);
            out.plain(",");
        }
        out.quoted(huge);
    });
    EXPECT_EQ(bytes, ("\"" + encoded + "\",").repeated(20000) + "\"" + QByteArray(100000, 'x') + "\"");
}

TEST(SpreadsheetFiles, AFailedWriteIsToldAtTheEnd) {
    // A device that takes nothing.
    class Full : public QIODevice {
    protected:
        qint64 readData(char*, qint64) override { return -1; }
        qint64 writeData(const char*, qint64) override { return -1; }
    } full;
    full.open(QIODevice::WriteOnly);
    office::CommaSeparatedWriter out(full);
    out.quoted(u"lost");
    EXPECT_FALSE(out.finish());
}

TEST(SpreadsheetFiles, AValueIsReadAsTheSpreadsheetReadsIt) {
    using Kind = office::SheetCell::Kind;
    const struct {
        const char16_t* text;
        Kind kind;
        double number;
    } cases[] = {
        {u"1251.25", Kind::Number, 1251.25},  {u"-12.50", Kind::Number, -12.5},
        {u"+5", Kind::Number, 5},             {u"007", Kind::Number, 7},
        {u"0.1", Kind::Number, 0.1},          {u"1.", Kind::Number, 1},
        {u".5", Kind::Number, 0.5},           {u"1e5", Kind::Number, 100000},
        {u"123456789012345678901234567890", Kind::Number, 1.2345678901234568e+29},
        {u"9007199254740993", Kind::Number, 9007199254740992},
        {u"0.30000000000000004", Kind::Number, 0.30000000000000004},
        {u"5 ", Kind::Text, 0},               {u"1,000", Kind::Text, 0},
        {u"1.2.3", Kind::Text, 0},            {u"-", Kind::Text, 0},
        {u"+", Kind::Text, 0},                {u"inf", Kind::Text, 0},
        {u"0x10", Kind::Text, 0},             {u"12abc", Kind::Text, 0},
        {u"", Kind::Blank, 0},
    };
    for (const auto& c : cases) {
        const office::SheetCell cell = office::spreadsheetCellOf(QStringView(c.text));
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(cell.kind, c.kind) << text.toStdString();
        // A text cell holds no number, a number cell no text.
        EXPECT_EQ(cell.number, c.number) << text.toStdString();
        EXPECT_EQ(cell.text, c.kind == Kind::Text ? text : QString()) << text.toStdString();
    }
    const office::SheetCell negativeZero = office::spreadsheetCellOf(u"-0");
    EXPECT_EQ(negativeZero.kind, Kind::Number);
    EXPECT_TRUE(std::signbit(negativeZero.number));
    const office::SheetCell kept = office::spreadsheetCellOf(u"=\"0123\"");
    EXPECT_EQ(kept.kind, Kind::Text);
    EXPECT_EQ(kept.text, QStringLiteral("0123"));
}

// The part of the workbook's package, by python's zipfile.
QByteArray packagePart(const QString& path, const QString& part) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))"),
             path, part});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

TEST(SpreadsheetFiles, ThePivotCacheWritesEachNumberWithSeventeenDigits) {
    QTemporaryDir dir;
    office::SpreadsheetSheet data;
    data.name = QStringLiteral("DATA");
    data.rows.push_back({office::SheetCell::ofText(QStringLiteral("n"))});
    // Either zero is the one item "0"; 3 / 2^24 is 1.78813934326171875e-07
    // exactly, a tie at the eighteenth digit, which is rounded up.
    for (double n : {0.0, -0.0, 1251.25, 0.1, 3.0 / 16777216.0, 1e-5, 123456789012345678.0, 1251.25, -7.5})
        data.rows.push_back({office::SheetCell::ofNumber(n)});
    office::SpreadsheetSheet table_sheet;
    office::PivotTableDefinition table;
    table.name = QStringLiteral("PivotTable_1");
    table.source_sheet = data.name;
    table.source_rows = int(data.rows.size());
    table.source_cols = 1;
    table.fields.resize(1);
    table.fields[0].axis = office::PivotTableField::Axis::Row;
    table.row_fields = {0};
    const QString path = dir.filePath(QStringLiteral("p.xlsx"));
    QString error;
    ASSERT_TRUE(office::writeWorkbook(path, {&data, &table_sheet}, &error)) << error.toStdString();
    ASSERT_TRUE(office::addPivotTable(path, table, data, &error)) << error.toStdString();

    const QByteArray cache = packagePart(path, QStringLiteral("xl/pivotCache/pivotCacheDefinition1.xml"));
    EXPECT_TRUE(cache.contains("<sharedItems containsSemiMixedTypes=\"0\" containsString=\"0\" containsNumber=\"1\" "
                               "minValue=\"-7.5\" maxValue=\"1.2345678901234568e+17\" count=\"7\">"
                               "<n v=\"0\"/><n v=\"1251.25\"/><n v=\"0.10000000000000001\"/>"
                               "<n v=\"1.7881393432617188e-07\"/><n v=\"1.0000000000000001e-05\"/>"
                               "<n v=\"1.2345678901234568e+17\"/><n v=\"-7.5\"/></sharedItems>"))
        << cache.toStdString();
    const QByteArray records = packagePart(path, QStringLiteral("xl/pivotCache/pivotCacheRecords1.xml"));
    EXPECT_TRUE(records.contains("count=\"9\"><r><x v=\"0\"/></r><r><x v=\"0\"/></r><r><x v=\"1\"/></r>"
                                 "<r><x v=\"2\"/></r><r><x v=\"3\"/></r><r><x v=\"4\"/></r><r><x v=\"5\"/></r>"
                                 "<r><x v=\"1\"/></r><r><x v=\"6\"/></r></pivotCacheRecords>"))
        << records.toStdString();
}

} // namespace
} // namespace veltra
