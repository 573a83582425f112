#pragma once

#include <cstdio>
#include <string>

namespace tarnwick {

// Whether the stream is a terminal (a console on Windows).
bool IsTerminal(std::FILE* stream);
// Columns of the terminal behind the stream; 80 when it cannot be told.
int TerminalColumns(std::FILE* stream);

// The text cut to fit in columns - 1 terminal columns, never inside a UTF-8
// character; characters beyond ASCII count as two columns (most of those
// shown here are Japanese, which take two).
std::string FitToTerminalWidth(const std::string& text, int columns);

// The terminal columns the text takes, counted as above.
int TextColumns(const std::string& text);

} // namespace tarnwick
