#pragma once
// The keyboard-language component the client creates by the programmatic
// identifier "KeyboardTongue.InputLanguageHelper" for each switch: it makes
// the Hebrew or the English layout the client's active one.

#include <QObject>

namespace veltra::keyboard {

class InputLanguageHelper : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE void LoadHebrewKeyboardLayout();
    Q_INVOKABLE void LoadEnglishKeyboardLayout();
};

inline constexpr char kInputLanguageHelperId[] = "KeyboardTongue.InputLanguageHelper";

// Puts the component into the object factory.
void register_KeyboardTongue();

} // namespace veltra::keyboard
