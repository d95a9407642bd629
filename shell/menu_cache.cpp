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

QString menu_cache_line(const QString& obj, QStringView description, const QString& type,
                        const QString& run_parameter) {
    // Written once a menu record: the line is put together in place.
    const bool entry = is_menu_entry_type(type);
    QString line;
    line.reserve(1 + kObjWidth + kDescriptionWidth + (entry ? kRunParameterWidth : 0) + 3);
    auto put = [&line](QStringView text, qsizetype width) {
        const qsizetype n = std::min(text.size(), width);
        line.append(text.first(n));
        line.resize(line.size() + width - n, QLatin1Char(' '));
    };
    line.append(QLatin1Char('"'));
    put(obj, kObjWidth);
    const qsizetype from = line.size();
    put(description, kDescriptionWidth);
    for (qsizetype i = from; i < line.size(); ++i)
        if (line.at(i) == QLatin1Char('"'))
            line[i] = QLatin1Char('\'');
    if (entry)
        put(run_parameter, kRunParameterWidth);
    line.append(QLatin1String("\"\r\n"));
    return line;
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
