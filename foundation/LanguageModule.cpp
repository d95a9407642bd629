/*
 * Switches the keyboard between Hebrew and English. pressAltShift chooses by field type and
 * SetKeyboardLanguage by number; both use sw_win8_or_later to pick either
 * LoadKeyboardLayoutByHelper or the general() object. The remaining functions answer questions
 * about the system.
 */
#include "LanguageModule.h"

#include "foundation_state.h"
#include "keyboard/input_language_helper.h"
#include "mdl_system.h"
#include "object_factory/object_factory.h"
#include "vb/vb_values.h"

#include <QSysInfo>
#include <algorithm>
#include <memory>

namespace veltra {
namespace {

// Field types of the helper object's language switch for each language.
constexpr int32_t kHebrewFieldType = 128;
constexpr int32_t kEnglishFieldType = 0;

} // namespace

bool isHebrewFieldType(int32_t field_type) {
    static constexpr int32_t kHebrewTypes[] = {141, 128, 14, 999, 502, 501, 384, 504};
    return std::find(std::begin(kHebrewTypes), std::end(kHebrewTypes), field_type) != std::end(kHebrewTypes);
}

void pressAltShift(int32_t field_type) {
    try {
        const FoundationState& s = foundationState();
        // Outside the right-to-left interface the user's keyboard language is left alone.
        if (!s.sw_rtl)
            return;
        // The older way takes the field type itself; the newer one needs it reduced to a language,
        // so type 14 gives 0, Hebrew, and type 7 gives 1.
        if (!s.sw_win8_or_later)
            general().press_alt_shift(field_type);
        else
            LoadKeyboardLayoutByHelper(isHebrewFieldType(field_type) ? 0 : 1);
    } catch (const vb::VbError& e) {
        // A field whose language cannot be switched is still typed into.
        tipul_vb_err(e.number(), e.description(), QStringLiteral("pressAltShift--- LanguageModule"), false);
    }
}

void SetKeyboardLanguage(int32_t language) {
    if (language != 0 && language != 1)
        return;
    if (foundationState().sw_win8_or_later)
        LoadKeyboardLayoutByHelper(language);
    else
        general().press_alt_shift(language == 0 ? kHebrewFieldType : kEnglishFieldType);
}

void LoadKeyboardLayoutByHelper(int32_t language) {
    std::unique_ptr<keyboard::InputLanguageHelper> helper(
        ObjectFactory::createAs<keyboard::InputLanguageHelper>(QString::fromLatin1(keyboard::kInputLanguageHelperId)));
    // pressAltShift catches this error and reports it, while SetKeyboardLanguage lets it through.
    if (!helper)
        throw vb::VbError(vb::CannotCreateObject);
    if (language != 0)
        helper->LoadEnglishKeyboardLayout();
    else
        helper->LoadHebrewKeyboardLayout();
}

bool IsWin8OrLater(const std::optional<WindowsVersion>& version) {
    if (!version)
        return false;
    // The minor number counts only for major 6: 6.1 is false, 6.2 is true, and 10.0 is true by its
    // major number alone.
    return version->major > 6 || (version->major == 6 && version->minor >= 2);
}

bool IsWin8OrLater() { return IsWin8OrLater(std::nullopt); }

bool IsWow64() {
    // Both tests are needed: a 64-bit build run on another architecture also differs from the
    // system, but its word size is 64.
    return QSysInfo::buildCpuArchitecture() != QSysInfo::currentCpuArchitecture() &&
           QSysInfo::WordSize == 32;
}

} // namespace veltra
