#pragma once
// A secret handed from one client process to the client it starts, through
// the new process's standard input: the starter writes the secret as one
// line (code page 1255, ended by a line feed) and closes the pipe, so the
// secret never stands on a command line where any user of the machine could
// read it.

#include <QString>
#include <optional>

namespace veltra::process {

// Whether the standard input is a terminal (a person started the program).
bool standardInputIsTerminal();

// The first line of the standard input, without its line end, read within
// the time-out; the text up to the end when the input ends first. None when
// the time runs out, on a read error, or when the line is longer than
// kMaxHandedSecret characters. Never waits longer than the time-out.
constexpr int kMaxHandedSecret = 256;
std::optional<QString> readHandedSecret(int timeoutMs);

} // namespace veltra::process
