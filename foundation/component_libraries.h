#pragma once
// The one start-up step that puts every component library's classes into
// the object factory. The program calls it before anything else; the tests
// call the same function, so a library the program forgets is missing in
// the tests too.

namespace veltra {

void register_component_libraries();

} // namespace veltra
