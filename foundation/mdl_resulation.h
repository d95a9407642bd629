#pragma once
// The screen the client's windows are laid out for.

namespace veltra {

// Measures the screen once: its size in pixels at 15 twips a pixel.
void get_resolution();

} // namespace veltra
