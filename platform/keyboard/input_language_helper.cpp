/*
 * Passes each language switch to activateLayout with a fixed layout, and registers the component's
 * creator under its identifier.
 */
#include "keyboard/input_language_helper.h"

#include "keyboard/keyboard_layout.h"
#include "object_factory/object_factory.h"

namespace veltra::keyboard {

void InputLanguageHelper::LoadHebrewKeyboardLayout() { activateLayout(kHebrewLayout); }

void InputLanguageHelper::LoadEnglishKeyboardLayout() { activateLayout(kEnglishLayout); }

void register_KeyboardTongue() {
    // The creator makes a new helper without a parent at each call.
    ObjectFactory::registerClass(QString::fromLatin1(kInputLanguageHelperId),
                                 [] { return new InputLanguageHelper; });
}

} // namespace veltra::keyboard
