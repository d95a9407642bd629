#pragma once
// Whether a test has set the slices' count for every work to another than
// SlicedWork::kSliceSteps (SlicedWork::setSliceStepsForTesting): work that
// takes its steps in parts of a slice then takes them one a part, so that a
// slice may end after any of them.

namespace veltra {

bool slicedWorkCountSetForTesting();

} // namespace veltra
