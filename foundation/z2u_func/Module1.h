#pragma once
// The library's private module: the state every object of the library
// shares, the library's error box and the trap every member runs in.

#include <QString>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace veltra::z2u {

// The pointer position record filled by c_mouse.
struct POINTAPI {
    int32_t X = 0;
    int32_t Y = 0;
};

// One copy for the whole library, on the user-interface thread.
struct LibraryState {
    QString errorTemplate;   // VeltraZ2uFuncErrString
    QString leapYearMessage; // LeapYearErrString
    QString dayMessage;      // DayErrString
    QString dateMessage;     // DateErrString
    QString outOfResources;  // ErrorStrString
    bool rightToLeft = false; // RightToLeftValue
    POINTAPI pointer;
};

LibraryState& libraryState();

// The title of the library's boxes.
inline constexpr char kLibraryName[] = "Veltra_z2u_func";

// The error box's text for an error raised in a procedure: the template
// with $1 the number, $2 and $4 line breaks, $3 the description (the
// out-of-resources text for error 7), $5 the procedure and $6 the library.
QString dllErrorText(int number, const QString& description, const QString& procedure);

// Shows that text in a critical box (right-to-left when RightToLeftValue
// was set true).
void show_dll_error(int number, const QString& description, const QString& procedure);

// Runs body. A run-time error escaping it (a veltra::vb::VbError, or running
// out of memory: error 7) is shown in the error box under the procedure's
// name, and false is returned.
bool runTrapped(const QString& procedure, const std::function<void()>& body);

// A member's body run in the trap: its result, or the result type's empty
// value (empty text, zero, false) after a reported error.
template <class Body>
std::invoke_result_t<Body> trapped(const QString& procedure, Body&& body) {
    using Result = std::invoke_result_t<Body>;
    if constexpr (std::is_void_v<Result>) {
        runTrapped(procedure, body);
    } else {
        Result result{};
        runTrapped(procedure, [&] { result = body(); });
        return result;
    }
}

} // namespace veltra::z2u
