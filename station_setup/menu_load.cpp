// Loading a station settings file into the window.

#include "menu.h"

#include "IniModule.h"
#include "option_group.h"

#include "message_box/message_box.h"
#include "profile/profile_file.h"
#include "vb/vb_values.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>

namespace veltra::station {
namespace {

// A flag read as true/false: "0" false, any other number true.
bool loaded_flag(const QString& value) { return vb::CBool(QStringView(value)); }

// A number a control needs: a word is a type mismatch.
int loaded_number(const QString& value) { return vb::CLng(QStringView(value)); }

// A list position a value selects: outside the list's items is an invalid
// property value.
int loaded_position(const QString& value, int count) {
    // Conversion comes first, so a word is a type mismatch before the range is looked at. A list
    // of two items takes 0 and 1; "2" and "-1" throw, and apply_key catches it.
    const int position = loaded_number(value);
    if (position < 0 || position >= count)
        throw vb::VbError(vb::InvalidPropertyValue);
    return position;
}

} // namespace

// Hands the stored value to apply and, on a VbError, shows the error, puts the key's default into
// values and calls apply again. The second call stands outside the try block, so a default must be
// one the control accepts: an exception there ends the whole load.
void menu::apply_key(const QString& section, const QString& key, StationValues& values,
                     const std::function<void(const QString&)>& apply) {
    const QString id = value_id(section, key);
    try {
        apply(values.value(id));
    } catch (const vb::VbError& e) {
        // Built before the value is replaced, so the message quotes the rejected text, such as
        // "[Design] DisplayNegativeNumbers=abc".
        msgbox::show(this, e.description() + QStringLiteral("\n[") + section + QStringLiteral("] ") + key +
                               QLatin1Char('=') + values.value(id),
                     msgbox::Critical | msgbox::RightToLeft, QString::number(e.number()));
        const StationKey* known = find_station_key(section, key);
        // values is the caller's own map, so later reads of this key get the default too.
        values.insert(id, known ? known->missing : QString());
        apply(values.value(id));
    }
}

// Returns the path the settings go on holding: the given one when the picture loads, an empty one
// when it does not.
QString menu::load_picture(QLabel* preview, const QString& path) {
    if (path.isEmpty())
        return path;
    QPixmap picture;
    if (!picture.load(path)) {
        preview->clear();
        return QString();
    }
    preview->setPixmap(picture);
    return path;
}

// Reads all keys into v, checks the groups' held values, fills the controls and selects the group
// buttons last. Both early returns come before v is built and the controls are filled.
void menu::load_settings_file(const QString& path) {
    if (!accept_name(name_of_settings_file(path)))
        return;
    // A file that is there but cannot be read would show as defaults: the
    // window keeps what it shows, and the user learns which file and why.
    const QString fault = profile::readFault(path);
    if (!fault.isEmpty()) {
        say(QString::fromUtf8("לא ניתן לקרוא את הקובץ %1 (%2). ההגדרות שבו לא נטענו.").arg(path, fault),
            msgbox::Critical);
        return;
    }
    StationValues v;
    const profile::ProfileSnapshot file(path);
    for (const StationKey& k : station_keys()) {
        QString fallback = k.missing;
        // WsUrl's default is built from Host, so UserDefine/Host must stand before it in
        // station_keys(), or the host is still empty here. FindBy's default needs the items of
        // FastFindBy in place.
        if (k.key == QLatin1String("WsUrl"))
            fallback = default_ws_url(v.value(value_id(QStringLiteral("UserDefine"), QStringLiteral("Host"))));
        else if (k.key == QLatin1String("FindBy"))
            fallback = FastFindBy->itemText(0);
        v.insert(value_id(k.section, k.key), read_ini(k.section, k.key, fallback, file));
    }
    auto get = [&](const char* section, const char* key) {
        return v.value(value_id(QString::fromLatin1(section), QString::fromLatin1(key)));
    };
    auto guarded = [&](const char* section, const char* key, const std::function<void(const QString&)>& apply) {
        apply_key(QString::fromLatin1(section), QString::fromLatin1(key), v, apply);
    };

    // The option groups' held values; a value no button has stops at the
    // selecting below.
    for (const StationKey& k : station_keys()) {
        // Only held is set in this pass. A bad value is thereby already replaced when later lines
        // read it through get, as with DistributionOption.
        if (OptionGroup* g = group_of(k.section, k.key))
            apply_key(k.section, k.key, v, [&](const QString& value) { g->held = loaded_position(value, g->count()); });
    }
    // Tab 8 is the fast find page, the ninth that build_window adds. Platform 0, the Informix
    // button, hides it.
    SSTab1->setTabVisible(8, opt_db->held != 0);

    // Pictures that cannot be shown are dropped from the settings.
    menu_bkrnd_path = load_picture(MenuBkrnd, get("Design", "MenuBkrnd"));
    klt_bkrnd_path = load_picture(KltBkrnd, get("Design", "KltBkrnd"));

    txt_gateway->setText(get("Email", "Gateway"));
    // " 587 " shows as "587"; an empty text or a word shows as "25".
    const QString port = vb::Trim(get("Email", "GatewayPort"));
    txt_ServerPort->setText(port.isEmpty() || !vb::IsNumeric(port) ? QStringLiteral("25") : port);
    txtGatwayUser->setText(get("Email", "GatewayUser"));
    // The stored password in the key of the file's own folder; one that does
    // not decipher is kept as it is for the next save.
    const QString stored = get("Email", "GatewayPwd");
    const std::optional<QString> clear = g_security.Decrypt(stored, QFileInfo(path).absolutePath());
    txtGatwayPwd->setText(clear.value_or(QString()));
    // Assigned on both outcomes, so a text kept from an earlier file does not linger and get saved
    // into this one.
    undeciphered_pwd_ = clear ? std::nullopt : std::optional<QString>(stored);
    // Only "1" checks these two boxes. "2" leaves them clear without a message, unlike
    // loaded_flag, which takes any number but 0 as true.
    chkSsl->setChecked(vb::Trim(get("Email", "GatewaySsl")) == QLatin1String("1"));
    chkSendMailInBatch->setChecked(vb::Trim(get("Email", "SendMailInBatch")) == QLatin1String("1"));
    txt_my_email->setText(get("Email", "MyMail"));
    txtMailSubject->setText(get("Email", "Subject"));
    // The stored numbers are shown only for option 1, sending with pauses. Otherwise the boxes get
    // 30 and 10, and the next save writes those.
    if (get("Email", "DistributionOption") == QLatin1String("1")) {
        txtStandbyTime->setText(get("Email", "DistributeStandbyTime"));
        txtNumberOfPages->setText(get("Email", "NumberOfPagesToDistribute"));
    } else {
        txtStandbyTime->setText(QStringLiteral("30"));
        txtNumberOfPages->setText(QStringLiteral("10"));
    }

    txtPdfCreatorVersion->setText(get("Pdf", "PdfCreatorVersion"));
    const QString sign = get("Pdf", "SignPdfType");
    if (sign.isEmpty() || sign == QLatin1String("0"))
        cmbSignTypes->setCurrentText(QStringLiteral("No"));
    else if (sign == QLatin1String("1"))
        cmbSignTypes->setCurrentText(QStringLiteral("ComSign"));

    for (int row = 0; row < 6; ++row) {
        // The bytes need a name of their own: constData() points into them for the rest of the
        // row.
        const QByteArray section = shortcut_section(row).toLatin1();
        guarded(section.constData(), "WinStyle", [&](const QString& value) {
            cmbWinStyle[row]->setCurrentIndex(loaded_position(value, cmbWinStyle[row]->count()));
        });
        txtBatchExe[row]->setText(get(section.constData(), "ExeBatchFile"));
        txtWait[row]->setText(get(section.constData(), "WaitInSeconds"));
        txtComment[row]->setText(get(section.constData(), "Comments"));
        txtScreenParm[row]->setText(get(section.constData(), "ScreenParm"));
    }
    // An empty or blank value selects the item that is a single space. Text that is no item gives
    // -1 and is thrown, so that apply_key reports it.
    guarded("Shortcut6", "Key", [&](const QString& value) {
        const int at = cmbSc->findText(value.trimmed().isEmpty() ? QStringLiteral(" ") : value);
        if (at < 0)
            throw vb::VbError(vb::InvalidPropertyValue);
        cmbSc->setCurrentIndex(at);
    });

    const QString language = get("International", "Language");
    // Saving writes these held texts and not the text of the lists, so they are taken from the
    // file before the lists are moved.
    held_language = language;
    held_font_name = get("International", "FontName");
    held_font_size = get("International", "FontSize");
    if (language.toLower() == QLatin1String("hebrew")) {
        cmbLanguage->setCurrentIndex(0);
        set_font_controls_visible(false);
    } else if (language.toLower() == QLatin1String("english")) {
        cmbLanguage->setCurrentIndex(1);
        fill_font_combo();
        set_font_controls_visible(true);
    }
    // Set after fill_font_combo, since filling a list can change its current text. Both lists are
    // editable, so a font or size that is no item still shows.
    cmbFontSize->setCurrentText(held_font_size);
    cmbFontName->setCurrentText(held_font_name);

    txt_user->setText(name_of_settings_file(path));
    txt_host->setText(get("UserDefine", "Host"));
    txt_port->setText(get("UserDefine", "Port"));
    txt_path_SetUp->setText(get("CollectionPath", "SetupPath"));
    txt_path_Shayech->setText(get("CollectionPath", "BelongingPath"));
    txt_path_zeta_fax->setText(get("CollectionPath", "FaxFilePath"));
    txt_path_help_files->setText(get("CollectionPath", "HelpPath"));
    txt_path_save_files->setText(get("CollectionPath", "MyFilesPath"));
    txtPdfPrinterName->setText(get("Pdf", "PrinterName"));
    // "3" shows as "COM3"; saving takes the prefix off again.
    combo_modem_com->setEditText(QStringLiteral("COM") + get("ComExit", "ComNum"));
    combo_printer->setEditText(get("Printers", "Name"));

    guarded("Design", "DisplayNegativeNumbers",
            [&](const QString& value) { set_prop_lbl_example(loaded_number(value)); });
    guarded("Design", "ActiveFieldBackgroundColor",
            [&](const QString& value) { set_prop_lbl_color_field(loaded_number(value)); });

    // The second pass over the groups, now that the other values they may touch are mostly in
    // place. The flag is up only while opt_MoveDocToWord is being selected.
    for (const StationKey& k : station_keys()) {
        if (OptionGroup* g = group_of(k.section, k.key)) {
            sw_loading_options = g == opt_MoveDocToWord;
            g->select(g->held);
        }
    }
    // Needed when opt_MoveDocToWord is the last group in the table, which would leave the flag up.
    sw_loading_options = false;

    // Fast find: a flag that is no flag counts as off.
    guarded("FastFind", "FindWithWS", [&](const QString& value) { FastFindFlg->setChecked(loaded_flag(value)); });
    txtNumRecordsFromIturit->setText(get("FastFind", "NumRecordsToGetFromIturit"));
    txtShowFastFindAfter->setText(get("FastFind", "MiliSecondsToWaitBeforeDisplayFastFind"));
    select_find_by(get("FastFind", "FindBy"));
    FastFindWsUrl->setText(get("FastFind", "WsUrl"));
    FastFindSecondDb->setText(get("General", "SecondDb"));
    // setChecked emits no clicked signal, so the click's work is called for directly.
    FastFindFlg_Click();

    const std::pair<const char*, QCheckBox*> flags[] = {
        {"ToFileOnly", ToFileOnlyflg}, {"DynamicFileName", DynamicFileNameflg}, {"FileUserName", FileUserNameflg},
        {"FileConc", FileConcflg},     {"FileHevra", FileHevraflg},             {"Fileknisa", Fileknisaflg},
        {"FileDate", FileDateflg},     {"FileHour", FileHourflg}};
    // A failing flag is reported and replaced singly, and the rest still load. The lambda copies
    // box by name because C++17 does not let it capture a structured binding directly.
    for (const auto& [key, box] : flags)
        guarded("Printers", key, [&, box = box](const QString& value) { box->setChecked(loaded_flag(value)); });
    // The stored pattern wins over what the token boxes built.
    txtFileName->setText(get("Printers", "txtFileName"));

    set_title(path);
    set_save_enabled();
    // Cleared last, because filling the controls emits their change signals.
    changed_since_saved = false;
}

} // namespace veltra::station
