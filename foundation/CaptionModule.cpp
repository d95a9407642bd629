/*
 * Finds texts by key in the message and caption files whose paths stand in the shared foundation
 * state, and gives the caller's default when a file or a text is missing. GetMessage and
 * GetCaption both pass through lookUp, which reads the entry for g_language and may settle that
 * language itself. SetDefaultCaptions copies texts into globals and into the general() helper, so
 * the paths, the language and sw_rtl must be set before it runs; a later change of language does
 * not reach those copies until it runs again.
 */
#include "CaptionModule.h"

#include "foundation_state.h"
#include "profile/profile_file.h"

#include <QFileInfo>

namespace veltra {
namespace {

// The text of key in the current language, or empty; the language becomes
// "english" for the rest of the run the first time it is found empty.
QString lookUp(const QString& key, const QString& path) {
    FoundationState& s = foundationState();
    if (s.g_language.isEmpty())
        s.g_language = QStringLiteral("english");
    // The empty default lets the callers tell a missing text from a found one and use their own.
    return general().ReadFromIniFile(key, s.g_language, path, QString());
}

} // namespace

QString GetMessage(const QString& key, const QString& defaultText, const QString& p1, const QString& p2,
                   const QString& p3) {
    const QString& path = foundationState().g_messages_ini_path;
    QString text;
    if (FileExists(path))
        text = lookUp(key, path);
    if (text.isEmpty())
        text = defaultText;
    // The markers are filled in the default text too. The order counts: text put in for $1 is
    // searched again for $2 and $3, so p1 "a$2" with p2 "b" ends as "ab". An empty parameter
    // removes its marker.
    text.replace(QStringLiteral("$1"), p1);
    text.replace(QStringLiteral("$2"), p2);
    text.replace(QStringLiteral("$3"), p3);
    return text;
}

QString GetCaption(const QString& key, const QString& defaultText) {
    const QString& path = foundationState().g_caption_ini_path;
    if (!FileExists(path))
        return defaultText;
    QString text = lookUp(key, path);
    // This return comes before the edition names are exchanged, so a default for mdi_caption_0 is
    // shown exactly as the caller wrote it.
    if (text.isEmpty())
        return defaultText;
    // The main window's title names the edition this program is.
    if (key == QLatin1String("mdi_caption_0")) {
        // lookUp has already replaced an empty language with "english", so this test sees the
        // language the text was really read in.
        if (foundationState().g_language == QLatin1String("english"))
            text.replace(QStringLiteral("Veltra Z2U"), QStringLiteral("Veltra Plus"));
        else
            text.replace(QStringLiteral("ולטרה Z2U"), QStringLiteral("ולטרה פלוס"));
    }
    return text;
}

bool FileExists(const QString& path) {
    if (path.isEmpty())
        return false;
    // A folder of that name exists but does not count, so callers can go on to read the path as a
    // file.
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

IniSectionNames GetIniSectionNames(const QString& path) {
    IniSectionNames result;
    // Without the file the caller gets a count of 0 and an empty list, so a loop over the names
    // needs no test of its own.
    if (!FileExists(path))
        return result;
    result.names = profile::sectionNames(path);
    result.count = int(result.names.size());
    return result;
}

void SetDefaultCaptions() {
    FoundationState& s = foundationState();
    struct Loaded {
        const char* key;
        const char* defaultText;
        QString FoundationState::*global;
    };
    // Each row ties a catalogue key and its default to the global that receives the text; a
    // further caption needs a row here and a member in FoundationState.
    static const Loaded kLoaded[] = {
        {"frmGeneralWindowCaption1", "עיצוב תאים", &FoundationState::g_frm_general_window_caption1},
        {"frmGeneralWindowCaption2", "סידור חלונות", &FoundationState::g_frm_general_window_caption2},
        {"frmGeneralWindowCaption3", "פתיחת תוכנית", &FoundationState::g_frm_general_window_caption3},
        {"GeneralWindowCmdOp0Caption", "אישור", &FoundationState::g_general_window_cmd_op0_caption},
        {"GeneralWindowCmdOp1Caption", "ביטול", &FoundationState::g_general_window_cmd_op1_caption},
        {"TakalatMenuCaption", "הצגת תקלה", &FoundationState::g_takalat_menu_caption},
        {"Total1Caption", "סיכום", &FoundationState::g_total1_caption},
        {"Total2Caption", "אחוזים", &FoundationState::g_total2_caption},
        {"Total3Caption", "מספר מופעים", &FoundationState::g_total3_caption},
        {"Total4Caption", "ממוצע", &FoundationState::g_total4_caption},
        {"Total5Caption", "מקסימום", &FoundationState::g_total5_caption},
        {"Total6Caption", "מינימום", &FoundationState::g_total6_caption},
    };
    for (const Loaded& caption : kLoaded)
        s.*caption.global = GetCaption(QString::fromLatin1(caption.key), QString::fromUtf8(caption.defaultText));

    // The list is built by appending, so without this a second call would double it. Each caption
    // is followed by a bar, the last one too: six captions give six bars.
    s.g_total_captions.clear();
    for (const QString* caption : {&s.g_total1_caption, &s.g_total2_caption, &s.g_total3_caption,
                                   &s.g_total4_caption, &s.g_total5_caption, &s.g_total6_caption})
        s.g_total_captions += *caption + QLatin1Char('|');

    // The defaults here are empty, so a text absent from the catalogue reaches the helper as an
    // empty one. The messages are fetched without parameters, which strips any $1 to $3 from them.
    z2u::c_general& g = general();
    g.VeltraZ2uFuncErrString(GetMessage(QStringLiteral("VeltraZ2uFuncErr"), QString()));
    g.LeapYearErrString(GetMessage(QStringLiteral("LeapYearErr"), QString()));
    g.DayErrString(GetMessage(QStringLiteral("DayErr"), QString()));
    g.DateErrString(GetMessage(QStringLiteral("DateErr"), QString()));
    g.ErrorStrString(GetCaption(QStringLiteral("veltraZ2uFuncDllErrorStr"), QString()));
    g.RightToLeftValue(s.sw_rtl);
}

} // namespace veltra
