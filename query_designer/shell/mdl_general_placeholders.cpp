// Reading order of Hebrew names inside the statement's placeholders, and the
// apostrophes around a criterion's plain values.

#include "shell/mdl_general.h"

namespace veltra::qry {
namespace {

// These module routines name themselves without the leading blank the
// control's members carry.
QString qryModuleLabel(const char* routine) {
    return QStringLiteral("Ocx_formula_editor --- ") + QString::fromLatin1(routine);
}

// A placeholder's markers and where they stand (0-based; -1 none).
struct QryMarkers {
    qsizetype open = -1;
    qsizetype close = -1;
    QString openMarker;
    QString closeMarker;
};

} // namespace

bool heb(const QString& text) {
    return trap_designer(nullptr, qryModuleLabel("heb"), false, [&] {
        // Code page 1255 puts its 27 letters at 224 to 250; they are
        // U+05D0 to U+05EA and nothing else maps there.
        for (const QChar c : text)
            if (c.unicode() >= 0x05D0 && c.unicode() <= 0x05EA)
                return true;
        return false;
    });
}

QString reverse_parm(const QString& s) {
    return trap_designer(nullptr, qryModuleLabel("reverse_parm"), QString(), [&] {
        QryMarkers m;
        m.open = s.indexOf(QLatin1String("'?"));
        m.close = m.open >= 0 ? s.indexOf(QLatin1String("?'"), m.open + 1) : -1;
        m.openMarker = QStringLiteral("'?");
        m.closeMarker = QStringLiteral("?'");
        if (m.open < 0 && m.close < 0) {
            m.open = s.indexOf(QLatin1Char('?'));
            m.close = m.open >= 0 ? s.indexOf(QLatin1Char('?'), m.open + 1) : -1;
            m.openMarker = m.closeMarker = QStringLiteral("?");
        }
        const qsizetype firstDot = s.indexOf(QLatin1Char('.'));
        if (firstDot < 0 || m.open < 0 || m.close < 0)
            return s;
        const qsizetype closeLength = m.closeMarker.size();
        const bool parameter = s.contains(m.openMarker + QStringLiteral("PARM."));
        if (parameter) {
            QString name = s.mid(firstDot + 1);
            name.chop(closeLength);
            if (heb(name))
                name = vb::StrReverse(name);
            return m.openMarker + QStringLiteral("PARM.") + name + s.right(closeLength);
        }
        const qsizetype nameStart = m.open + m.openMarker.size();
        const qsizetype nameDot = s.indexOf(QLatin1Char('.'), nameStart);
        QString name = s.mid(nameStart, nameDot < 0 ? -1 : nameDot - nameStart);
        QString field = s.mid(firstDot + 1);
        field.chop(closeLength);
        if (heb(name))
            name = vb::StrReverse(name);
        return m.openMarker + name + QLatin1Char('.') + field + m.closeMarker;
    });
}

QString tipul_heb_where(QString& v) {
    return trap_designer(nullptr, qryModuleLabel("tipul_heb_where"), QString(), [&] {
        const qsizetype length = v.size();
        qsizetype i = 0;
        while (i < length) {
            qsizetype e = v.indexOf(QLatin1String("'?"), i);
            qsizetype b = e >= 0 ? v.indexOf(QLatin1String("?'"), e) : -1;
            qsizetype closeLength = 2;
            if (e < 0 && b < 0) {
                e = v.indexOf(QLatin1Char('?'), i);
                b = e >= 0 ? v.indexOf(QLatin1Char('?'), e + 1) : -1;
                closeLength = 1;
            }
            if (e < 0 || b < 0)
                break;
            if (e < b) {
                // Replaced where it stands: another copy of the same
                // placeholder elsewhere in the line is left to its own turn,
                // and no stand-in character can meet one the user typed.
                const QString placeholder = v.mid(e, b + closeLength - e);
                const QString turned = reverse_parm(placeholder);
                if (turned.size() == placeholder.size())
                    v.replace(e, placeholder.size(), turned);
            }
            i = b + 2;
        }
        return v;
    });
}

QString add_inverted_commas(const QString& value) {
    return trap_designer(nullptr, qryModuleLabel("add_inverted_commas"), QString(), [&] {
        QString s = value;
        s.replace(QLatin1String("  "), QLatin1String(" "));
        s = s.trimmed();
        if (!s.startsWith(QLatin1Char('\'')) && !s.endsWith(QLatin1Char('\'')))
            s = QLatin1Char('\'') + s + QLatin1Char('\'');
        s.replace(QLatin1String(" AND "), QLatin1String("' AND '"), Qt::CaseInsensitive);
        s.replace(QLatin1String(" OR "), QLatin1String("' OR '"));
        s.replace(QLatin1String(" , "), QLatin1String("' , '"));
        return s;
    });
}

int16_t get_no_occurs_ch(const QString& text, const QString& ch, int& pos) {
    return trap_designer(nullptr, qryModuleLabel("get_no_occurs_ch"), int16_t(0), [&] {
        int count = 0;
        while (pos > 0) {
            if (count == INT16_MAX)
                throw vb::VbError(vb::Overflow);
            ++count;
            const qsizetype next = ch.isEmpty() ? -1 : text.indexOf(ch, pos);
            pos = next < 0 ? 0 : int(next + 1);
        }
        return int16_t(count);
    });
}

} // namespace veltra::qry
