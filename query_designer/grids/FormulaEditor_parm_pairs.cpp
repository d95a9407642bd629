// A dictionary field picked on the parameters tab becomes a from/to pair of
// parameters, its lookup taken from the default-parameter file; the command
// that writes that file.

#include "shell/FormulaEditor_trap.h"

#include "grids/code_words.h"
#include "grids/flex_sadot.h"
#include "grids/parms_columns.h"

#include "codepage/codepage.h"
#include "grid/flex_grid.h"
#include "vb/vb_values.h"

#include <QFile>
#include <QFileInfo>

namespace veltra::qry {
namespace {

// One record of duv_default_parm_iturit.z2u: five fields of fixed width,
// 170 characters, written between double quotes.
struct default_parm_rec {
    QString name;      // reading order; a field's title must begin with it
    QString table;
    QString field;
    QString kind;      // visual order
    QString condition;
};

constexpr qsizetype kDefaultParmRecordWidth = 170;

QString defaultParmRecordText(const default_parm_rec& rec) {
    return vb::Fixed(rec.name, 20) + vb::Fixed(rec.table, 20) + vb::Fixed(rec.field, 20) + vb::Fixed(rec.kind, 10) +
           vb::Fixed(rec.condition, 100);
}

// A line without its quotes cut into the record's fields; a line shorter
// than the two quotes cannot be cut.
default_parm_rec readDefaultParmLine(const QString& line) {
    if (line.size() < 2)
        throw vb::VbError(vb::InvalidProcedureCall);
    const QString inner = vb::Fixed(line.mid(1, line.size() - 2), kDefaultParmRecordWidth);
    return default_parm_rec{inner.mid(0, 20), inner.mid(20, 20), inner.mid(40, 20), inner.mid(60, 10),
                            inner.mid(70, 100).trimmed()};
}

// The records the command writes, in their order.
std::vector<default_parm_rec> defaultParmRecords() {
    const QString kind = parmKindRegular();
    const auto rec = [&](const char* name, const char* table, const char* field, const char* condition) {
        return default_parm_rec{QString::fromUtf8(name), QString::fromLatin1(table), QString::fromLatin1(field), kind,
                                QString::fromUtf8(condition)};
    };
    return {rec("חשבון", "eht01", "heshbon", ""),
            rec("פריט", "emt01", "parit", ""),
            rec("פעילות", "ett01", "peilut", ""),
            rec("סעיף תקציב", "ett12", "seif_taktziv", ""),
            rec("סעיף מאזן", "eht22", "seif_mazan", "sug_doch=\"מאזן\""),
            rec("סעיף מאזן בוחן", "eht22", "seif_mazan", "sug_doch=\"מאזןבוחן\""),
            rec("סעיף רווח", "eht22", "seif_mazan", "sug_doch=\"רווח והפסד\"")};
}

// The type word, format and from-default of a host type code.
struct ParmTypeGroup {
    QString word;
    QString format;      // written for number and date only
    QString fromDefault;
};

ParmTypeGroup parmTypeGroup(const QString& code) {
    const auto in = [&](std::initializer_list<const char*> codes) {
        for (const char* c : codes)
            if (code == QLatin1String(c))
                return true;
        return false;
    };
    if (in({"141", "384", "128", "14", "999"}))
        return {parmTypeHebrew(), QString(), QString()};
    if (in({"1", "261", "5"}))
        return {parmTypeNumber(), parmNumberFormat(), QStringLiteral("0")};
    if (in({"7", "263"}))
        return {parmTypeDate(), parmDateFormat(), QStringLiteral("01/01/2000")};
    if (in({"13", "256", "0", "12", "998"}))
        return {parmTypeEnglish(), QString(), QString()};
    return {};
}

// The first record whose trimmed name begins the title (reading order); the
// file is read up to it and closed on every path.
std::optional<default_parm_rec> findDefaultParm(const QString& path, const QString& title) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw vb::VbError(vb::PermissionDenied);
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    // The final line break ends the last line; it starts none.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& bytes : lines) {
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        const default_parm_rec rec = readDefaultParmLine(codepage::decode(bytes));
        if (title.startsWith(rec.name.trimmed()))
            return rec;
    }
    return std::nullopt;
}

} // namespace

void FormulaEditor::add_sade_to_flex_parms(const new_sade_rec& rec, int& from_row, int& to_row) {
    member("add_sade_to_flex_parms", [&] {
        grid::FlexGrid& g = *flex_parms;
        const auto freeRow = [&](int r) { return g.TextMatrix(r, kParmName).trimmed().isEmpty(); };
        // The pair takes two free rows one after the other: it never writes
        // over a parameter below the first free row.
        int c = -1;
        for (int r = 1; r + 1 < g.Rows() && c < 0; ++r)
            if (freeRow(r) && freeRow(r + 1))
                c = r;
        if (c < 0)
            return;
        const int from = c, to = c + 1;
        from_row = from;
        to_row = to;
        // The dictionary tree holds its titles in reading order (turned at
        // loading), so the title is taken as it stands. The pair's names
        // become placeholders of the statement: the quote marks of a Hebrew
        // abbreviation (מס', מע"מ) would end the placeholder's quotes there,
        // so the names leave them out; the tree keeps the title whole.
        const QString title = rec.teur;
        QString name = title;
        name.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
        g.setTextMatrix(to, kParmName, QString::fromUtf8("עד ") + name);
        g.setTextMatrix(from, kParmName, QString::fromUtf8("מ") + name);

        const ParmTypeGroup group = parmTypeGroup(rec.type_code);
        if (!group.format.isEmpty()) {
            g.setTextMatrix(to, kParmFormat, group.format);
            g.setTextMatrix(from, kParmFormat, group.format);
        }
        g.setTextMatrix(to, kParmType, group.word);
        g.setTextMatrix(from, kParmType, group.word);
        set_color_cell_format_parm(group.word, QString::number(to));
        set_color_cell_format_parm(group.word, QString::number(from));
        set_len_cell_format_parm(to, kParmLength);
        set_len_cell_format_parm(from, kParmLength);
        g.setTextMatrix(to, kParmRowFlag, yesLetter());
        g.setTextMatrix(from, kParmRowFlag, noLetter());
        g.setTextMatrix(to, kParmDefault, QStringLiteral("COPY_LAST"));
        g.setTextMatrix(from, kParmDefault, group.fromDefault);

        if (QFileInfo(state_.default_parm_iturit_path).isFile()) {
            if (const std::optional<default_parm_rec> found = findDefaultParm(state_.default_parm_iturit_path, title)) {
                for (const int r : {to, from}) {
                    g.setTextMatrix(r, kParmLookup, yesLetter());
                    g.setTextMatrix(r, kParmLookupKind, found->kind.trimmed());
                    g.setTextMatrix(r, kParmLookupTable, found->table.trimmed());
                    g.setTextMatrix(r, kParmLookupField, found->field.trimmed());
                    g.setTextMatrix(r, kParmCondition, found->condition.trimmed());
                }
            }
        }

        g.Select(to, g.Col());
        flex_parms_AfterRowColChange(to, kParmName, to, kParmName);
        flex_parms_AfterRowColChange(to, kParmName, from, kParmName);
        check_duplicate_parms();
    });
}

void FormulaEditor::cmd_write_default_parm_Click() {
    member("cmd_write_default_parm_Click", [&] {
        QFile file(state_.default_parm_iturit_path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw vb::VbError(vb::PathNotFound);
        // The quotes of a condition go out as they stand, not doubled.
        for (const default_parm_rec& rec : defaultParmRecords()) {
            const QByteArray line = '"' + codepage::encode(defaultParmRecordText(rec)) + "\"\r\n";
            if (file.write(line) != line.size())
                throw vb::VbError(vb::PermissionDenied);
        }
    });
}

} // namespace veltra::qry
