#include "z2u_func/c_general.h"

#include "folders/folders.h"
#include "input_lock/input_lock.h"
#include "keyboard/keyboard_layout.h"
#include "message_box/message_box.h"
#include "codepage/codepage.h"
#include "office/desktop_opener.h"
#include "profile/profile_file.h"
#include "vb/vb_clock.h"
#include "vb/vb_values.h"
#include "z2u_func/Module1.h"
#include "z2u_func/criteria_sql.h"
#include "z2u_func/date_checks.h"
#include "z2u_func/hebrew_order.h"
#include "z2u_func/host_constants.h"
#include "z2u_func/password_rules.h"
#include "z2u_func/record_compaction.h"

#include <QDir>

#include <algorithm>

namespace veltra::z2u {
namespace {

using input_lock::Kind;

// Windows' platform identifier of the NT family, the only one there is here.
constexpr int32_t kNtPlatform = 2;

const QString kBuiltInLeapYearMessage = QString::fromUtf8("השנה לא מעוברת , אין יום 29");
const QString kBuiltInDayMessage = QString::fromUtf8("יום חורג ממספר הימים בחודש");
const QString kBuiltInDateMessage = QString::fromUtf8("שגיאה בתאריך, תאריך לא הגיוני");

// The field types typed in Hebrew.
bool isHebrewFieldType(const QVariant& type) {
    static constexpr int kHebrewTypes[] = {141, 128, 14, 999, 502, 501, 384, 504};
    const std::optional<double> n = vb::numericValue(type);
    return n && std::find(std::begin(kHebrewTypes), std::end(kHebrewTypes), *n) != std::end(kHebrewTypes);
}

// The column types whose values are numbers.
bool isNumericColumnType(const QVariant& type) {
    const std::optional<double> n = vb::numericValue(type);
    return n && (*n == 1 || *n == 5 || *n == 261);
}

// A character's code in the code page; one it cannot hold reads as "?", as
// the language's code function gives it.
int codeOf(QChar c) {
    const int code = codepage::code(c);
    return code < 0 ? '?' : code;
}

// The text without the blanks around it, as a view into it.
QStringView blankTrimmed(QStringView text) {
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

// A text-order conversion of the caller's text, trimmed first when asked:
// the caller's own text is trimmed too when it is handed over to change (and
// copied only when it has blanks to lose); a constant one is read through a
// view. The result is the conversion's one buffer.
template <class Text, class Convert>
QString converted(const QString& procedure, Text& text, bool trim, Convert convert) {
    return trapped(procedure, [&] {
        const QStringView trimmed = trim ? blankTrimmed(text) : QStringView(text);
        if constexpr (!std::is_const_v<Text>) {
            if (trimmed.size() != text.size())
                text = trimmed.toString();
            return convert(QStringView(text));
        } else {
            return convert(trimmed);
        }
    });
}

// The message of a failed date check: the client's text when it set one.
QString dateMessage(DateVerdict verdict) {
    const LibraryState& s = libraryState();
    auto pick = [](const QString& set, const QString& builtIn) { return set.isEmpty() ? builtIn : set; };
    switch (verdict) {
    case DateVerdict::NoLeapDay: return pick(s.leapYearMessage, kBuiltInLeapYearMessage);
    case DateVerdict::DayBeyondMonth: return pick(s.dayMessage, kBuiltInDayMessage);
    default: return pick(s.dateMessage, kBuiltInDateMessage);
    }
}

} // namespace

c_general::c_general(QObject* parent) : QObject(parent) {}

QString c_general::get_system_path() {
    return trapped(QStringLiteral("get_system_path--- mdl_system"),
                   [] { return QDir::cleanPath(folders::specialFolder(37)); });
}

void c_general::unlocked_mouse() {
    trapped(QStringLiteral("unlocked_mouse"), [] { input_lock::unlock(Kind::Mouse); });
}

void c_general::unlocked_key_board() {
    trapped(QStringLiteral("unlocked_key_board"), [] { input_lock::unlock(Kind::Keyboard); });
}

void c_general::unlocked_mouse_and_key_board() {
    trapped(QStringLiteral("unlocked_mouse_and_key_board"), [] {
        input_lock::unlock(Kind::Keyboard);
        input_lock::unlock(Kind::Mouse);
    });
}

void c_general::locked_mouse() {
    trapped(QStringLiteral("locked_mouse"), [] { input_lock::lock(Kind::Mouse); });
}

void c_general::locked_key_board() {
    trapped(QStringLiteral("locked_key_board"), [] { input_lock::lock(Kind::Keyboard); });
}

void c_general::locked_mouse_and_key_board() {
    trapped(QStringLiteral("locked_mouse_and_key_board"), [] {
        input_lock::lock(Kind::Keyboard);
        input_lock::lock(Kind::Mouse);
    });
}

int32_t c_general::open_doc(const QString& DocName) {
    return trapped(QStringLiteral("open_doc"), [&] { return desktop::openDocument(DocName); });
}

void c_general::press_keys(uint8_t w_key) {
    trapped(QStringLiteral("press_keys --- Veltra_z2u_func.dll"), [&] {
        if (get_sys_shell_interface() == kNtPlatform)
            keyboard::toggleLockKey(w_key);
    });
}

int32_t c_general::convert_constants(const QVariant& w_key) {
    return trapped(QStringLiteral("convert_constants"), [&] {
        // An empty value compares equal to the empty word; a value that is not
        // a text cannot be compared with the words at all.
        if (!w_key.isValid())
            return hostConstant(QString());
        if (w_key.typeId() != QMetaType::QString)
            throw vb::VbError(vb::TypeMismatch);
        return hostConstant(w_key.toString());
    });
}

bool c_general::check_single_sign(const QString& w_place, const QString& w_chr) {
    return trapped(QStringLiteral("check_single_sign"), [&] { return signAllowed(w_place, w_chr); });
}

// The calling thread sleeps, as the original's Sleep did: the caller relies on
// no other handler (host records, timers, the watchdog) running in the middle
// of it, and input typed meanwhile waits in the window system's queue and
// arrives afterwards, in order. An event loop would run all of those inside
// the caller.
void c_general::Delay(float Seconds) {
    trapped(QStringLiteral("Delay"), [&] {
        const int32_t ms = vb::CLng(double(Seconds) * 1000.0);
        // A negative wait would be an endless one to the system's sleep.
        if (ms > 0)
            vb::Sleep(ms);
    });
}

QString c_general::hide_password(const QString& w_pass) {
    return trapped(QStringLiteral("hide_password"), [&] { return scrambledPassword(w_pass); });
}

QString c_general::check_password(const QString& w_pass) {
    return trapped(QStringLiteral("check_password"), [&] { return passwordIfAllowed(w_pass); });
}

int16_t c_general::lexicon(const QString& st1, const QString& st2) {
    return trapped(QStringLiteral("lexicon"), [&]() -> int16_t {
        qsizetype i = 0;
        while (i < st1.size() && i < st2.size() && st1[i] == st2[i])
            ++i;
        if (i >= st1.size() && i >= st2.size())
            return 0;
        if (i >= st1.size())
            return -1;
        if (i >= st2.size())
            return 1;
        return int16_t(codeOf(st1[i]) - codeOf(st2[i]));
    });
}

QString c_general::str_replce_chars(QString& Str, const QString& a, const QString& b) {
    return trapped(QStringLiteral("str_replce_chars"), [&] {
        if (a.size() == 1 && !b.isEmpty())
            Str.replace(a[0], b[0]);
        return Str;
    });
}

QString c_general::GetMachineUserName() {
    return trapped(QStringLiteral("GetMachineUserName"), [] { return folders::userName(); });
}

QString c_general::get_windows_temporary_path(const QString& w_file_name) {
    return trapped(QStringLiteral("get_windows_temporary_path"),
                   [&] { return folders::privateTempFolder() + w_file_name; });
}

QString c_general::edit_sql_data(const QString& w_data, const QVariant& w_type, const QString& w_sade,
                                 int16_t w_came_from) {
    return trapped(QStringLiteral("edit_sql_data"), [&] {
        return criterionCondition(w_data, isNumericColumnType(w_type), w_sade, w_came_from);
    });
}

void c_general::press_alt_shift(const QVariant& w_type) {
    trapped(QStringLiteral("press_alt_shift"), [&] {
        keyboard::activateLayout(isHebrewFieldType(w_type) ? keyboard::kHebrewLayout
                                                           : keyboard::kEnglishLayout);
    });
}

QString c_general::FixTeur(QString& Inst, bool ToDoTrim) {
    return converted(QStringLiteral(" FixTeur"), Inst, ToDoTrim,
                     [](QStringView text) { return reverseLatinRuns(text, LeadingJoin::BlankBetweenBoth); });
}

QString c_general::FixTeur(const QString& Inst, bool ToDoTrim) {
    return converted(QStringLiteral(" FixTeur"), Inst, ToDoTrim,
                     [](QStringView text) { return reverseLatinRuns(text, LeadingJoin::BlankBetweenBoth); });
}

QString c_general::FixTeur_for_doch(QString& Inst) {
    return converted(QStringLiteral(" FixTeur_for_doch"), Inst, true,
                     [](QStringView text) { return reverseHebrewRuns(text, HebrewRunMarks::Report); });
}

QString c_general::FixTeur_for_doch(const QString& Inst) {
    return converted(QStringLiteral(" FixTeur_for_doch"), Inst, true,
                     [](QStringView text) { return reverseHebrewRuns(text, HebrewRunMarks::Report); });
}

QString c_general::FixTeur_shalom(QString& Inst) {
    return converted(QStringLiteral(" FixTeur_shalom"), Inst, true,
                     [](QStringView text) { return reverseHebrewRuns(text, HebrewRunMarks::Greeting); });
}

QString c_general::FixTeur_shalom(const QString& Inst) {
    return converted(QStringLiteral(" FixTeur_shalom"), Inst, true,
                     [](QStringView text) { return reverseHebrewRuns(text, HebrewRunMarks::Greeting); });
}

QString c_general::FixTeur_doch(QString& Inst) {
    return trapped(QStringLiteral(" FixTeur_doch"), [&] {
        Inst = moveFinalMarkToFront(blankTrimmed(Inst));
        return reverseLatinRuns(Inst, LeadingJoin::AlwaysBlank);
    });
}

// A constant text is read through a view when its final character stays
// where it is: no copy of it is made.
QString c_general::FixTeur_doch(const QString& Inst) {
    const QStringView trimmed = blankTrimmed(Inst);
    if (!finalMarkMoves(trimmed))
        return trapped(QStringLiteral(" FixTeur_doch"),
                       [&] { return reverseLatinRuns(trimmed, LeadingJoin::AlwaysBlank); });
    QString own = Inst;
    return FixTeur_doch(own);
}

int32_t c_general::get_sys_shell_interface() { return kNtPlatform; }

QString c_general::get_kind_send_to(const QString& w_str) {
    return trapped(QStringLiteral("get_kind_send_to---mdl_system"), [&] {
        if (vb::Trim(w_str).isEmpty())
            return QString();
        for (QChar c : w_str) {
            const bool faxCharacter = c == QLatin1Char(' ') || c == QLatin1Char(',') ||
                                      c == QLatin1Char('-') ||
                                      (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
            if (!faxCharacter)
                return QStringLiteral("EMAIL");
        }
        return QStringLiteral("FAX");
    });
}

bool c_general::check_date(const QString& w_str_date) {
    const DateVerdict verdict = checkDateText(w_str_date);
    if (verdict == DateVerdict::Valid)
        return true;
    // The verdict box reads left to right whatever the interface direction.
    msgbox::show(nullptr, dateMessage(verdict), msgbox::Critical, QString::fromLatin1(kLibraryName));
    return false;
}

bool c_general::checkDateWithOutMessage(const QString& w_str_date, QString& errMsg) {
    const DateVerdict verdict = checkDateText(w_str_date);
    if (verdict == DateVerdict::Valid)
        return true;
    errMsg = dateMessage(verdict);
    return false;
}

QDate c_general::MonthBegin(const QVariant& vbdate) {
    return trapped(QStringLiteral("MonthBegin---mdl_general"),
                   [&] { return monthBegin(vb::CDate(vbdate)); });
}

QDate c_general::MonthEnd(const QVariant& vbdate) {
    return trapped(QStringLiteral("MonthEnd---mdl_general"), [&] { return monthEnd(vb::CDate(vbdate)); });
}

bool c_general::IsLeapYear(int16_t TestYear) {
    return trapped(QStringLiteral("IsLeapYear---mdl_general"), [&] { return isLeapYear(TestYear); });
}

void c_general::WriteToIniFile(const QString& appName, const QString& KeyName, const QString& DataString,
                               const QString& FileName) {
    const QString path = folders::toNativePath(FileName);
    if (KeyName.isEmpty() && DataString.isEmpty())
        profile::deleteSection(appName, path);
    else if (!DataString.isEmpty())
        profile::writeString(appName, KeyName, DataString, path);
    else
        profile::deleteKey(appName, KeyName, path);
}

QString c_general::ReadFromIniFile(const QString& appName, const QString& KeyName, const QString& FileName,
                                   const QVariant& MyDefault) {
    // The default as text, as the language writes it ("True" for a true
    // flag); a value with no text form is the caller's error.
    QString fallback;
    if (MyDefault.typeId() == QMetaType::Bool)
        fallback = MyDefault.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    else if (!MyDefault.isValid() || MyDefault.canConvert<QString>())
        fallback = MyDefault.toString();
    else
        throw vb::VbError(vb::TypeMismatch);
    return profile::readString(appName, KeyName, fallback, folders::toNativePath(FileName));
}

QString c_general::expand_str(const QString& Str) {
    return trapped(QStringLiteral("expand_str"), [&] { return expandBlankRuns(Str); });
}

QString c_general::compact_str(QString& Str) {
    return trapped(QStringLiteral("compact_str"), [&] {
        Str = compactBlankRuns(Str);
        return Str;
    });
}

QString c_general::compact_str(const QString& Str) {
    QString own = Str;
    return compact_str(own);
}

void c_general::Concat(QString& Dest, const QString& Source) {
    trapped(QStringLiteral("Concat"), [&] {
        Dest += Source;
        Dest += QLatin1Char(' ');
    });
}

void c_general::VeltraZ2uFuncErrString(const QString& value) { libraryState().errorTemplate = value; }
void c_general::LeapYearErrString(const QString& value) { libraryState().leapYearMessage = value; }
void c_general::DayErrString(const QString& value) { libraryState().dayMessage = value; }
void c_general::DateErrString(const QString& value) { libraryState().dateMessage = value; }
void c_general::ErrorStrString(const QString& value) { libraryState().outOfResources = value; }
void c_general::RightToLeftValue(bool value) { libraryState().rightToLeft = value; }

} // namespace veltra::z2u
