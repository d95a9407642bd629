/*
 * Turns the catalogue files into records. readCatalogueText decodes a whole file and splits it
 * into views of the text, and the line readers then cut one line at fixed 1-based columns, except
 * the spreadsheet formula reader, which splits at "=". The cutting helpers answer a column past
 * the end of the line with an empty field, so a short line still gives a whole record. Table
 * numbers and field texts are cut separately, from the same raw line.
 */
#include "dictionary/dictionary_files.h"

#include "codepage/codepage.h"
#include "folders/folders.h"
#include "vb/vb_values.h"

#include <QFile>

namespace veltra::qry {
namespace {

// Only blanks at the end go; leading blanks and other white space stay, so "  ab " becomes "  ab".
QString qryRightTrimmed(QString text) {
    while (!text.isEmpty() && text.back() == QLatin1Char(' '))
        text.chop(1);
    return text;
}

} // namespace

std::optional<catalogue_text> readCatalogueText(const QString& path) {
    QFile file(folders::toNativePath(path));
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The record is built in its final place before any view is made, because the views point into
    // its own text.
    std::optional<catalogue_text> out(std::in_place);
    out->text = codepage::decode(file.readAll());
    const QStringView text(out->text);
    std::vector<QStringView>& lines = out->lines;
    qsizetype start = 0;
    // In "a\r\nb\rc" the first CR is at 1 and its LF is skipped, so the next line starts at 3; the
    // CR at 4 ends "b" and the rest starts at 5.
    for (qsizetype i = text.indexOf(QLatin1Char('\r')); i >= 0; i = text.indexOf(QLatin1Char('\r'), start)) {
        lines.push_back(text.sliced(start, i - start));
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // A file that ends with a line end gets no extra empty line, while blank lines inside the file
    // stay as empty views.
    if (start < text.size())
        lines.push_back(text.sliced(start));
    return out;
}

std::optional<QStringList> readCatalogueLines(const QString& path) {
    const std::optional<catalogue_text> read = readCatalogueText(path);
    if (!read)
        return std::nullopt;
    QStringList lines;
    lines.reserve(qsizetype(read->lines.size()));
    // The views die with the local text when this returns, so each line is copied.
    for (const QStringView line : read->lines)
        lines.append(line.toString());
    return lines;
}

// A length of -1 takes the rest of the line. From "abcdef", first 5 and length 4 give "ef".
QString catalogueField(const QString& line, int first, int length) {
    if (first - 1 >= line.size())
        return QString();
    return line.mid(first - 1, length);
}

// A field's columns as they stand, without a text of their own.
static QStringView qryColumns(QStringView line, int first, int length) {
    if (first - 1 >= line.size())
        return {};
    return line.mid(first - 1, length);
}

// A field's columns, trimmed, without a text of their own: a dictionary
// line makes one text per field it keeps, not one per step.
static QStringView qryTrimmedColumns(QStringView line, int first, int length) {
    return catalogueFieldOf(qryColumns(line, first, length));
}

QStringView catalogueFieldOf(QStringView column) {
    // Columns are padded with blanks: those go first, and the general trim
    // is left for a field with other white space at an end.
    while (!column.isEmpty() && column.back() == QLatin1Char(' '))
        column.chop(1);
    // With both ends free of white space there is nothing left to trim; a tab at either end, or a
    // leading blank, needs the general trim.
    if (column.isEmpty() || (!column.front().isSpace() && !column.back().isSpace()))
        return column;
    return column.trimmed();
}

// "-1" becomes "-1 " and an empty code three blanks, so code that compares with a bare "-1" must
// trim first.
QString catalogueTypeCode(QStringView trimmed) {
    const QStringView type = trimmed.left(3);
    return type.size() == 3 ? type.toString() : type.toString().leftJustified(3, QLatin1Char(' '));
}

// The six columns follow each other without a gap, from 1 to 103.
general_dic_columns readGeneralDicColumns(QStringView line) {
    return {qryColumns(line, 1, 20),  qryColumns(line, 21, 20), qryColumns(line, 41, 20),
            qryColumns(line, 61, 20), qryColumns(line, 81, 18), qryColumns(line, 99, 5)};
}

bool sameCatalogueField(QStringView column, QStringView other) {
    // Lines of one table or group write its columns alike: the trimming is
    // seldom needed.
    return column == other || catalogueFieldOf(column) == catalogueFieldOf(other);
}

duv_file_line readDuvFileLine(const QString& line) {
    duv_file_line out;
    out.table_name = qryTrimmedColumns(line, 1, 8).toString();
    out.table_title = qryTrimmedColumns(line, 9, 25).toString();
    out.field_name = qryTrimmedColumns(line, 35, 19).toString();
    out.field_title = qryTrimmedColumns(line, 54, 24).toString();
    // The trim comes before the reversal and the padding after it, so that the letters stand
    // first: "AB" becomes "BA " and a lone "A" becomes "A  ".
    out.alias = vb::StrReverse(qryTrimmedColumns(line, 78, 3)).leftJustified(3, QLatin1Char(' '));
    out.outer_flag = qryTrimmedColumns(line, 83, 1).toString();
    out.type_code = catalogueTypeCode(qryTrimmedColumns(line, 101, 7));
    return out;
}

duv_join_line readDuvJoinLine(const QString& line) {
    return {qryTrimmedColumns(line, 1, 4).toString(), qryTrimmedColumns(line, 5, -1).toString()};
}

excel_func_line readExcelFuncLine(const QString& line) {
    const QStringList parts = line.split(QLatin1Char('='));
    if (parts.size() < 2)
        throw vb::VbError(vb::SubscriptOutOfRange);
    return {parts[0], parts[1]};
}

// Columns 88 to 91 holding "1234" give "234". The join file's number is compared with this text,
// so leading zeros count there.
QString duvTableNumberText(const QString& line) { return vb::Right(catalogueField(line, 88, 4).trimmed(), 3); }

int16_t duvTableNumber(const QString& line) { return vb::CInt(duvTableNumberText(line)); }

// Columns holding "21" read backwards as 12, and "0321" as 1230, of which "12" is kept. Blank
// columns give 0.
int16_t duvParentNumber(const QString& line) {
    const double value = vb::Val(vb::StrReverse(catalogueField(line, 96, 4).trimmed()));
    return vb::CInt(vb::Left(QString::number(value, 'f', 0), 2));
}

// Columns 31, 55 to 57 and 63 to 67 belong to no field; the file number runs from 68 to the end of
// the line.
duv_names_line readDuvNamesLine(const QString& line) {
    duv_names_line out;
    out.group_code = catalogueField(line, 1, 3).trimmed();
    out.group_name = catalogueField(line, 4, 27).trimmed();
    out.generator_name = catalogueField(line, 32, 23).trimmed();
    out.shown_number = catalogueField(line, 58, 5).trimmed();
    out.file_number = catalogueField(line, 68).trimmed();
    return out;
}

bool isGeneratorFileNumber(const QString& number) {
    if (number.isEmpty())
        return false;
    for (const QChar c : number)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

func_line readFuncLine(const QString& line) {
    func_line out;
    // A leading blank is not skipped: " A" gives a kind of one blank, "A " gives "A", and two
    // blanks give an empty kind.
    out.kind = qryRightTrimmed(catalogueField(line, 1, 2)).left(1);
    out.parent = qryRightTrimmed(catalogueField(line, 3, 20));
    out.name = qryRightTrimmed(catalogueField(line, 23, 20));
    return out;
}

screen_line readScreenLine(const QString& line) {
    if (line.size() < 2)
        throw vb::VbError(vb::InvalidProcedureCall);
    // The first and last characters go whatever they are, so the columns below count from the
    // line's second character. A line of exactly two characters gives four empty fields.
    const QString inner = line.mid(1, line.size() - 2);
    screen_line out;
    out.kind = qryRightTrimmed(catalogueField(inner, 1, 1));
    out.parent = qryRightTrimmed(catalogueField(inner, 2, 20));
    out.field_name = qryRightTrimmed(catalogueField(inner, 22, 20));
    out.description = qryRightTrimmed(catalogueField(inner, 42, 50));
    return out;
}

} // namespace veltra::qry
