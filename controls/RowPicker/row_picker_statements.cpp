/*
 * Builds SQL text only; nothing here opens a connection or runs a statement. Values placed between
 * single quotes pass through q or tq first, while the check codes go in as bare numbers. Both
 * lookup-definition builders give the same nine leading columns in the same order, then a tenth
 * that is either ituritSql or cEct571. A reader can therefore treat a format's fields and a
 * query's parameters alike, as long as the two column lists are changed together.
 */
#include "row_picker_statements.h"

#include "recordset/sql_text.h"
#include "vb/vb_values.h"

namespace veltra::row_picker {

namespace {
// Keeps blanks at either end, so ' 1 ' is compared with its blanks; tq trims before doubling
// quotes.
QString q(const QString& value) { return sql_text::quoted(value); }
QString tq(const QString& value) { return sql_text::quoted(vb::Trim(value)); }
} // namespace

QString codeTableStatement(const QString& Conc, const QString& Hevra, const QString& Tavla, const QString& Key) {
    return QStringLiteral("select ") + Key + QStringLiteral(", FixTeur(teur) as teur, eteur ") + QStringLiteral(" From ") +
           Tavla + QStringLiteral(" Where conc = '") + q(Conc) + QStringLiteral("'") + QStringLiteral(" AND hevra = '") +
           q(Hevra) + QStringLiteral("'");
}

// conc and hevra enter the text only when withIturitSql is set; otherwise the format alone picks
// the rows.
QString fieldsIturitStatement(const QString& conc, const QString& hevra, const QString& format, bool withIturitSql,
                              int sagurCode, int harshaotCode) {
    QString s = QStringLiteral("SELECT a.tavla_iturit,a.sug_iturit,a.where_str,a.key_1") +
                QStringLiteral(",a.key_2,a.key_3,a.seder,b.tavla_sade,fixteur(b.sade) sade");
    if (withIturitSql)
        s += QStringLiteral(",get_iturit_sql_statement('") + tq(conc) + QStringLiteral("','") + tq(hevra) +
             QStringLiteral("',a.format,b.tavla_sade,NULL,NULL,") + QString::number(sagurCode) + QStringLiteral(",") +
             QString::number(harshaotCode) + QStringLiteral(") ituritSql");
    else
        s += QStringLiteral(
            ",(SELECT Count(*) FROM ect571 WHERE ect571.format= a.format AND ect571.seder = a.seder) cEct571");
    s += QStringLiteral(" FROM ect57 a inner join ect23 b ON a.format = b.format") +
         QStringLiteral(" AND a.makor_sade = b.makor_sade") + QStringLiteral(" AND a.seder = b.seder") +
         QStringLiteral(" AND a.sade = b.sade") + QStringLiteral(" WHERE a.format = '") + tq(format) +
         QStringLiteral("'") + QStringLiteral(" AND a.tavla_iturit IS NOT null") +
         QStringLiteral(" AND a.makor_sade = '0'") + QStringLiteral(" AND a.sug_iturit IN ('KOD','SUG','OTHER')");
    return s;
}

QString shFieldsIturitStatement(const QString& conc, const QString& hevra, const QString& user, const QString& knisa,
                                const QString& misSheilta, bool withIturitSql, int sagurCode, int harshaotCode) {
    const QString c = tq(conc), h = tq(hevra);
    const QString sagur = QString::number(sagurCode), harshaot = QString::number(harshaotCode);
    // The aliases and NULL columns stand in for key_1 to key_3, seder and tavla_sade of the format
    // statement; a mis_ratz of 2 gives the tavla_sade 'parm_2'.
    QString s = QStringLiteral("SELECT tavla_iturit,sug_iturit,where_str,key_iturit key_1,NULL key_2,NULL key_3") +
                QStringLiteral(",mis_ratz seder,'parm_'||mis_ratz tavla_sade,fixteur(teur_sade) sade");
    // REPLACE turns each double quote stored in where_str into a single one, since '''' is SQL for
    // one quote character. A sug_iturit outside the three kinds gives a blank.
    if (withIturitSql)
        s += QStringLiteral(",CASE") +
             QStringLiteral(" WHEN Trim(Upper(sug_iturit))= 'OTHER' THEN get_iturit_other('") + c +
             QStringLiteral("','") + h + QStringLiteral("',' ',REPLACE(where_str,'\"',''''),tavla_iturit,key_iturit,' ',' ',") +
             sagur + QStringLiteral(",") + harshaot + QStringLiteral(")") +
             QStringLiteral(" WHEN Trim(Upper(sug_iturit))= 'SUG' THEN get_iturit_sugim_kodim('") + c +
             QStringLiteral("','") + h + QStringLiteral("','SUG',tavla_iturit)") +
             QStringLiteral(" WHEN Trim(Upper(sug_iturit))= 'KOD' THEN get_iturit_kodim('") + c +
             QStringLiteral("','") + h + QStringLiteral("',tavla_iturit,") + sagur + QStringLiteral(",") + harshaot +
             QStringLiteral(")") + QStringLiteral(" Else ' '") + QStringLiteral(" END ituritSql");
    else
        s += QStringLiteral(",0 cEct571");
    // Rows stored under company or group '0', or under a blank user name, are taken along with the
    // caller's own.
    s += QStringLiteral(" From ect87") + QStringLiteral(" WHERE conc IN ('0','") + c + QStringLiteral("')") +
         QStringLiteral(" AND hevra IN ('0','") + h + QStringLiteral("')") + QStringLiteral(" AND user_name IN ('") +
         tq(user) + QStringLiteral("',' ')") + QStringLiteral(" AND knisa='") + tq(knisa) + QStringLiteral("'") +
         QStringLiteral(" AND mis_sheilta='") + tq(misSheilta) + QStringLiteral("'");
    return s;
}

} // namespace veltra::row_picker
