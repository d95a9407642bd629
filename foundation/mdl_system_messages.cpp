// The system module's messages to the user: coded notices on the message
// line, the host's questions and their answers, the end-of-printing notice,
// opening documents and the message sounds.

#include "mdl_system.h"

#include "BufferModule.h"
#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "VORIREV.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "frm_print.h"
#include "frm_tikshoret.h"
#include "kelet.h"
#include "mdl_Maintenance.h"
#include "mdl_sheilta.h"
#include "mdl_stop_key_board.h"
#include "message_box/message_beep.h"
#include "message_box/message_box.h"
#include "office/desktop_opener.h"
#include "print/print_preview.h"
#include "reports_state.h"
#include "screen_pointer.h"
#include "session_state.h"
#include "station_settings.h"
#include "vb/vb_values.h"

#include <QLineEdit>
#include <QStatusBar>
#include <QTimer>

#include <cmath>

namespace veltra {
namespace {

// Joined to a procedure's name to make the label guarded() receives; proc("sound") gives "sound---
// mdl_system".
const QString kModule = QStringLiteral("--- mdl_system");
QString proc(const char* name) { return QString::fromLatin1(name) + kModule; }

// These two letters serve both as switch values for tipul_hodaa and tipul_msg and as answer words
// sent to the host, so changing them changes what the host receives.
QString yes() { return QStringLiteral("כ"); }
QString no() { return QStringLiteral("ל"); }

// With takesDetail false, display_hodaa drops the caller's detail and passes an empty string in
// its place.
struct CodedMessage {
    const char* code;
    const char* text;
    bool takesDetail;
};

// Codes are compared in their letter case after trimming. Each code is also the key given to
// GetMessage, with the text beside it as the second argument. Codes that need two values or a menu
// caption are handled in display_hodaa before this table is searched.
const CodedMessage kCodedMessages[] = {
    {"record_not_saved", " התבצעו ברשומה שינויים שטרם נשמרו ", false},
    {"mistake_fld", "טעות בשדה $1", true},
    {"illegal_value", "ערך לא חוקי בשדה $1", true},
    {"exist_key", "קיים כבר מפתח כזה", false},
    {"pleas_wait", "אנא המתן מתבצעת העברת נתונים ל $1", true},
    {"no_path", "יש להזין שם קובץ ומסלולו", false},
    {"bad_file_name", "שם קובץ ו/או מסלול קובץ לא תקין : $1", true},
    {"illegal_date", "תאריך לא חוקי", false},
    {"illegal_time", "שעה שגויה", false},
    {"must_data", "חובה להזין ערך לשדה: $1", true},
    {"no_new_rec", "אין אפשרות להוסיף רשומה חדשה", false},
    {"no_numeric", "הערך שהוקש אינו מספר !!! ", false},
    {"no_numeric2", "הערך שהוקש אינו מספר !!! (נוסחאות חיבות להתחיל בסימן '=')", false},
    {"no_iturit", " אין איתורית לשדה זה", false},
    {"no_iturit_hakama", " אין איתורית / הקמה לשדה זה ", false},
    {"HAKAMA", " אין הקמה לשדה זה ", false},
    {"no_more_rows", "קצה תחום התצוגה, אין עוד נתונים להצגה", false},
    {"no_app", "התוכנה לא מותקנת, הפעולה הופסקה - $1", true},
    {"no_knisa", "הכניסה $1 אינה בתפריט", true},
};

// The key of a question that begins with a bracketed code: the characters
// between "[" and a "]" among its first eight (at most six); none otherwise.
std::optional<QString> bracketKey(const QString& text) {
    // For "[AB12] text" the bracket is found at 5 and the key is "AB12". A missing "]" gives -1
    // and no key. "[]" gives an empty key that is still present, which send_msg_answer treats like
    // none.
    const qsizetype close = vb::Left(text, 8).indexOf(QLatin1Char(']'));
    if (!text.startsWith(QLatin1Char('[')) || close < 1)
        return std::nullopt;
    return text.mid(1, close - 1);
}

// The answer word of a box's result.
QString answerWord(int answer) {
    // Cancel and No send the same word to the host. OK has no case of its own: it and any unlisted
    // result become "OK".
    switch (answer) {
    case msgbox::Cancel: return no();
    case msgbox::Abort: return QStringLiteral("ESC");
    case msgbox::Retry: return QStringLiteral("RETRY");
    case msgbox::Ignore: return QStringLiteral("IGNORE");
    case msgbox::Yes: return yes();
    case msgbox::No: return no();
    default: return QStringLiteral("OK");
    }
}

// The active child window's title for a query: the host's name of an input
// screen, the caption of any other window; none without an active child.
QString activeWindowTitle() {
    VORIREV* main = VORIREV::loaded();
    if (!main)
        return QString();
    // ObjectNotSet is taken to mean that no child window is active and yields an empty title;
    // other errors travel on to the guarded() call in send_msg_answer.
    try {
        QWidget* form = main->ActiveForm();
        if (const auto* screen = qobject_cast<const kelet*>(form))
            return screen->WindowCaptionFrom4gl;
        return form->windowTitle();
    } catch (const vb::VbError& e) {
        if (e.number() != vb::ObjectNotSet)
            throw;
        return QString();
    }
}

// The query that holds a host message's details, under the message details
// title.
void runDetailsQuery(const QString& key) {
    // The key is made exactly six characters wide: "AB12" gets two blanks at the end, and a longer
    // key passed to send_msg_answer is cut.
    sheilta_retrieve(activeWindowTitle(), key.leftJustified(6, QLatin1Char(' '), true),
                     GetCaption(QStringLiteral("NoticePaneSheiltaCaption"), QStringLiteral("פרטי הודעה")),
                     QString(20, QLatin1Char(' ')), QStringLiteral("0"));
}

void enablePrintMenuIfShown() {
    QWidget* menu = loadedForm(QStringLiteral("frm_print_menu"));
    // A menu that is loaded but hidden keeps its enabled state.
    if (menu && menu->isVisible())
        menu->setEnabled(true);
}

} // namespace

// Chooses the text by code, keeps it in g_hodaa_text and hands it to tipul_hodaa. A code that
// matches neither a branch nor a table row assigns nothing, so tipul_hodaa gets whatever
// g_hodaa_text already holds.
void display_hodaa(const QString& code, const QString& detail) {
    guarded(proc("display_hodaa"), [&] {
        ClearBuffer(true);
        FoundationState& s = foundationState();
        const QString trimmed = vb::Trim(code);
        if (trimmed == QLatin1String("flex_height")) {
            // The detail carries both heights: "300;250" puts 300 in $1 and 250 in $2. Any other
            // number of parts gives an empty text.
            const QStringList parts = detail.split(QLatin1Char(';'));
            s.g_hodaa_text = parts.size() == 2
                                 ? GetMessage(trimmed, QStringLiteral("גובה חלון שונה מ $1 ל $2"), parts[0], parts[1])
                                 : QString();
        } else if (trimmed == QLatin1String("takalat_4gl")) {
            // The detail is not used here; $1 is the menu caption held in the foundation state.
            s.g_hodaa_text = GetMessage(trimmed, QStringLiteral("תקלה, לתצוגת ההודעה בחר בתפריט $1"),
                                        s.g_takalat_menu_caption);
        } else {
            for (const CodedMessage& m : kCodedMessages) {
                if (trimmed != QLatin1String(m.code))
                    continue;
                QString about = m.takesDetail ? detail : QString();
                // A path or a program name is shown in visual order.
                if (trimmed == QLatin1String("bad_file_name") || trimmed == QLatin1String("no_app")) {
                    // In right-to-left mode "C:\a.txt" is passed as "txt.a\:C".
                    if (s.sw_rtl)
                        about = vb::StrReverse(about);
                    if (trimmed == QLatin1String("bad_file_name"))
                        about = vb::Trim(about);
                }
                // The table holds its texts as narrow UTF-8 strings, so they must be decoded as
                // UTF-8 and not as Latin-1 like the codes.
                s.g_hodaa_text = GetMessage(trimmed, QString::fromUtf8(m.text), about);
                break;
            }
        }
        tipul_hodaa(no(), s.g_hodaa_text, no());
    });
}

// Clears the message line, puts the question in a message box and passes the result to
// send_msg_answer. The style arrives as text, and long_form takes the yes() letter.
void tipul_msg(const QString& long_form, const QString& style, const QString& text) {
    guarded(proc("tipul_msg"), [&] {
        FoundationState& s = foundationState();
        if (VORIREV* main = VORIREV::loaded()) {
            main->Status_Msg->hide();
            // The status bar comes back unless the user has switched it off.
            main->StatusBar1->setVisible(s.sw_status_bar_visible);
            // A timeout still pending from an earlier message would otherwise fire while the box
            // is up or after it.
            main->Timer_Status_Msg->stop();
        }
        // Both calls must come before MsgBox, which returns only once the box has been answered.
        unlocked_mouse_and_key_board();
        resetScreenPointer();

        // Changes are made to a copy, because the details key is later read from the untouched
        // text, where the bracket still stands at the start.
        QString shown = text;
        // The length is measured without outer blanks, but the untrimmed text is passed on. With
        // 86 characters the text skips this step even when long_form is set.
        if (long_form == yes() && vb::Trim(shown).size() >= 87)
            shown = fill_hodaa_parms(shown);
        shown = FixTeur_kelet(shown, true);

        // A style of "36" means Yes and No buttons (4) with the question icon (32). The
        // right-to-left flag is added and not or-ed, so the incoming style must not contain it
        // already.
        int32_t boxStyle = int32_t(vb::Val(style));
        if (s.sw_rtl)
            boxStyle += msgbox::RightToLeft;
        const int32_t answer = MsgBox(shown, boxStyle);

        // The details key is the key of this question alone: a later
        // question without one is answered by its button.
        const std::optional<QString> key = bracketKey(text);
        // Other answers, and a Cancel without a key, leave the key stored earlier in place.
        if (answer == msgbox::Cancel && key)
            s.g_msg_details_key = *key;
        // "SH" together with the key is what lets send_msg_answer turn a Cancel into a details
        // query.
        send_msg_answer(int16_t(answer), QStringLiteral("SH"), key ? *key : QString());
    });
}

void send_msg_answer(int16_t answer, const QString& from, const QVariant& extra) {
    guarded(proc("send_msg_answer"), [&] {
        const QString key = extra.toString();
        // Cancel on a question with a key opens the details query and sends the host no answer
        // word. From another source, or with a blank key, Cancel goes to the host as no(). Without
        // a loaded session the answer is dropped.
        if (answer == msgbox::Cancel && from == QLatin1String("SH") && !vb::Trim(key).isEmpty()) {
            runDetailsQuery(key);
        } else if (frm_tikshoret* session = frm_tikshoret::loaded()) {
            // Forced: the host waits for the answer, "OK" included.
            session->send_data(answerWord(answer), QString(), QString(), QString(), QString(), true);
        }
        enablePrintMenuIfShown();
    });
}

// Unloads the message form, then either returns the user to the active input screen through txtMax
// or, with no enabled input screen to return to, calls StartRecoredBuffer. Without the main window
// it stops after unloading.
void frm_msg_unload() {
    guarded(proc("frm_msg_unload"), [] {
        unloadForm(loadedForm(QStringLiteral("frm_msg")));
        VORIREV* main = VORIREV::loaded();
        if (!main)
            return;
        kelet* screen = nullptr;
        // No active child leaves screen null, so it takes the same path as an active window that
        // is not an input screen.
        try {
            screen = qobject_cast<kelet*>(main->ActiveForm());
        } catch (const vb::VbError& e) {
            if (e.number() != vb::ObjectNotSet)
                throw;
        }
        if (!screen || !screen->isEnabled()) {
            StartRecoredBuffer(true);
            return;
        }
        // Set before the focus moves at the end, so the switch is already on when txtMax receives
        // it.
        foundationState().sw_txt_max = true;
        // The control is read before txtMax takes the focus away from it. Its place is the array
        // index for "sadot", the row for "flex" and 0 for anything else.
        if (QWidget* control = screen->ActiveControl()) {
            const QString name = control->objectName();
            if (name == QLatin1String("sadot"))
                SetBufferFocusPlace(name, control->property("Index").toInt());
            else if (name == QLatin1String("flex"))
                SetBufferFocusPlace(name, control->property("Row").toInt());
            else
                SetBufferFocusPlace(name, 0);
        }
        screen->txtMax->setFocus();
    });
}

void hodaa_sof_bizua() {
    guarded(proc("hodaa_sof_bizua"), [] {
        const ReportsState& reports = reportsState();
        if (reports.g_doch_output != QLatin1String("bizua"))
            return;
        // The report is shown, not printed: the line says nothing of a print
        // (hodaa_print_ended does, once one is done).
        if (reports.g_doch_max_pages != 0) {
            // A page limit other than 0 closes the stop-process window first; the preview gets the
            // focus only if it is loaded.
            closeFrmStopProccess();
            if (auto* preview = qobject_cast<frm_print*>(loadedForm(QStringLiteral("frm_print"))))
                preview->vp->setFocus();
        }
        // The stored text is reversed whatever sw_rtl says, unlike the page count in
        // hodaa_print_ended. A blank one is passed on as an empty text.
        const QString& asked = sessionState().g_hodaa_sof_bizua;
        tipul_hodaa(no(), vb::Trim(asked).isEmpty() ? QString() : vb::StrReverse(asked), no());
    });
}

void hodaa_print_ended(int pages) {
    guarded(proc("hodaa_print_ended"), [pages] {
        QString count = QString::number(pages);
        // Reversed like the other values placed in a right-to-left text: 12 pages are passed as
        // "21".
        if (foundationState().sw_rtl)
            count = vb::StrReverse(count);
        tipul_hodaa(no(), GetMessage(QStringLiteral("64"), QStringLiteral("ההדפסה הסתיימה הודפסו $1 דפים"), count), no());
    });
}

// Returns true only when the opener reports none of the three failures below. Empty paths and
// executables are answered with a message and never reach the opener.
bool open_doc_file(const QString& path, const QString& kind) {
    try {
        if (vb::Trim(path).isEmpty()) {
            // The kind only selects which notice an empty path gets.
            display_hodaa(kind == QLatin1String("no_iturit") ? QStringLiteral("no_iturit") : QStringLiteral("no_path"));
            return false;
        }
        if (desktop::isExecutable(path)) {
            // Documents are opened for the user; programs are not started here.
            QString text = GetMessage(QStringLiteral("no_exe_file"),
                                      QStringLiteral("לא ניתן לפתוח קובץ הפעלה: $1"), vb::Trim(path), QString(), QString());
            MsgBox(text, foundationState().sw_rtl ? msgbox::Exclamation + msgbox::RightToLeft : msgbox::Exclamation);
            return false;
        }
        const int32_t answer = general().open_doc(path);
        // Neither the file nor its folder found, or refused: nothing was opened.
        return answer != desktop::kFileNotFound && answer != desktop::kPathNotFound &&
               answer != desktop::kAccessDenied;
    } catch (...) {
        // Any exception becomes a plain false, so the caller cannot tell it from a path that was
        // refused.
        return false;
    }
}

void sound(const QString& kind) {
    guarded(proc("sound"), [&] {
        // With the station setting off, "HODAA" stays silent and does not fall through to the
        // default beep. The other kinds sound whatever the setting.
        if (kind == QLatin1String("HODAA")) {
            if (vb::Val(stationSettings().g_message_with_sound) == 1)
                msgbox::MessageBeep(msgbox::SimpleBeep);
        } else if (kind == QLatin1String("LOCKED")) {
            msgbox::MessageBeep(msgbox::AsteriskBeep);
        } else {
            msgbox::MessageBeep(msgbox::DefaultBeep);
        }
    });
}

} // namespace veltra
