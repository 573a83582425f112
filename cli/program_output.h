#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tarnwick {

// The program's own line for standard error: "tarnwick-cli: ", the text and
// a line end.
std::string DiagnosticLine(std::string_view text);

// The text of a line that tells of something done all the same, not a
// failure: "warning: " and the text, in the chosen language, so that
// leaving out the lines with ": warning: " leaves the failures.
std::string WarningText(std::string_view text);

// Writes the text and flushes the stream, so that a reader at the other end
// of a pipe has it at once. A write whose reader has gone ends the program
// as SIGPIPE would, unless that is ignored. The first failure on standard
// output is kept for StandardOutputWritten.
void WriteNow(std::FILE* stream, std::string_view text);

// Closes standard output. False, with "write error" and the reason on
// standard error, when any write to it failed.
bool StandardOutputWritten();

} // namespace tarnwick
