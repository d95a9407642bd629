#pragma once
// General: the library's private helper class; ShowForm opens a document
// window, modal (waiting until it is closed) or not.

namespace veltra {

class frmDocument;

class General {
public:
    // Returns the window when it is shown without blocking; a modal window
    // is gone when this returns.
    frmDocument* ShowForm(int modality);
};

} // namespace veltra
