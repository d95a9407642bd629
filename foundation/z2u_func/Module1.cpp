/*
 * Keeps the state shared by the whole library and turns run-time errors into its error box. A body
 * run by runTrapped that throws leads to show_dll_error, which takes its text from dllErrorText
 * and its reading direction from the shared state. Template and direction are read when the error
 * is shown, so a changed setting applies from the next box on.
 */
#include "z2u_func/Module1.h"

#include "message_box/message_box.h"
#include "vb/vb_values.h"

#include <new>
#include <stdexcept>

namespace veltra::z2u {
namespace {

const QString kBuiltInTemplate = QString::fromUtf8(
    "מספר השגיאה: $1 $2 תאור השגיאה: $3 $4 השגיאה ארעה בפרוצדורה: $5 $6");
const QString kBuiltInOutOfResources =
    QString::fromUtf8("אין די משאבים במערכת, יש לסגור יישום אחד לפחות .....");
const QString kLibraryTag = QStringLiteral("dll--> veltra_z2u_func");

// A text of blanks only counts as not set, so the built-in one is used.
bool isBlank(const QString& text) { return vb::Trim(text).isEmpty(); }

// Each "$1" to "$6" of the template replaced, in one pass, so a value that
// itself holds "$n" stays as it is.
QString fillTemplate(const QString& tmpl, const QString (&values)[6]) {
    QString out;
    out.reserve(tmpl.size() + 128);
    for (qsizetype i = 0; i < tmpl.size(); ++i) {
        // A "$" at the end, "$0" or "$7" is copied as it stands; "$12" gives the first value
        // followed by "2".
        if (tmpl[i] == QLatin1Char('$') && i + 1 < tmpl.size() && tmpl[i + 1] >= QLatin1Char('1') &&
            tmpl[i + 1] <= QLatin1Char('6')) {
            out += values[tmpl[i + 1].unicode() - '1'];
            ++i;
        } else {
            out += tmpl[i];
        }
    }
    return out;
}

} // namespace

LibraryState& libraryState() {
    // Created on the first call, so it does not depend on the order in which globals are
    // initialised.
    static LibraryState state;
    return state;
}

QString dllErrorText(int number, const QString& description, const QString& procedure) {
    const LibraryState& s = libraryState();
    QString shownDescription = description;
    if (number == vb::OutOfMemory)
        shownDescription = isBlank(s.outOfResources) ? kBuiltInOutOfResources : s.outOfResources;
    const QString tmpl = isBlank(s.errorTemplate) ? kBuiltInTemplate : s.errorTemplate;
    const QString lineBreak = QStringLiteral("\r\n");
    // The position decides the mark: values[0] is "$1". With error 13 in "Delay", the template "$1
    // / $5" gives "13 / Delay".
    const QString values[6] = {QString::number(number), lineBreak, shownDescription,
                               lineBreak, procedure, kLibraryTag};
    return fillTemplate(tmpl, values);
}

void show_dll_error(int number, const QString& description, const QString& procedure) {
    int style = msgbox::Critical;
    if (libraryState().rightToLeft)
        style |= msgbox::RightToLeft;
    msgbox::show(nullptr, dllErrorText(number, description, procedure), style,
                 QString::fromLatin1(kLibraryName));
}

bool runTrapped(const QString& procedure, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const vb::VbError& e) {
        show_dll_error(e.number(), e.description(), procedure);
    } catch (const std::bad_alloc&) {
        show_dll_error(vb::OutOfMemory, vb::errorDescription(vb::OutOfMemory), procedure);
    } catch (const std::length_error&) {
        // Standard containers throw this when asked for more than their maximum size. Exception
        // types not listed here pass on to the caller.
        show_dll_error(vb::OutOfMemory, vb::errorDescription(vb::OutOfMemory), procedure);
    }
    return false;
}

} // namespace veltra::z2u
