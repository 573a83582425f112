#pragma once

#include <string>

namespace tarnwick {

// 0 when the path can be opened for reading, otherwise the system's reason.
// The open neither waits on a pipe nor takes a terminal.
int UnreadableReason(const std::string& path);

} // namespace tarnwick
