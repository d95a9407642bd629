#pragma once
// Context help of the query designer: the help topic of the active control
// (or of the active window) shown as a small pop-up beside it, the way the
// designer's F1 asks for it.
//
// A widget carries its help number in the property "HelpContextID"; the
// designer's help file, program folder + "help_duv\help\RODEDUZ_E2Z.HLP",
// holds its topics as a settings file: a section per help number with the
// topic's text (rich text allowed) under "text".

#include <QString>

namespace veltra {

// The property that carries a widget's help number.
inline constexpr const char* kHelpContextIdProperty = "HelpContextID";

// The designer's help file.
QString designerHelpFile();

// True when a topic was shown.
bool show_help_context();

} // namespace veltra
