// The communication form's login: the host's version against this client's,
// the offer of a newer installer, the login record, and on the host's OPEN
// the entry named at start or the menu (from its cache or from the host),
// with the fast-find web service asked for the user's database on the way.

#include "frm_tikshoret.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "RowPickerWs.h"
#include "StackModule.h"
#include "Tree.h"
#include "VORIREV.h"
#include "foundation_state.h"
#include "main_commands.h"
#include "mdl_Maintenance.h"
#include "mdl_stop_key_board.h"
#include "mdl_system.h"
#include "program_info.h"
#include "session_state.h"
#include "station_settings.h"

#include "codepage/codepage.h"
#include "folders/folders.h"
#include "message_box/message_box.h"
#include "vb/vb_values.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <array>

namespace veltra {
namespace {

// The block must reach past the last code: shana starts at 119 and takes 10 characters, so it ends
// at index 128.
constexpr int kLoginBlockWidth = 150;
// Indexes 0 to 98, so the run text stops right before conc at 99.
constexpr qsizetype kRunPartWidth = 99;
constexpr qsizetype kCodeWidth = 10;
constexpr qsizetype kConcColumn = 99;  // 0-based: columns 100-109
constexpr qsizetype kHevraColumn = 109; // 110-119
constexpr qsizetype kShanaColumn = 119; // 120-129
constexpr qint64 kMenuCacheDays = 7;
// Stands for "no usable cache file"; it has to stay at or above kMenuCacheDays so that the menu is
// then asked from the host.
constexpr qint64 kNoCache = 1000;
const QString kInstallerFault = QStringLiteral("tipul_num_girsa---מסלול קובץ התקנה שגוי בהגדרת תחנת עבודה");

using Version = std::array<qint64, 3>;

// A part of a version: its leading digits as a number, 0 without any.
qint64 leadingNumber(QStringView part) {
    // The limit to codes below 128 leaves out the digits of other scripts, which isDigit accepts.
    // "12b" gives 12, "b12" gives 0.
    qsizetype n = 0;
    while (n < part.size() && part[n].isDigit() && part[n].unicode() < 128)
        ++n;
    return n == 0 ? 0 : part.first(n).toLongLong();
}

// As arrays, versions compare number by number from the left, so 2.10.0 is newer than 2.9.5, which
// a comparison of texts would get wrong.
Version localVersion(const ProgramVersion& v) { return {v.major, v.minor, v.revision}; }

QString versionText(const ProgramVersion& v) {
    return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision);
}

// The installer's version: up to three numbers between points, missing ones
// 0; anything else is a fault of the installation's files.
Version installerVersion(const QString& text) {
    const QStringList parts = vb::Trim(text).split(QLatin1Char('.'));
    if (parts.size() > 3)
        throw vb::VbError(vb::TypeMismatch);
    Version v{0, 0, 0};
    // Parts not given keep their 0: "5.2" becomes {5, 2, 0}. An empty part, as in "5..1", fails
    // the conversion and throws.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString part = vb::Trim(parts[i]);
        bool ok = false;
        v[size_t(i)] = part.toLongLong(&ok);
        if (!ok || v[size_t(i)] < 0)
            throw vb::VbError(vb::TypeMismatch);
    }
    return v;
}

// The first line of a file in the code page, empty when there is none.
QString firstLine(const QString& path) {
    // A file that cannot be opened looks the same to the caller as one with an empty first line;
    // upgradeEndsTheRun takes both as no offer.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString text = codepage::decode(file.readLine());
    qsizetype end = 0;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
        ++end;
    return text.left(end);
}

// Puts exactly kCodeWidth characters in place of as many, cutting or padding the value, so the
// block keeps its length and the columns after it do not move.
void writeIn(QString& block, qsizetype column, const QString& value) {
    block.replace(column, kCodeWidth, value.left(kCodeWidth).leftJustified(kCodeWidth));
}

// The main window's fast-find check item; none without the main window.
QAction* fastFindItem() {
    if (!VORIREV::loaded())
        return nullptr;
    return mainMenuItem(QStringLiteral("F_chkFastFind"));
}

// The main window's web-service list control.
RowPickerWs& listWs() {
    VORIREV& main = VORIREV::get();
    auto* list = main.findChild<RowPickerWs*>(QStringLiteral("ListWs"));
    if (!list) {
        list = new RowPickerWs(&main);
        list->hide();
    }
    return *list;
}

// The offer of a newer installer; true when it ends the run. Its faults go
// to the error document, and the login goes on.
bool upgradeEndsTheRun() {
    try {
        // Without a setup folder, an installer in it or a version text there is nothing to offer,
        // and each of these returns leads straight on to the login.
        const QString folder = stationSettings().setup_path;
        if (vb::Trim(folder).isEmpty())
            return false;
        const QString installer = folders::toNativePath(folder + QStringLiteral("setup.exe"));
        if (!QFileInfo(installer).isFile())
            return false;
        const QString offered = firstLine(folders::toNativePath(folder + QStringLiteral("setup_num_plus.txt")));
        if (vb::Trim(offered).isEmpty())
            return false;
        const ProgramVersion local = programVersion();
        // Strictly newer only: with 5.2.9 running, an offered "5.3" counts as {5, 3, 0} and is
        // offered, while "5.2.9" is not.
        if (!(installerVersion(offered) > localVersion(local)))
            return false;

        // Looked up again because the file may have gone since the first test; the question is
        // then about leaving the program, and Yes starts nothing.
        const bool install = QFileInfo(installer).isFile();
        const QString question =
            install ? GetMessage(QStringLiteral("14"), QStringLiteral("האם להתקין גרסה חדשה ?"))
                    : GetMessage(QStringLiteral("13"), QStringLiteral("האם לצאת מהתכנית ?"));
        // Read before the unlocking, which lets the user answer the box; the lock is put back only
        // when the run goes on.
        const bool wasLocked = foundationState().sw_locked;
        unlocked_mouse_and_key_board();
        int style = msgbox::YesNo | msgbox::Question;
        if (foundationState().sw_rtl)
            style |= msgbox::RightToLeft;
        const QString text = GetMessage(QStringLiteral("15"), QStringLiteral("גירסה בשרת $1 גירסה מקומית $2 $3"),
                                        offered + QStringLiteral("\r\n"), versionText(local) + QStringLiteral("\r\n"),
                                        question);
        if (MsgBox(text, style) == msgbox::Yes) {
            // The installer is a program of its own, started without a
            // shell; the client ends for it.
            if (install && !QProcess::startDetached(installer, {}, QFileInfo(installer).absolutePath()))
                write_err_doc_line(0, QStringLiteral("setup.exe could not be started: ") + installer);
            stop_and_end_project();
            return true;
        }
        if (wasLocked)
            locked_mouse_and_key_board(false);
    } catch (const vb::VbError& e) {
        write_err_doc_line(e.number(), kInstallerFault);
    }
    return false;
}

} // namespace

// The major number decides, and the minor counts only between equal majors; the third number is
// not compared. Against host 5.3.7, local 5.3.1 and 6.0.0 pass and 5.2.9 fails. A host version
// without exactly three parts is refused, which makes tipul_num_girsa end the program.
bool frm_tikshoret::CheckNumGirsa(const QString& version, const ProgramVersion& local) {
    const QStringList parts = version.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return false;
    const qint64 hostMajor = leadingNumber(parts[0]);
    const qint64 hostMinor = leadingNumber(parts[1]);
    if (local.major != hostMajor)
        return local.major > hostMajor;
    return local.minor >= hostMinor;
}

void frm_tikshoret::CheckNumGirsa(QString& version, bool& answer) { answer = CheckNumGirsa(version, programVersion()); }

// Three steps in a fixed order: a client too old for the host ends, then a newer installer may end
// the run, and only a client that passes both sends its login record.
void frm_tikshoret::tipul_num_girsa(QString& version) {
    const StackScope trace(QStringLiteral("frm_tikshoret_tipul_num_girsa"));
    sessionState().host_version = version;
    bool recentEnough = false;
    CheckNumGirsa(version, recentEnough);
    if (!recentEnough) {
        int style = msgbox::Critical;
        if (foundationState().sw_rtl)
            style |= msgbox::RightToLeft;
        MsgBox(GetMessage(QStringLiteral("8"), QStringLiteral("חובה להתקין גירסה $1 ומעלה"), version), style,
               GetCaption(QStringLiteral("msg_tipul_num_girsa"), QStringLiteral("בעית גירסה")));
        stop_and_end_project();
        // Without this return a refused client would go on to the installer's offer and the login
        // record.
        return;
    }
    if (upgradeEndsTheRun())
        return;
    login_record();
}

void frm_tikshoret::login_record() {
    SessionState& s = sessionState();
    s.hidden_password = general().hide_password(s.login_password);

    QString block(kLoginBlockWidth, QLatin1Char(' '));
    if (vb::Trim(s.curr_knisa) != QLatin1String("000") && !s.run_program_parm.isEmpty()) {
        const QString run = QStringLiteral("RUN_PROGRAM ") + s.curr_knisa + QLatin1Char(' ') + s.run_program_parm +
                            QStringLiteral(" ____");
        // As many blanks are replaced as characters put in, so the block stays 150 wide: a run
        // text of 40 replaces 40, one of 120 is cut to 99.
        block.replace(0, std::min(run.size(), kRunPartWidth), run.left(kRunPartWidth));
        // The row commands wait until the host's CONTINUE for the entry.
        s.sw_before_row_sent = true;
    }
    writeIn(block, kConcColumn, conc);
    writeIn(block, kHevraColumn, hevra);
    writeIn(block, kShanaColumn, shana);

    // Password and user go out at fixed widths of 10 and 20; the true argument cuts longer values
    // as well as padding shorter ones.
    send_data(s.hidden_password.leftJustified(kCodeWidth, QLatin1Char(' '), true),
              s.login_user.leftJustified(20, QLatin1Char(' '), true),
              s.sw_log_to_file ? QStringLiteral("ל") : QStringLiteral("כ"), vb::Trim(block), QString(), false);
}

// Takes one of three ways: an entry named at start is opened at once, with no menu or web service;
// otherwise the menu comes from the host or from its cache file.
void frm_tikshoret::tipul_open(const QString& obj) {
    Q_UNUSED(obj);
    const StackScope trace(QStringLiteral("frm_tikshoret_tipul_open"));
    SessionState& s = sessionState();
    const QDate today = QDate::currentDate();
    const QString cache = Tree::menu_cache_path();

    const QString entry = vb::Trim(s.curr_knisa);
    if (entry != QLatin1String("000") && !entry.isEmpty()) {
        send_data(QStringLiteral("OPEN"), s.curr_knisa, QString(), QString(), QString(), false);
        return;
    }

    if (stationSettings().sw_find_with_ws) {
        if (QAction* item = fastFindItem())
            item->setVisible(true);
        // False skips TestWs, so a service that does not work shows up only through the calls that
        // follow.
        bool testFirst = false;
        CheckWebServide(testFirst);
    }
    Tree& tree = Tree::load();
    // Cleared once shown, so a further OPEN does not repeat the text.
    if (!s.open_text.isEmpty()) {
        tipul_hodaa(QStringLiteral("ל"), s.open_text, QStringLiteral("כ"));
        s.open_text.clear();
    }

    // Age in calendar days, taken without sign: a file dated ten days ahead counts as 10 and is
    // renewed like an old one. At exactly 7 days the cache is already stale.
    qint64 age = kNoCache;
    const QFileInfo file(cache);
    if (file.exists() && !s.sw_tipul_open)
        age = std::abs(file.lastModified().date().daysTo(today));
    if (age >= kMenuCacheDays) {
        // Held during the request: processEvents can let another tipul_open in, and the flag keeps
        // that one from using the cache file as well.
        s.sw_tipul_open = true;
        update_globals_for_continue(QStringLiteral("EDIT_MENU"), QString(), QString(), QString(), QString(), QString());
        QCoreApplication::processEvents();
        send_data(QStringLiteral("EDIT_MENU"), QString(), QString(), QString(), QStringLiteral("menu_tree"), false);
        s.sw_tipul_open = false;
    } else {
        tree.build_tree_from_file();
        send_data(QStringLiteral("OK"), QString(), QString(), QString(), QString(), true);
    }
}

// Asks the service for the user's Dbase and keeps it in g_dbase. A VbError does not leave this
// method: it switches fast find off and tipul_open still goes on to the menu. test_first is only
// read.
void frm_tikshoret::CheckWebServide(bool& test_first) {
    const StackScope trace(QStringLiteral("frm_tikshoret_CheckWebServide"));
    StationSettings& st = stationSettings();
    SessionState& s = sessionState();
    try {
        RowPickerWs& list = listWs();
        // Copies, so that nothing the control does with its arguments reaches the station
        // settings.
        QString url = st.g_ws_url;
        bool sagur = st.sw_check_sagur;
        bool harshaot = st.sw_check_harshaot;
        list.SetWsUrl(url, sagur, harshaot);
        if (test_first)
            list.TestWs();
        QString database = list.GetSecondaryDb();
        QString user = vb::Trim(s.login_user);
        // Quotes in the name are doubled to stay inside the SQL literal: O'Neil is sent as
        // 'O''Neil'. The replacement works on a copy because it changes its string in place.
        const QString statement = QStringLiteral("SELECT Dbase FROM KOV_1 WHERE USER_NAME = '") +
                                  QString(user).replace(QLatin1Char('\''), QStringLiteral("''")) +
                                  QLatin1Char('\'');
        QString loginUser = s.login_user;
        QString password = s.login_password;
        list.FillGloblAdoFromSql(statement, database, loginUser, password);
        if (QAction* item = fastFindItem())
            item->setEnabled(false);
        // The message appears only when fast find was off before the call; from tipul_open, which
        // calls with it on, success is silent.
        if (!st.sw_find_with_ws) {
            st.sw_find_with_ws = true;
            MsgBox(QStringLiteral("Web Service Found, You Can work with FastFind."), msgbox::Information);
        }
        // The field is read before InitGloblRsToNull resets the control's record set.
        s.g_dbase = list.GetFieldFromGlobalRs(QStringLiteral("Dbase"), 0, 1);
        list.InitGloblRsToNull();
    } catch (const vb::VbError& e) {
        // Shown as well as enabled, since a call that did not come through tipul_open may find the
        // item still hidden.
        if (QAction* item = fastFindItem()) {
            item->setEnabled(true);
            item->setVisible(true);
        }
        // The service's fault text may repeat what it was given; the
        // password never reaches the error document.
        QString text = e.description();
        // Trimmed, so the password is found in the text with or without its padding; each
        // character becomes one asterisk.
        const QString password = vb::Trim(s.login_password);
        if (!password.isEmpty())
            text.replace(password, QString(password.size(), QLatin1Char('*')));
        write_err_doc_line(e.number(), text + QStringLiteral(" -->at frm_tikshoret:CheckWebServide"));
        // With this off, a later OPEN neither shows the item nor asks the service.
        st.sw_find_with_ws = false;
        MsgBox(QStringLiteral("Web Service Error, Can not Active 'Fast FIND'...."), msgbox::Exclamation);
    }
}

} // namespace veltra
