#include "LanguageModule.h"

#include "keyboard/keyboard_layout.h"

#include <QString>
#include <QSysInfo>

namespace veltra {

void SetKeyboardLanguage(int32_t& language) {
    if (language == 0)
        keyboard::activateLayout(keyboard::kHebrewLayout);
    else if (language == 1)
        keyboard::activateLayout(keyboard::kEnglishLayout);
}

bool IsWow64() {
    return QSysInfo::buildCpuArchitecture() != QSysInfo::currentCpuArchitecture() &&
           QSysInfo::WordSize == 32;
}

// Every system the client runs on has the input services those options use.
bool IsWin8OrLater() { return true; }

} // namespace veltra
