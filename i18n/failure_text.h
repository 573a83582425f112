#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// The system's reason for an errno value in the chosen language: the
// program's own words for the errors that opening, reading and writing
// files meet, the C library's for any other.
std::string SystemErrorText(int error);

// A failure in the chosen language: its text, the system's reason (when
// systemError is not 0) and the fault found in the file (a text of the
// program holding %1 ... for its arguments, when not empty), joined by
// ": "; the parts that are empty are left out.
std::string FailureText(std::string_view text, int systemError, std::string_view faultText = {},
                        const std::vector<std::string>& faultArguments = {});

} // namespace tarnwick
