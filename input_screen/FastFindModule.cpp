#include "FastFindModule.h"

#include "frm_tikshoret.h"
#include "kelet.h"
#include "kelet_letters.h"
#include "loaded_forms.h"
#include "mdl_Maintenance.h"
#include "mdl_arr_window.h"
#include "mdl_system.h"
#include "recordset/sql_text.h"
#include "session_state.h"
#include "vb/vb_values.h"

#include <QRegularExpression>

namespace veltra {

namespace {

// Whether a place in template text is inside a quoted literal: an odd
// number of quotes (or the back-quotes that stand for them) before it.
bool insideLiteral(QStringView text, qsizetype at) {
    qsizetype quotes = 0;
    for (QChar c : text.left(at))
        if (c == QLatin1Char('\'') || c == QLatin1Char('`'))
            ++quotes;
    return quotes % 2 == 1;
}

// A value that lands outside a quoted literal is taken only as a plain
// number: any other text there would be read as SQL.
bool plainNumber(const QString& value) {
    static const QRegularExpression number(QStringLiteral("^\\s*-?\\d+(\\.\\d+)?\\s*$"));
    return number.match(value).hasMatch();
}

QString noValue(const QString& content, QString& result);

// The body of a <DF> or <GS> block: its back-quotes made quotes, then each
// {field} replaced by the field's value (doubled or as it is).
QString filledBody(kelet& form, const QString& content, bool doubled, bool quotedBlock = false,
                   QString* result = nullptr) {
    static const QRegularExpression placeholder(QStringLiteral("\\{\\w*\\}"),
                                                QRegularExpression::CaseInsensitiveOption);
    QString body = content;
    body.replace(QLatin1Char('`'), QLatin1Char('\''));
    // The placeholders are those of the body before any value went in, so
    // that a value holding braces is never read as one.
    QStringList seen;
    for (auto it = placeholder.globalMatch(body); it.hasNext();) {
        const QString found = it.next().captured(0);
        if (!seen.contains(found))
            seen << found;
    }
    for (const QString& found : seen) {
        QString name = found.mid(1, found.size() - 2);
        const QString reference = name;
        const QString value = GetFieldDataFromScreen(form, name);
        QString filled = doubled ? sql_text::quoted(value) : value;
        if (doubled && result && quotedBlock == insideLiteral(body, body.indexOf(found, 0, Qt::CaseInsensitive)) &&
            !plainNumber(value))
            filled = noValue(reference, *result);
        body.replace(found, filled, Qt::CaseInsensitive);
    }
    return body;
}

// A field named in <S> or <G> has no value: the user is told, and the
// statement gets a condition the database refuses, naming the field.
QString noValue(const QString& content, QString& result) {
    const QString text = QStringLiteral("The Field ") + content + QStringLiteral(" Has No Value On Screen");
    tipul_hodaa(kelet_letters::kNo, text, kelet_letters::kNo);
    result += QStringLiteral(" And ") + content + QStringLiteral("_No_Val_ON_Scr = 'xx' ");
    return text;
}

} // namespace

QString CheckSqlAndReplace(kelet& form, const QString& sql) {
    static const QRegularExpression block(QStringLiteral("<([A-Z][A-Z0-9]*)\\b[^>]*>(.*?)</\\1>"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression anyTag(QStringLiteral("<[^>]+>"));
    int step = 1;
    try {
        QString result = sql;
        QList<QRegularExpressionMatch> blocks;
        for (auto it = block.globalMatch(sql); it.hasNext();)
            blocks << it.next();
        step = 2;
        for (const QRegularExpressionMatch& m : blocks) {
            const QString text = m.captured(0);
            QString content = m.captured(2);
            content.remove(anyTag);
            auto has = [&](const char* tag) { return text.contains(QLatin1String(tag), Qt::CaseInsensitive); };
            // Whether the block stands inside a quoted literal of the template.
            const bool quoted = insideLiteral(sql, m.capturedStart(0));
            QString value;
            if (has("<S>")) {
                step = 3;
                bool found = false;
                for (QString name : content.split(QLatin1Char(','))) {
                    const QString v = IsUserDetailsField(name) ? GetUserDetails(vb::Trim(name).toUpper())
                                                               : GetFieldDataFromScreen(form, name);
                    if (!vb::Trim(v).isEmpty()) {
                        value = sql_text::quoted(v);
                        found = quoted || plainNumber(v);
                        break;
                    }
                }
                if (!found)
                    value = noValue(content, result);
            } else if (has("<U>")) {
                step = 4;
                const QString v = GetUserDetails(content.toUpper());
                value = quoted || plainNumber(v) ? sql_text::quoted(v) : noValue(content, result);
            } else if (has("<G>")) {
                step = 5;
                const QStringList items = content.split(QLatin1Char(';'));
                const QString reference = QString(items[0]).remove(QLatin1Char('\''));
                QString name = reference;
                const QString v = GetFieldDataFromScreen(form, name);
                // Quotes written around the name in the template stay around
                // the value.
                const bool quotedValue = quoted != insideLiteral(items[0], items[0].indexOf(reference));
                if (!vb::Trim(v).isEmpty() && !quotedValue && !plainNumber(v))
                    value = noValue(content, result);
                else if (!vb::Trim(v).isEmpty())
                    value = QString(items[0]).replace(reference, sql_text::quoted(v), Qt::CaseInsensitive);
                else if (items.size() >= 2)
                    value = items[1];
                else
                    value = noValue(content, result);
            } else if (has("<DF>")) {
                step = 6;
                value = filledBody(form, content, true, quoted, &result);
            } else if (has("<GS>")) {
                step = 7;
                value = form.GetSqlWhereStringFromWs(filledBody(form, content, false));
            } else {
                continue;
            }
            result.replace(text, value, Qt::CaseInsensitive);
        }
        return result;
    } catch (const vb::VbError& e) {
        tipul_vb_err(e.number(), e.description() + QStringLiteral(" At Line: ") + QString::number(step),
                     QStringLiteral("CheckSqlAndReplace"), false);
        return sql;
    }
}

QString GetFieldDataFromScreen(kelet& form, QString& name) {
    try {
        if (name.contains(QLatin1String("AV."), Qt::CaseInsensitive)) {
            name.remove(QLatin1String("AV."));
            return getGetailsFromAvForm(form, name);
        }
        return form.GetFieldData(name);
    } catch (const vb::VbError& e) {
        write_err_doc_line(e.number(), e.description() + QLatin1Char(' ') + e.source() +
                                           QStringLiteral(" at function GetFieldDataFromScreen"));
        return QString();
    }
}

QString getGetailsFromAvForm(kelet&, const QString& name) {
    try {
        // The window the window table marks active, at its place among the
        // loaded forms.
        QObject* form = loadedForms().at(get_sys_num_arr_window());
        if (!form)
            throw vb::VbError(vb::ObjectNotSet);
        auto* screen = qobject_cast<kelet*>(form);
        if (!screen)
            throw vb::VbError(vb::ObjectDoesNotSupport);
        return screen->GetFieldData(name);
    } catch (const vb::VbError& e) {
        write_err_doc_line(e.number(), e.description() + QLatin1Char(' ') + e.source() +
                                           QStringLiteral(" at function getGetailsFromAvForm"));
        return QString();
    }
}

bool IsUserDetailsField(const QString& name) {
    const QString n = vb::Trim(name).toUpper();
    return n == QLatin1String("HEVRA") || n == QLatin1String("CONC") || n == QLatin1String("SHANA") ||
           n == QLatin1String("USER") || n == QLatin1String("PROGNAME");
}

QString GetUserDetails(const QString& name) {
    try {
        const SessionState& session = sessionState();
        if (name == QLatin1String("USER"))
            return session.login_user;
        if (name == QLatin1String("PROGNAME"))
            return session.run_program_parm;
        if (name == QLatin1String("SHANA") || name == QLatin1String("CONC") || name == QLatin1String("HEVRA")) {
            const frm_tikshoret* link = frm_tikshoret::loaded();
            if (!link)
                throw vb::VbError(vb::ObjectNotSet);
            return name == QLatin1String("SHANA") ? link->shana : name == QLatin1String("CONC") ? link->conc : link->hevra;
        }
        return QStringLiteral("Not Found User Details for-") + name;
    } catch (const vb::VbError&) {
        return QStringLiteral("Error getting user details for ") + name;
    }
}

} // namespace veltra
