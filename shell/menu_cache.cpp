#include "menu_cache.h"

#include "GetGlobalsModule.h"
#include "foundation_state.h"

#include "codepage/codepage.h"
#include "vb/vb_values.h"

#include <QFile>

namespace veltra {
namespace {

constexpr qsizetype kObjWidth = 20;
constexpr qsizetype kDescriptionWidth = 50;
constexpr qsizetype kRunParameterWidth = 10;

QString fixed(const QString& text, qsizetype width) { return vb::Fixed(text, width); }

} // namespace

QString menu_cache_path_of(const QString& login_user) {
    if (!is_station_user_name(login_user) || vb::Trim(login_user).isEmpty())
        return QString();
    return general().get_windows_temporary_path(vb::RTrim(login_user) + QStringLiteral("_menu_tree.z2u"));
}

bool is_menu_entry_type(const QString& type) {
    return type == QLatin1String("d") || type == QLatin1String("r") || type == QLatin1String("a") ||
           type == QLatin1String("p");
}

QString menu_cache_line(const QString& obj, const QString& description, const QString& type,
                        const QString& run_parameter) {
    QString content = fixed(obj, kObjWidth) + fixed(description, kDescriptionWidth).replace(QLatin1Char('"'), QLatin1Char('\''));
    if (is_menu_entry_type(type))
        content += fixed(run_parameter, kRunParameterWidth);
    return QLatin1Char('"') + content + QStringLiteral("\"\r\n");
}

menu_cache_record read_menu_cache_line(const QString& line) {
    const QString content = line.size() >= 2 ? line.mid(1, line.size() - 2) : QString();
    return {content.left(kObjWidth), content.mid(kObjWidth)};
}

bool read_menu_cache(const QString& path, QList<menu_cache_record>& records) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        // A line too short for its quotes holds no record.
        if (line.size() < 2)
            continue;
        records.append(read_menu_cache_line(codepage::decode(line)));
    }
    return true;
}

} // namespace veltra
