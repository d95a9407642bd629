// Writing the window into a station settings file.

#include "menu.h"

#include "IniModule.h"
#include "option_group.h"

#include "codepage/codepage.h"
#include "message_box/message_box.h"
#include "profile/profile_file.h"
#include "vb/vb_values.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>

namespace veltra::station {
namespace {

// Writes the two forms that both ways of reading a flag in the loading code understand.
QString flag_text(const QCheckBox* box) { return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }

// The first character of a text that the station file's code page has no
// byte for; a null character when every one has.
QChar unwritable_char(const QString& text) {
    // Goes by UTF-16 unit, so a character made of a surrogate pair is tested as two halves and the
    // first half without a byte is returned.
    for (QChar c : text) {
        if (codepage::toByte(c) < 0)
            return c;
    }
    return QChar();
}

} // namespace

// Collects the window into v, checks that the code page can hold it, seals the password and writes
// the keys in one call. Each false return comes before the title and the change flag are touched,
// so a failed save still counts as unsaved.
bool menu::save_settings_file(const QString& name) {
    const QString trimmed = vb::Trim(name);
    if (!accept_name(trimmed))
        return false;
    // The target is the settings folder, whichever folder the shown values were loaded from. The
    // same folder goes to Encrypt below, which matches the loading side: it deciphers with the
    // folder of the file.
    const QString folder = get_settings_folder();
    const QString path = settings_file_path(folder, trimmed);

    StationValues v;
    // The control each text comes from, to put the focus there when the file
    // cannot hold it.
    QHash<QString, QWidget*> sources;
    // Files a value under its id and, if a control is given, remembers that control. Flags and
    // numbers go without one: their digits and signs are not typed by the user.
    auto put = [&](const char* section, const char* key, const QString& value, QWidget* source = nullptr) {
        const QString id = value_id(QString::fromLatin1(section), QString::fromLatin1(key));
        v.insert(id, value);
        if (source)
            sources.insert(id, source);
    };
    // The map's keys are value ids already, so the groups need no put. What is written is held,
    // the position of the chosen option.
    for (auto it = groups_.cbegin(); it != groups_.cend(); ++it)
        v.insert(it.key(), QString::number(it.value()->held));

    put("UserDefine", "Host", txt_host->text(), txt_host);
    put("UserDefine", "Port", txt_port->text(), txt_port);
    put("Design", "DisplayNegativeNumbers", QString::number(display_negative_numbers));
    put("Design", "ActiveFieldBackgroundColor", QString::number(active_field_background_color));
    // The path has no text box, so the button that picks the picture takes the focus if the path
    // cannot be stored.
    put("Design", "MenuBkrnd", menu_bkrnd_path, cmd_MenuBkrnd);
    put("Design", "KltBkrnd", klt_bkrnd_path, cmd_KltBkrnd);
    put("CollectionPath", "SetupPath", txt_path_SetUp->text(), txt_path_SetUp);
    put("CollectionPath", "BelongingPath", txt_path_Shayech->text(), txt_path_Shayech);
    put("CollectionPath", "FaxFilePath", txt_path_zeta_fax->text(), txt_path_zeta_fax);
    put("CollectionPath", "HelpPath", txt_path_help_files->text(), txt_path_help_files);
    put("CollectionPath", "MyFilesPath", txt_path_save_files->text(), txt_path_save_files);
    put("Email", "Gateway", txt_gateway->text(), txt_gateway);
    put("Email", "GatewayPort", txt_ServerPort->text(), txt_ServerPort);
    put("Email", "GatewayUser", txtGatwayUser->text(), txtGatwayUser);
    put("Email", "GatewaySsl", flag_text(chkSsl));
    put("Email", "SendMailInBatch", flag_text(chkSendMailInBatch));
    put("Email", "Subject", txtMailSubject->text(), txtMailSubject);
    put("Email", "MyMail", txt_my_email->text(), txt_my_email);
    put("Email", "DistributeStandbyTime", txtStandbyTime->text(), txtStandbyTime);
    put("Email", "NumberOfPagesToDistribute", txtNumberOfPages->text(), txtNumberOfPages);
    const QString modem = combo_modem_com->currentText();
    // The port number is what follows the first capital M: in "COM12" it is found at 2, and mid(3)
    // gives "12". A text without an M stores an empty number.
    const qsizetype m = modem.indexOf(QLatin1Char('M'));
    put("ComExit", "ComNum", m < 0 ? QString() : modem.mid(m + 1), combo_modem_com);
    put("Printers", "Name", combo_printer->currentText(), combo_printer);
    put("Printers", "ToFileOnly", flag_text(ToFileOnlyflg));
    put("Printers", "DynamicFileName", flag_text(DynamicFileNameflg));
    put("Printers", "FileUserName", flag_text(FileUserNameflg));
    put("Printers", "FileConc", flag_text(FileConcflg));
    put("Printers", "FileHevra", flag_text(FileHevraflg));
    put("Printers", "Fileknisa", flag_text(Fileknisaflg));
    put("Printers", "FileDate", flag_text(FileDateflg));
    put("Printers", "FileHour", flag_text(FileHourflg));
    put("Printers", "txtFileName", txtFileName->text(), txtFileName);
    put("Pdf", "PrinterName", txtPdfPrinterName->text(), txtPdfPrinterName);
    put("Pdf", "PdfCreatorVersion", txtPdfCreatorVersion->text(), txtPdfCreatorVersion);
    // A list text other than its two items writes nothing.
    if (cmbSignTypes->currentText() == QLatin1String("No"))
        put("Pdf", "SignPdfType", QStringLiteral("0"));
    else if (cmbSignTypes->currentText() == QLatin1String("ComSign"))
        put("Pdf", "SignPdfType", QStringLiteral("1"));
    // These come from the held texts; the lists are named only as the place for the focus.
    put("International", "Language", held_language, cmbLanguage);
    put("International", "FontName", held_font_name, cmbFontName);
    put("International", "FontSize", held_font_size, cmbFontSize);
    put("FastFind", "FindWithWS", flag_text(FastFindFlg));
    // Only while an item is chosen.
    if (FastFindBy->currentIndex() >= 0)
        put("FastFind", "FindBy", find_by_codes.value(FastFindBy->currentIndex()));
    put("FastFind", "WsUrl", FastFindWsUrl->text(), FastFindWsUrl);
    put("General", "SecondDb", FastFindSecondDb->text(), FastFindSecondDb);
    put("FastFind", "NumRecordsToGetFromIturit", txtNumRecordsFromIturit->text(), txtNumRecordsFromIturit);
    put("FastFind", "MiliSecondsToWaitBeforeDisplayFastFind", txtShowFastFindAfter->text(), txtShowFastFindAfter);
    for (int row = 0; row < 6; ++row) {
        const QByteArray section = shortcut_section(row).toLatin1();
        put(section.constData(), "ExeBatchFile", txtBatchExe[row]->text(), txtBatchExe[row]);
        put(section.constData(), "WaitInSeconds", txtWait[row]->text(), txtWait[row]);
        put(section.constData(), "Comments", txtComment[row]->text(), txtComment[row]);
        // The position in the list is stored, and loading checks it against the number of items,
        // so the order of the items is part of the file's format.
        put(section.constData(), "WinStyle", QString::number(cmbWinStyle[row]->currentIndex()));
        put(section.constData(), "ScreenParm", txtScreenParm[row]->text(), txtScreenParm[row]);
    }
    put("Shortcut6", "Key", cmbSc->currentText(), cmbSc);

    // A character the file's code page cannot hold would come back as
    // another one: nothing is written, and the box is shown.
    for (const StationKey& k : station_keys()) {
        // Stops at the first bad key in table order. A key that was not put gives an empty text
        // and passes. The password is not in v yet, so it is not tested here.
        const QString id = value_id(k.section, k.key);
        const QChar bad = unwritable_char(v.value(id));
        if (!bad.isNull()) {
            if (QWidget* source = sources.value(id)) {
                // Climbs from the control to the page that is a tab; indexOf gives -1 for the
                // group boxes and rows between. txt_port sits right on its page and needs one
                // step, txt_gateway needs two.
                for (QWidget* w = source->parentWidget(); w; w = w->parentWidget()) {
                    const int tab = SSTab1->indexOf(w);
                    if (tab >= 0) {
                        // The tab comes forward before setFocus, so that the focused control is in
                        // view.
                        SSTab1->setCurrentIndex(tab);
                        break;
                    }
                }
                source->setFocus();
            }
            say(QString::fromUtf8("התו \"%1\" אינו נשמר בקובץ ההגדרות (%2). הקובץ לא נשמר.").arg(bad).arg(k.key),
                msgbox::Exclamation);
            return false;
        }
    }

    // The password as the settings folder's key seals it; a stored text that
    // did not decipher goes back as it was, unless a new one was typed.
    if (undeciphered_pwd_) {
        // Goes back unchanged: encrypting the box instead would replace the stored password with
        // an empty one, as loading leaves the box empty in this case.
        v.insert(value_id(QStringLiteral("Email"), QStringLiteral("GatewayPwd")), *undeciphered_pwd_);
    } else {
        // Sealing can fail, and then the save stops before the file is touched.
        const std::optional<QString> sealed = g_security.Encrypt(txtGatwayPwd->text(), folder);
        if (!sealed) {
            say(QString::fromUtf8("לא ניתן להצפין את הסיסמא לשרת הדואר. הקובץ לא נשמר."), msgbox::Critical);
            return false;
        }
        v.insert(value_id(QStringLiteral("Email"), QStringLiteral("GatewayPwd")), *sealed);
    }

    std::vector<profile::Entry> entries;
    entries.reserve(station_keys().size());
    for (const StationKey& k : station_keys()) {
        const QString id = value_id(k.section, k.key);
        // Asks whether the key was put, not whether it has text: an emptied box is written as
        // empty, while FindBy without a chosen item is left out of the entries altogether.
        if (v.contains(id))
            entries.push_back({k.section, k.key, v.value(id)});
    }
    // Only Written goes on past the switch. The other outcomes each tell the user the reason and
    // return false.
    switch (write_ini_keys(entries, path, lock_wait_ms)) {
    case profile::WriteOutcome::Written:
        break;
    case profile::WriteOutcome::Locked:
        say(QString::fromUtf8("הקובץ %1 תפוס על ידי תוכנית אחרת. הקובץ לא נשמר.").arg(path), msgbox::Critical);
        return false;
    case profile::WriteOutcome::Failed:
        say(QString::fromUtf8("לא ניתן לכתוב את הקובץ %1. הקובץ לא נשמר.").arg(path), msgbox::Critical);
        return false;    case profile::WriteOutcome::Unreadable:
        // Writing it would keep only this program's keys.
        say(QString::fromUtf8("לא ניתן לקרוא את הקובץ %1 (%2). הקובץ לא נשמר, כדי שלא יאבדו ההגדרות שבו.")
                .arg(path, profile::readFault(path)),
            msgbox::Critical);
        return false;
    }
    txt_user->setText(name);
    // From here on the file holds what the window shows, so the title, the flag and the status
    // line may say so.
    set_title(path);
    changed_since_saved = false;
    statusBar()->showMessage(QString::fromUtf8("ההגדרות נשמרו בקובץ %1").arg(path));
    return true;
}

} // namespace veltra::station
