// The communication form's command-line reader: the switches the starter of
// the client passes, turned into session values before the login.

#include "frm_tikshoret.h"

#include "MsgBoxModule.h"
#include "StackModule.h"
#include "VORIREV.h"
#include "directory_user.h"
#include "foundation_state.h"
#include "mdl_batch_sets.h"
#include "mdl_system.h"
#include "session_state.h"

#include "message_box/message_box.h"
#include "vb/vb_values.h"

#include <QFile>
#include <array>
#include <optional>

namespace veltra {
namespace {

// Positions are those of the original's 16-bit integers.
constexpr qsizetype kLongestLine = 32767;

// A letter's place in this list is also its index into the first and taken arrays of
// tipul_command, so a new switch needs its letter here and a case in apply_command_switch.
// Matching is case-sensitive.
constexpr std::array<char, 15> kSwitches = {'E', 'U', 'P', 'C', 'H', 'S', 'M', 'K',
                                            'L', 'F', 'D', 'Z', 'W', 'B', 'A'};

// The -1 for an unknown letter makes tipul_command stop reading the line.
int switchIndex(QChar letter) {
    for (size_t i = 0; i < kSwitches.size(); ++i) {
        if (letter == QLatin1Char(kSwitches[i]))
            return int(i);
    }
    return -1;
}

// InStr with 1-based positions; 0 when not found.
qsizetype instr(qsizetype start, const QString& text, QStringView what) {
    if (start < 1)
        start = 1;
    const qsizetype at = text.indexOf(what, start - 1);
    return at < 0 ? 0 : at + 1;
}

// Anything else, an empty value included, counts as off.
bool isOnOrTrue(const QString& value) {
    const QString upper = value.toUpper();
    return upper == QLatin1String("1") || upper == QLatin1String("TRUE");
}

} // namespace

// The value starts three places after the slash, past the letter and one separator of any kind. In
// "/U:DANA /P:x" first is 1, the value starts at 4, the blank stands at 8, so length is 4, the
// value is "DANA" and scan becomes 8. Without a delimiter the value runs to the end of the line
// and scan lands beyond it, which ends the caller's loop.
std::optional<QString> frm_tikshoret::tipul_part_of_command(qsizetype slash, qsizetype first, const QString& command,
                                                             qsizetype& scan, QChar delimiter) {
    const qsizetype valueStart = first + 3;
    const qsizetype end = instr(valueStart, command, QStringView(&delimiter, 1));
    const qsizetype length = end > 0 ? end - valueStart : command.size() - (slash + 1);
    scan = valueStart + length;
    if (length <= 0)
        return std::nullopt;
    return vb::Mid(command, valueStart, length);
}

void frm_tikshoret::tipul_command(const QString& command) {
    StartFunction(QStringLiteral("frm_tikshoret_tipul_command"));
    SessionState& session = sessionState();
    // User and password are kept as blank-padded text of 20 and 10 characters; /U and /P keep to
    // the same widths.
    session.login_user = QString(20, QLatin1Char(' '));
    session.login_password = QString(10, QLatin1Char(' '));
    session.g_criteria_state = 0;
    session.sw_batch = false;
    directory_user_ = false;
    // The handed password goes in before the switches are read, so a /P with a value replaces it
    // and an empty /P leaves it. It is taken once: clear() makes it null, and a second call skips
    // this block. Blanking it does not touch login_password, because a QString detaches before it
    // is written to.
    if (!handed_password_.isNull()) {
        session.login_password = handed_password_.left(10).leftJustified(10);
        handed_password_.fill(QLatin1Char(' '));
        handed_password_.clear();
    }

    // The check comes after the resets, so a line that is too long still leaves fresh login
    // values, with no switch applied.
    if (command.size() > kLongestLine) {
        display_takala(QStringLiteral("err_command"));
        return;
    }

    std::array<qsizetype, kSwitches.size()> first{};
    bool any = false;
    for (size_t i = 0; i < kSwitches.size(); ++i) {
        const QChar pair[2] = {QLatin1Char('/'), QLatin1Char(kSwitches[i])};
        first[i] = instr(1, command, QStringView(pair, 2));
        any = any || first[i] > 0;
    }
    bool traceRestarted = false;
    if (!command.isEmpty() && any) {
        std::array<bool, kSwitches.size()> taken{};
        qsizetype scan = 1;
        for (;;) {
            const qsizetype slash = instr(scan, command, u"/");
            if (slash == 0)
                break;
            // slash is 1-based and the index 0-based, so command[slash] is the character after the
            // slash. A slash at the very end gives a null character, which is no switch.
            const int index = switchIndex(slash < command.size() ? command[slash] : QChar());
            // An unknown letter ends the reading: in "/U:A /X /P:B" the /P is not reached.
            if (index < 0)
                break;
            const char letter = kSwitches[size_t(index)];
            // A repeated switch is passed over, so "/U:A /U:B" keeps A. /K counts only once an
            // entry is set, so /E has to stand before it; a /K passed over for that reason is not
            // marked as taken.
            if (taken[size_t(index)] || (letter == 'K' && vb::Trim(session.curr_knisa).isEmpty())) {
                scan = slash + 1;
                continue;
            }
            if ((letter == 'U' || letter == 'P') && directory_user_) {
                taken[size_t(index)] = true;
                scan = slash + 1;
                continue;
            }
            // The value of /L may hold blanks and slashes, so it runs to the closing brace instead
            // of the next blank.
            const QChar delimiter = letter == 'L' ? QLatin1Char('}') : QLatin1Char(' ');
            const std::optional<QString> value =
                tipul_part_of_command(slash, first[size_t(index)], command, scan, delimiter);
            apply_command_switch(letter, value);
            traceRestarted = traceRestarted || letter == 'W';
            taken[size_t(index)] = true;
            // At most one character is left here, too few for a slash and its letter.
            if (scan >= command.size())
                break;
        }
    }
    // After /W has restarted the trace, the function's end is not recorded, since its start was
    // recorded before the restart.
    if (!traceRestarted)
        EndFunction(QStringLiteral("frm_tikshoret_tipul_command"));
}

// For the text switches a missing value leaves the setting as it was. /F, /D and /A act only on
// "1" or "true", while /Z also switches off on any other value.
void frm_tikshoret::apply_command_switch(char letter, const std::optional<QString>& value) {
    SessionState& session = sessionState();
    FoundationState& foundation = foundationState();
    const QString text = value.value_or(QString());
    switch (letter) {
    case 'E':
        if (value)
            session.curr_knisa = *value;
        break;
    case 'U':
        if (value)
            session.login_user = value->left(20).leftJustified(20);
        break;
    case 'P':
        if (value)
            session.login_password = value->left(10).leftJustified(10);
        break;
    case 'C':
        if (value)
            conc = *value;
        break;
    case 'H':
        if (value)
            hevra = *value;
        break;
    case 'S':
        if (value)
            shana = *value;
        break;
    case 'M':
        if (value)
            session.run_program_parm = *value;
        break;
    case 'K':
        if (value)
            session.g_key_list_parms = *value;
        break;
    case 'L':
        if (value)
            session.g_link_parms = *value;
        // The brace that opens the value is dropped: "/L:{1=a b}" arrives as "{1=a b" and is kept
        // as "1=a b".
        if (!session.g_link_parms.isEmpty())
            session.g_link_parms.remove(0, 1);
        // State 3 makes tipul_continue run the criteria command at a CONTINUE and go on to state
        // 2.
        session.g_criteria_state = 3;
        break;
    case 'F':
        if (isOnOrTrue(text)) {
            session.sw_log_to_file = true;
            if (QFile::exists(foundation.path_comm_log))
                QFile::remove(foundation.path_comm_log);
            VORIREV::get().f_write_file_Click();
        }
        break;
    case 'D':
        if (isOnOrTrue(text))
            session.sw_keep_connection = true;
        break;
    case 'Z':
        session.sw_msg_log = isOnOrTrue(text);
        break;
    case 'W':
        foundation.sw_stack_log = true;
        // The numbers are not carried over as they are: "3" gives mode 1, "2" gives mode 2 and
        // anything else mode 0. Both fields are set before StartLog runs.
        foundation.g_stack_log_mode = text == QLatin1String("3") ? 1 : text == QLatin1String("2") ? 2 : 0;
        StartLog();
        break;
    case 'B':
        take_batch_switch(text);
        break;
    case 'A':
        if (isOnOrTrue(text))
            take_directory_user();
        break;
    default:
        break;
    }
}

// The value is two parts and an optional third, split at commas. "10,20,Email" has its commas at 3
// and 6, which gives "10", "20" and the e-mail flag; the third part need only contain "Email", in
// that spelling. The batch stays off without a comma, with a blank part, or when no entry is set
// yet, so /E has to come before /B.
void frm_tikshoret::take_batch_switch(const QString& value) {
    SessionState& session = sessionState();
    session.sw_batch = false;
    if (vb::Trim(session.curr_knisa).isEmpty())
        return;
    const qsizetype c1 = instr(1, value, u",");
    if (c1 == 0)
        return;
    const QString firstPart = vb::Left(value, c1 - 1);
    const qsizetype c2 = instr(c1 + 1, value, u",");
    QString secondPart;
    if (c2 == 0) {
        secondPart = vb::Mid(value, c1 + 1);
    } else {
        secondPart = vb::Mid(value, c1 + 1, c2 - c1 - 1);
        if (vb::Mid(value, c2 + 1).contains(QLatin1String("Email")))
            session.sw_batch_email = true;
    }
    if (vb::Trim(firstPart).isEmpty() || vb::Trim(secondPart).isEmpty())
        return;
    session.sw_batch = true;
    session.g_batch_step = 0;
    FillSetBatchSteps(firstPart, secondPart);
}

// Without a directory user, or without the installation's sign-on password
// to go with it, the line goes on as if /A were not there.
void frm_tikshoret::take_directory_user() {
    SessionState& session = sessionState();
    const QString before = session.login_user;
    // While this is set, later /U and /P switches are skipped; earlier ones are overwritten here,
    // so their order against /A does not matter when the sign-on succeeds. On failure it is reset,
    // and a later /U or /P counts again.
    directory_user_ = true;
    session.login_user = getADUserName().left(20).leftJustified(20);
    // A failed lookup is recognised by this text within the first 20 characters of the name; the
    // sign-on password is then not asked for.
    const bool noUser = session.login_user.contains(QLatin1String("user_err"));
    const QString password = noUser ? QString() : directory_sign_on_password();
    if (noUser || password.isEmpty()) {
        directory_user_ = false;
        if (!noUser)
            session.login_user = before;
        MsgBox(QStringLiteral("Error getting user from AD"), msgbox::OkOnly, QStringLiteral("Error getting user"));
        return;
    }
    session.login_password = password.leftJustified(10);
}

} // namespace veltra
