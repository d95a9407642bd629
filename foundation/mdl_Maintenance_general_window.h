#pragma once
// The general window's three modes: arranging the child windows
// ("arrange_window"), the look of negative numbers ("design_fields") and
// the code of a program to open ("open_program").

#include <QVariant>

namespace veltra {

// Loads the general window, prepares it for the mode and shows it modally
// in the middle of the screen; returns when it closes. Any other mode shows
// it with only the confirm and cancel captions set.
void open_general_window(const QVariant& mode);

// The negative-number sample: "-12" in the colour (a colour number), "(12)"
// when brackets is True or 1 (a checked check box).
void set_prop_lbl_example(const QVariant& brackets, const QVariant& colour);

} // namespace veltra
