#pragma once
// The five button pictures of the record navigation bar, drawn in blue: a
// triangle against a bar for the first and the last record, a plain triangle
// for the previous and the next, a star with a triangle for a new record.

#include <QIcon>

namespace veltra::record_stepper {

enum class StepPicture { First, Previous, Next, Last, New };

QIcon stepPicture(StepPicture which);

} // namespace veltra::record_stepper
