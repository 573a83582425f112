#pragma once

#include <string>

// The temporary files of the outputs being written, known process-wide so
// that a program ended from outside (Ctrl-C) can remove them before it goes.
void RegisterTemporaryOutput(const std::string& path);
void UnregisterTemporaryOutput(const std::string& path);

// Removes every registered file and keeps the registry locked for good, so
// that no encode registers another one meanwhile: only for a process that
// ends right after.
void RemoveTemporaryOutputsForExit();
