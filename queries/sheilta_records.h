#pragma once
// The fixed-column records of stored queries exchanged with the host
// (operation "SHEILTA"). Each record is a value type of raw fields, each
// field at its width: reading takes the fields out as they stand (the
// caller trims as each field asks), writing pads or cuts each to its width.
// A record that carries a column or row number on the host's side has two
// widths: the host's, with the number, and the client's, without it.

#include <QString>
#include <vector>

namespace veltra {

// One field of a record layout: the member, its width, and whether only the
// host's form of the record carries it.
template <class Rec>
struct SheiltaField {
    QString Rec::*member;
    int width;
    bool hostOnly = false;
};

template <class Rec>
int sheiltaWidth(const std::vector<SheiltaField<Rec>>& layout, bool host) {
    int width = 0;
    for (const SheiltaField<Rec>& f : layout)
        if (host || !f.hostOnly)
            width += f.width;
    return width;
}

// The fields of data in layout order; a short data reads as blanks.
template <class Rec>
Rec sheiltaRead(const std::vector<SheiltaField<Rec>>& layout, const QString& data, bool host) {
    Rec rec;
    int at = 0;
    for (const SheiltaField<Rec>& f : layout) {
        if (!host && f.hostOnly)
            continue;
        rec.*(f.member) = data.mid(at, f.width).leftJustified(f.width, QLatin1Char(' '));
        at += f.width;
    }
    return rec;
}

template <class Rec>
QString sheiltaWrite(const std::vector<SheiltaField<Rec>>& layout, const Rec& rec, bool host) {
    QString data;
    for (const SheiltaField<Rec>& f : layout)
        if (host || !f.hostOnly)
            data += (rec.*(f.member)).leftJustified(f.width, QLatin1Char(' '), true);
    return data;
}

// The records' common members: read from the host's form or the client's,
// written in either, and the widths of both.
template <class Rec>
struct SheiltaRecord {
    static Rec fromHost(const QString& data) { return sheiltaRead(Rec::layout(), data, true); }
    static Rec fromClient(const QString& data) { return sheiltaRead(Rec::layout(), data, false); }
    QString toHost() const { return sheiltaWrite(Rec::layout(), static_cast<const Rec&>(*this), true); }
    QString toClient() const { return sheiltaWrite(Rec::layout(), static_cast<const Rec&>(*this), false); }
    static int hostWidth() { return sheiltaWidth(Rec::layout(), true); }
    static int clientWidth() { return sheiltaWidth(Rec::layout(), false); }
};

// One output column: the host's READ_SADE (469, column number at 133-136),
// the client's SADE (465).
struct sheilta_sade_rec : SheiltaRecord<sheilta_sade_rec> {
    QString teur, width, type, format, table, field, func, displayed, alias, col_num, operation, middle_sum,
        grouping, fore_color, cell_color, bold, underline, italic, calc_type, space_lines, show_zero, formula;
    static const std::vector<SheiltaField<sheilta_sade_rec>>& layout();
};

// One criteria column: READ_WHERE (441) and WHERE (437).
struct sheilta_where_rec : SheiltaRecord<sheilta_where_rec> {
    QString table, field, type, line1, line2, line3, line4, alias, col_num;
    static const std::vector<SheiltaField<sheilta_where_rec>>& layout();
};

// One sort column: READ_MIYUN (46) and MIYUN (42).
struct sheilta_miyun_rec : SheiltaRecord<sheilta_miyun_rec> {
    QString table, field, order, alias, col_num;
    static const std::vector<SheiltaField<sheilta_miyun_rec>>& layout();
};

// One run-time parameter: READ_PARM (747, row number at 742-745) and PARM
// (743, the two places at 742 and 743).
struct sheilta_parm_rec : SheiltaRecord<sheilta_parm_rec> {
    QString teur, type, format, length, row_flag, default_value, lookup, lookup_kind, lookup_table,
        lookup_field, lookup_condition, row_num, col_place, row_place;
    static const std::vector<SheiltaField<sheilta_parm_rec>>& layout();
};

// The output options a save's head and the host's general options share
// (94 columns).
struct sheilta_output_options {
    QString main_head, total_sum, fore_color, middle_sum, line_space, view_or_print, num_copys, num_pages,
        grid_lines, font_name, font_size, back_color;
};

// The first record of a save (291; client to host).
struct sheilta_head_rec : SheiltaRecord<sheilta_head_rec>, sheilta_output_options {
    QString owner, num_duv, sw_auto, kind, long_name, hidden, ranges, data_source;
    static const std::vector<SheiltaField<sheilta_head_rec>>& layout();
};

// The general output options of a query (216; host to client).
struct sheilta_klali_rec : SheiltaRecord<sheilta_klali_rec>, sheilta_output_options {
    QString kind, hidden, ranges, data_source;
    static const std::vector<SheiltaField<sheilta_klali_rec>>& layout();
};

// One query of the catalogue (122; host to client).
struct sheilta_list_rec : SheiltaRecord<sheilta_list_rec> {
    QString number, name, status, owner, num_duv, sw_auto, kind, long_name;
    static const std::vector<SheiltaField<sheilta_list_rec>>& layout();
};

// A deleted query (26; host to client).
struct sheilta_delete_rec : SheiltaRecord<sheilta_delete_rec> {
    QString number, owner;
    static const std::vector<SheiltaField<sheilta_delete_rec>>& layout();
};

} // namespace veltra
