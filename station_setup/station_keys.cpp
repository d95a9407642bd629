/*
 * Builds the table of settings keys with their two defaults, and holds the string helpers that
 * form section names, value ids and file paths. The table is made on the first call of
 * station_keys() and stays unchanged after that, so the pointers find_station_key() returns into
 * it remain valid while the program runs. Entries keep the order of the add() calls, which is the
 * writing order. The helpers are plain functions of their arguments and keep no state.
 */
#include "station_keys.h"

#include <QStringList>

namespace veltra::station {
namespace {

std::vector<StationKey> make_station_keys() {
    std::vector<StationKey> keys;
    auto add = [&](const char* section, const char* key, const char* no_file, const char* missing) {
        keys.push_back({QString::fromUtf8(section), QString::fromUtf8(key), QString::fromUtf8(no_file),
                        QString::fromUtf8(missing)});
    };
    add("UserDefine", "Host", "", "");
    add("UserDefine", "Port", "", "");
    // The last two arguments are no_file and missing, and they may differ: a window without a file
    // starts with Platform "1", while a file that lacks the key reads as "0".
    add("UserDefine", "Platform", "1", "0");

    add("Design", "Background", "0", "0");
    add("Design", "TransferToExcel", "1", "0");
    add("Design", "DisplayNegativeNumbers", "0", "0");
    add("Design", "ActiveFieldBackgroundColor", "16777215", "16777215");
    add("Design", "FaxStyle", "0", "0");
    add("Design", "Font", "1", "1");
    add("Design", "MenuBkrnd", "", "");
    add("Design", "KltBkrnd", "", "");
    add("Design", "ActiveCellType", "0", "0");
    add("Design", "DisplayNegativeFormat", "0", "0");

    add("General", "DisplayMenuToolTip", "0", "0");
    add("General", "OpeningWindowsMode", "0", "0");
    add("General", "RunningAutomatically", "0", "0");
    add("General", "OptimalColumnWidthWhenBackFromDisplay", "0", "0");
    add("General", "PossibilityToStopApplication", "0", "0");
    add("General", "MessageWithSound", "1", "1");
    add("General", "IsBuffer", "0", "0");
    // Here the two defaults are the other way round from Platform: "0" without a file, "1" for a
    // file without the key.
    add("General", "SendKeyOption", "0", "1");
    add("General", "SendLeftKeyOption", "0", "1");
    add("General", "MoveDocToWord", "0", "0");

    add("CollectionPath", "SetupPath", "", "");
    add("CollectionPath", "BelongingPath", "", "");
    add("CollectionPath", "FaxFilePath", "", "");
    add("CollectionPath", "HelpPath", "", "");
    add("CollectionPath", "MyFilesPath", "", "");
    add("CollectionPath", "FavoritesMenu", "0", "0");

    add("Email", "Gateway", "", "");
    add("Email", "GatewayPort", "25", "25");
    add("Email", "GatewayUser", "", "");
    add("Email", "GatewayPwd", "", "");
    add("Email", "GatewaySsl", "0", "0");
    add("Email", "SendMailInBatch", "0", "0");
    add("Email", "Subject", "", "");
    add("Email", "MyMail", "", "");
    add("Email", "FileAttachmentType", "0", "0");
    add("Email", "SendingEmailOptions", "0", "0");
    add("Email", "SendingEmailBy", "0", "0");
    add("Email", "DistributionOption", "0", "0");
    add("Email", "DistributeStandbyTime", "30", "30");
    add("Email", "NumberOfPagesToDistribute", "10", "10");

    add("ComExit", "ComNum", "", "1");

    add("Printers", "Name", "", "");
    add("Printers", "ToFileOnly", "0", "0");
    add("Printers", "DynamicFileName", "0", "0");
    add("Printers", "FileUserName", "0", "0");
    add("Printers", "FileConc", "0", "0");
    add("Printers", "FileHevra", "0", "0");
    add("Printers", "Fileknisa", "0", "0");
    add("Printers", "FileDate", "0", "0");
    add("Printers", "FileHour", "0", "0");
    add("Printers", "txtFileName", "", "");
    add("Printers", "PrinterDialog", "0", "0");

    add("Version2000", "StretchingFirstColumn", "0", "0");

    add("Pdf", "PrinterName", "", "");
    add("Pdf", "PdfCreatorVersion", "", "");
    add("Pdf", "SignPdfType", "0", "");

    add("International", "Language", "hebrew", "hebrew");
    add("International", "FontName", "David", "David");
    add("International", "FontSize", "10", "10");

    add("FastFind", "FindWithWS", "0", "0");
    add("FastFind", "FindBy", "key", "");
    // Its reading default is built from the host (default_ws_url).
    add("FastFind", "WsUrl", "", "");
    // A General key in the middle of the FastFind ones. Its place counts because the table order
    // is the writing order, so grouping it with its section would change that order.
    add("General", "SecondDb", "deziriza", "deziriza");
    add("FastFind", "NumRecordsToGetFromIturit", "30", "30");
    add("FastFind", "MiliSecondsToWaitBeforeDisplayFastFind", "", "0");
    add("FastFind", "CheckSagur", "1", "1");
    add("FastFind", "CheckHarshaot", "0", "0");

    // Adds five keys for each of six rows, 30 entries in all; row 0 gives Shortcut1 and row 5
    // gives Shortcut6.
    for (int row = 0; row < 6; ++row) {
        // The bytes need a named variable because constData() points into them; add() makes its
        // own strings from them before the round ends.
        const QByteArray section = shortcut_section(row).toUtf8();
        add(section.constData(), "ExeBatchFile", "", "");
        add(section.constData(), "WaitInSeconds", "", "");
        add(section.constData(), "Comments", "", "");
        add(section.constData(), "WinStyle", "5", "5");
        add(section.constData(), "ScreenParm", "", "");
    }
    // Only the sixth shortcut section has this key, and its reading default is one space, not an
    // empty string.
    add("Shortcut6", "Key", "", " ");
    return keys;
}

} // namespace

const std::vector<StationKey>& station_keys() {
    // A function-local static is initialised once, on the first call, even when several threads
    // arrive together.
    static const std::vector<StationKey> keys = make_station_keys();
    return keys;
}

const StationKey* find_station_key(const QString& section, const QString& key) {
    for (const StationKey& k : station_keys()) {
        // Section and key both match without regard to case, so "email" with "gateway" finds
        // Email/Gateway.
        if (k.section.compare(section, Qt::CaseInsensitive) == 0 && k.key.compare(key, Qt::CaseInsensitive) == 0)
            return &k;
    }
    return nullptr;
}

// The id keeps the case it is given and hash lookups are case-sensitive, so ids should be built
// from the spelling in the table.
QString value_id(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }

QString shortcut_section(int row) { return QStringLiteral("Shortcut") + QString::number(row + 1); }

QString default_ws_url(const QString& host) {
    // Blanks around the host are dropped, so " hostQ " and "hostQ" give the same address.
    return QStringLiteral("http://") + host.trimmed() + QStringLiteral(":91/service.asmx");
}

QString settings_file_path(const QString& settings_folder, const QString& name) {
    QString folder = settings_folder;
    // Removes every trailing slash so that exactly one is added back: "/a/ws//" with "dana" gives
    // "/a/ws/dana_details.ini". An empty folder or "/" gives a path in the root.
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder + QLatin1Char('/') + name + QStringLiteral("_details.ini");
}

QString name_of_settings_file(const QString& path) {
    // Without a slash lastIndexOf() returns -1, so mid(0) takes the whole path as the file name.
    const QString file = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    // The first match cuts the name: "dana_details.ini" gives "dana", and "a_details_details.ini"
    // gives "a".
    const qsizetype details = file.indexOf(QStringLiteral("_details"));
    return details < 0 ? file : file.left(details);
}

} // namespace veltra::station
