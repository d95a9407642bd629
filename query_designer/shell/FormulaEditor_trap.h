#pragma once
// The trap every public member and procedure of FormulaEditor runs in
// (included by the member files only).

#include "shell/FormulaEditor.h"
#include "shell/mdl_general.h"

namespace veltra::qry {

// A flag of the control raised for the length of a call and lowered
// however the call ends, an error included.
class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RaisedFlag() { flag_ = false; }
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;

private:
    bool& flag_;
};

// Each error the trap reports is counted, so that a caller can tell a
// member's empty value after an error from a real answer.
template <class R, class Body>
R FormulaEditor::member(const char* name, R fallback, Body&& body) {
    bool finished = false;
    R result = trap_designer(this, designerLabel(QString::fromLatin1(name)), std::move(fallback), [&]() -> R {
        R value = std::forward<Body>(body)();
        finished = true;
        return value;
    });
    if (!finished)
        ++state_.trapped_errors;
    return result;
}

template <class Body>
void FormulaEditor::member(const char* name, Body&& body) {
    member(name, true, [&] {
        std::forward<Body>(body)();
        return true;
    });
}

template <class Check>
bool FormulaEditor::check_ran(Check&& check, bool& result) {
    const int before = state_.trapped_errors;
    result = std::forward<Check>(check)();
    return state_.trapped_errors == before;
}

} // namespace veltra::qry
