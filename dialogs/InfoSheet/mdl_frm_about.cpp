/*
 * Holds what the about box needs besides its window: the build's look, the support addresses, the
 * lookup of the system-information program and the opening of documents. The library, the form and
 * the build data are created at first use and then shared by all callers. The box's handlers call
 * StartSysInfo, open_doc and open_address, and the first of these relies on GetKeyValue.
 */
#include "mdl_frm_about.h"

#include "frm_about.h"

#include "folders/folders.h"
#include "message_box/message_box.h"
#include "office/desktop_opener.h"
#include "process/client_spawn.h"
#include "profile/profile_file.h"
#include "registry/registry_store.h"
#include "vb/vb_values.h"

#include <QFileInfo>

namespace veltra::info_sheet::mdl_frm_about {
namespace {

// The installation's settings file, where the client's support commands
// read the same addresses.
QString installationSettings() { return folders::programFolder() + QStringLiteral("veltra_ws/installation.ini"); }

// The whole text is taken as the program's path and no arguments are passed; true means only that
// it was started, as nobody waits for it.
bool startProgram(const QString& program) {
    return process::spawnDetached(folders::toNativePath(program), {}).started;
}

} // namespace

const dialog_library::Library& library() {
#ifdef VELTRA_INFO_CARD
    static const dialog_library::Library instance(QStringLiteral("InfoCard"), QStringLiteral(" Dll_frm_about --- "));
#else
    static const dialog_library::Library instance(QStringLiteral("InfoSheet"), QStringLiteral(" Dll_frm_about --- "));
#endif
    return instance;
}

dialog_library::DefaultForm<frm_about>& form() {
    static dialog_library::DefaultForm<frm_about> instance;
    return instance;
}

// The compile switch decides which of the two is built in, the same switch that names the library
// above.
const AboutBuild& build() {
#ifdef VELTRA_INFO_CARD
    static const AboutBuild card{QStringLiteral("About veltra Z2U"), QSize(5865, 4020), QPoint(225, 2430),
                                 QPoint(5280, 2430), true};
    return card;
#else
    static const AboutBuild sheet{QStringLiteral("About veltra Plus"), QSize(5610, 3975), QPoint(240, 2400),
                                  QPoint(5295, 2400), false};
    return sheet;
#endif
}

QString supportMailbox() {
    return vb::Trim(profile::readString(QStringLiteral("Support"), QStringLiteral("Mailbox"), QString(),
                                        installationSettings()));
}

QString supportWebAddress() {
    return vb::Trim(profile::readString(QStringLiteral("WebAddresses"), QStringLiteral("Support"), QString(),
                                        installationSettings()));
}

bool GetKeyValue(uint32_t KeyRoot, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal) {
    // Emptied before the first return, so a failed lookup never leaves the caller with its old
    // text.
    KeyVal.clear();
    const uint32_t key = registry::openKey(KeyRoot, KeyName);
    if (!key)
        return false;
    const std::optional<QString> value = registry::queryValue(key, SubKeyRef);
    // Closed before the value is looked at, so that the return for a missing value does not leave
    // the key open.
    registry::closeKey(key);
    if (!value)
        return false;
    // Stored text may carry a closing NUL; "abc" followed by NUL and more gives "abc".
    const qsizetype end = value->indexOf(QChar(0));
    KeyVal = end < 0 ? *value : value->left(end);
    return true;
}

void StartSysInfo() {
    QString program;
    // The first key names the program itself, the second only its folder. The second is read only
    // when the first has no value: a PATH whose program does not start leads straight to the
    // message.
    if (GetKeyValue(registry::kLocalMachine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                    QStringLiteral("PATH"), program)) {
        if (startProgram(program))
            return;
    } else if (GetKeyValue(registry::kLocalMachine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                           QStringLiteral("MSINFO"), program)) {
        const QString file = program + QStringLiteral("\\MSINFO32.EXE");
        if (QFileInfo(folders::toNativePath(file)).isFile() && startProgram(file))
            return;
    }
    msgbox::show(nullptr, QStringLiteral("System Information Is Unavailable At This Time"), msgbox::OkOnly);
}

int open_doc(const QString& document) {
    // Stays 0 when the call ends before the opener has given its answer.
    int answer = 0;
    library().trapped(QStringLiteral(" Dll_frm_about ---open_doc"), [&] { answer = desktop::openDocument(document); });
    return answer;
}

bool open_address(const QString& address) { return open_doc(address) != desktop::kFileNotFound; }

} // namespace veltra::info_sheet::mdl_frm_about
