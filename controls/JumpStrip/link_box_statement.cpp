/*
 * Builds the query that FillLinks sends, as one string and without touching a database. The text
 * has two SELECT halves joined by UNION, which must list the same columns in the same order, so
 * both are put together from shared pieces.
 */
#include "link_box_statement.h"

#include "recordset/sql_text.h"
#include "vb/vb_values.h"

namespace veltra::link_box {

QString linksStatement(const QString& conc, const QString& hevra, const QString& format, const QString& kodFormat) {
    // Trims first, then doubles quotes: " F'1 " becomes F''1. The enclosing quotes come from the
    // literals below.
    const auto q = [](const QString& v) { return sql_text::quoted(vb::Trim(v)); };
    const QString c = q(conc), h = q(hevra), f = q(format), k = q(kodFormat);
    // Both halves join the tables on five columns, so a link without a mapping row does not appear
    // in the result.
    const QString condition = QStringLiteral(" WHERE a.conc IN ('0','") + c + QStringLiteral("') ") +
                              QStringLiteral("AND a.hevra IN ('0','") + h + QStringLiteral("') ") +
                              QStringLiteral("AND a.format = '") + f + QStringLiteral("' ") +
                              QStringLiteral("AND a.conc = b.conc ") + QStringLiteral("AND a.hevra = b.hevra ") +
                              QStringLiteral("AND a.format = b.format ") +
                              QStringLiteral("AND a.link_seder = b.link_seder ") +
                              QStringLiteral("AND a.kod_format = b.kod_format ");
    const QString linkColumns = QStringLiteral(" SELECT a.conc, a.hevra, a.format, a.kod_format ") +
                                QStringLiteral(", a.link_seder, a.teur, a.prog_to_run ") +
                                QStringLiteral(", a.format_yaad, a.show_link, a.triger_by_sade ") +
                                QStringLiteral(", a.op_field_1, a.op_field_2, a.op_field_3 ") +
                                QStringLiteral(", a.op_field_4, a.op_field_5 ");
    const QString mappingColumns = QStringLiteral(", b.mechdal, b.op_field_1, b.op_field_2 ") +
                                   QStringLiteral(", b.op_field_3, b.op_field_4, b.op_field_5 ") +
                                   QStringLiteral("FROM ect58 a,ect59 b ");
    // If the given code defines link 1 and code "0" defines links 1 and 4, the first half gives
    // its link 1 and the second adds only 4. The ORDER BY sorts the whole union. A test compares
    // the text exactly, blanks included.
    return linkColumns + QStringLiteral(", b.sade_makor, b.sade_yaad ") + mappingColumns + condition +
           QStringLiteral("AND a.kod_format ='") + k + QStringLiteral("' ") + QStringLiteral(" UNION   ") +
           linkColumns + QStringLiteral(", b.sade_makor, b.sade_yaad  ") + mappingColumns + condition +
           QStringLiteral("AND a.kod_format = '0' ") +
           QStringLiteral("AND a.link_seder NOT IN (SELECT link_seder FROM ect58 ") +
           QStringLiteral("WHERE conc IN ('0','") + c + QStringLiteral("') AND hevra IN ('0','") + h +
           QStringLiteral("') ") + QStringLiteral("AND format = '") + f + QStringLiteral("' ") +
           QStringLiteral("AND kod_format = '") + k + QStringLiteral("') ") + QStringLiteral("ORDER BY prog_to_run");
}

} // namespace veltra::link_box
