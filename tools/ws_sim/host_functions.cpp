/*
 * Adds functions to a SQLite connection that trim a text, convert a date, or return the text of a
 * select on a code table for the caller to run. The get_iturit functions meet in codeStatement;
 * get_iturit_sql_statement first reads from ect57 which form of statement to build. A null QString
 * stands for no statement on the way, and result turns it into SQL NULL. The built statements call
 * FixTeur, so the connection that runs them needs it registered too.
 */
#include "host_functions.h"

#include <QRegularExpression>
#include <QString>
#include <sqlite3.h>

namespace ws_sim {

namespace {

// SQL NULL becomes a null QString, while a number arrives as its text.
QString text(sqlite3_value* v) {
    const unsigned char* t = sqlite3_value_text(v);
    return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
}

// Doubling the quote keeps it inside the literal: O'Neil becomes 'O''Neil'.
QString quoted(const QString& value) {
    QString out = value;
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

// Table and key names stand bare in the statement, as quoting them like values would make them
// string literals. The dot lets a name carry its schema or table.
bool identifier(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]*$"));
    return plain.match(name).hasMatch();
}

void result(sqlite3_context* ctx, const QString& statement) {
    if (statement.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = statement.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which are freed with utf8 when this function
    // returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// The statement of a code table: its rows of the company and group.
QString codeStatement(const QString& key, const QString& table, const QString& condition, int sagur) {
    // An empty name fails the test as well, and the null string returned here reaches the SQL
    // caller as NULL.
    if (!identifier(key) || !identifier(table))
        return QString();
    QString s = QStringLiteral("select ") + key + QStringLiteral(", FixTeur(teur) as teur, eteur From ") + table +
                QStringLiteral(" Where ") + condition;
    // Zero keeps the rows with sagur 0; another value, such as the 100 that sugim passes, adds no
    // filter.
    if (sagur == 0)
        s += QStringLiteral(" AND sagur = 0");
    return s;
}

QString companyCondition(const QString& conc, const QString& hevra) {
    return QStringLiteral("conc = ") + quoted(conc) + QStringLiteral(" AND hevra = ") + quoted(hevra);
}

QString kodim(const QString& conc, const QString& hevra, const QString& table, int sagur) {
    return codeStatement(QStringLiteral("kod"), table.trimmed(), companyCondition(conc, hevra), sagur);
}

QString sugim(const QString& conc, const QString& hevra, const QString& kind) {
    return codeStatement(QStringLiteral("kod"), QStringLiteral("ect_sugim"),
                         companyCondition(conc, hevra) + QStringLiteral(" AND sug = ") + quoted(kind.trimmed()), 100);
}

QString other(const QString& conc, const QString& hevra, const QString& where, const QString& table,
              const QString& key, int sagur) {
    // The where text is the host's own definition, not a value.
    const QString condition = where.trimmed().isEmpty() ? companyCondition(conc, hevra) : where.trimmed();
    // The parentheses hold a condition with OR together: without them, "a = 1 OR b = 2" followed
    // by "AND sagur = 0" would filter the second half alone. A given where text replaces the
    // company condition, so conc and hevra then have no effect.
    return codeStatement(key.trimmed(), table.trimmed(), QLatin1Char('(') + condition + QLatin1Char(')'), sagur);
}

void fixTeur(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QString t = text(argv[0]);
    // Leading spaces stay, so "  ab  " becomes "  ab".
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    result(ctx, t);
}

// The database's date of a text in the format 'DD/MM/YYYY', as this
// database keeps dates: 'YYYY-MM-DD'; NULL for a text that is no such date.
void toDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    static const QRegularExpression dayFirst(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})$"));
    const QRegularExpressionMatch m = dayFirst.match(text(argv[0]).trimmed());
    if (text(argv[1]).trimmed().toUpper() != QLatin1String("DD/MM/YYYY") || !m.hasMatch()) {
        sqlite3_result_null(ctx);
        return;
    }
    // The captured parts are put in reverse order: 05/03/2024 becomes 2024-03-05, a form whose
    // text order is also its date order.
    result(ctx, m.captured(3) + QLatin1Char('-') + m.captured(2) + QLatin1Char('-') + m.captured(1));
}

void getIturitKodim(sqlite3_context* ctx, int, sqlite3_value** argv) {
    result(ctx, kodim(text(argv[0]), text(argv[1]), text(argv[2]), sqlite3_value_int(argv[3])));
}

void getIturitSugimKodim(sqlite3_context* ctx, int, sqlite3_value** argv) {
    result(ctx, sugim(text(argv[0]), text(argv[1]), text(argv[3])));
}

void getIturitOther(sqlite3_context* ctx, int, sqlite3_value** argv) {
    result(ctx, other(text(argv[0]), text(argv[1]), text(argv[3]), text(argv[4]), text(argv[5]),
                      sqlite3_value_int(argv[8])));
}

// The lookup of one field of a format, by its definition in ect57.
void getIturitSqlStatement(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const QString conc = text(argv[0]), hevra = text(argv[1]);
    const int sagur = sqlite3_value_int(argv[6]);
    sqlite3_stmt* stmt = nullptr;
    const char* sql = "SELECT a.sug_iturit, a.tavla_iturit, a.key_1, a.where_str FROM ect57 a "
                      "INNER JOIN ect23 b ON a.format = b.format AND a.makor_sade = b.makor_sade "
                      "AND a.seder = b.seder AND a.sade = b.sade WHERE a.format = ?1 AND b.tavla_sade = ?2";
    // The lookup runs on the connection that called the function, so it sees the same tables; if
    // it cannot be prepared, the calling statement fails with SQLite's message.
    if (sqlite3_prepare_v2(sqlite3_context_db_handle(ctx), sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(sqlite3_context_db_handle(ctx)), -1);
        return;
    }
    sqlite3_bind_value(stmt, 1, argv[2]);
    sqlite3_bind_value(stmt, 2, argv[3]);
    QString statement;
    // A single step is taken, so the first row decides. With no row, or a kind other than the
    // three below, statement stays null and the caller gets NULL.
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        // Copies the column into a QString, since SQLite's pointer does not outlive the finalize
        // below.
        auto column = [&](int i) {
            const unsigned char* t = sqlite3_column_text(stmt, i);
            return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)).trimmed() : QString();
        };
        // The kind decides how tavla_iturit is read: for KOD and OTHER it names the table, for SUG
        // it is the value compared with sug in ect_sugim.
        const QString kind = column(0).toUpper();
        if (kind == QLatin1String("KOD"))
            statement = kodim(conc, hevra, column(1), sagur);
        else if (kind == QLatin1String("SUG"))
            statement = sugim(conc, hevra, column(1));
        else if (kind == QLatin1String("OTHER"))
            statement = other(conc, hevra, column(3), column(1), column(2), sagur);
    }
    sqlite3_finalize(stmt);
    result(ctx, statement);
}

} // namespace

bool registerHostFunctions(sqlite3* db) {
    struct Fn {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    // SQLite refuses a call with another number of arguments, so the fixed indexes hold: argv[8]
    // in getIturitOther lies within its 10. A count changed here must still cover the indexes its
    // function reads.
    const Fn fns[] = {
        {"FixTeur", 1, fixTeur},
        {"TO_DATE", 2, toDate},
        {"get_iturit_kodim", 5, getIturitKodim},
        {"get_iturit_sugim_kodim", 4, getIturitSugimKodim},
        {"get_iturit_other", 10, getIturitOther},
        {"get_iturit_sql_statement", 8, getIturitSqlStatement},
    };
    // Stops at the first failure; functions added before it stay registered on the connection.
    for (const Fn& f : fns)
        if (sqlite3_create_function_v2(db, f.name, f.args, SQLITE_UTF8, nullptr, f.fn, nullptr, nullptr, nullptr) !=
            SQLITE_OK)
            return false;
    return true;
}

} // namespace ws_sim
