#pragma once

#include <string>

namespace tarnwick {

// The temporary files of the outputs (and settings) being written, known
// process-wide so that a program ended from outside (Ctrl-C) can remove
// them before it goes.

// Creates path as a new, empty file open for writing (mode 0666 under the
// umask; never an existing file nor through a link) and registers it in the
// same step, so that an interrupt finds every temporary file that exists.
// The descriptor, or -1 with errno set.
int CreateTemporaryOutput(const std::string& path);
void UnregisterTemporaryOutput(const std::string& path);

// Removes every registered file and keeps the registry locked for good, so
// that no encode creates another one meanwhile: only for a process that
// ends right after.
void RemoveTemporaryOutputsForExit();

} // namespace tarnwick
