#pragma once

#include <string>

namespace tarnwick {

// Text is UTF-8 inside the program and UTF-16 at every Windows call.
std::wstring WideOf(const std::string& utf8);
std::string Utf8Of(const std::wstring& wide);

// The errno value that stands for a Windows error code, so that a failure
// reads as it does on Linux ("No such file or directory").
int ErrnoOfWindowsError(unsigned long error);

} // namespace tarnwick
