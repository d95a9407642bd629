#pragma once
// The routes the word processor hands a report's document to: the
// station's mail client and its fax route, as the preview's own PDF goes.

namespace veltra {

// Installed once when the client starts.
void install_word_processor_routes();

} // namespace veltra
