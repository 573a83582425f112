#pragma once

#include <string>

namespace tarnwick {

// The name of a row's output: the input name cut at its last "." (a name
// without one is kept whole), then the append text and ".ogg".
std::string OutputFileName(const std::string& inputName, const std::string& appendText);

// What the status line shows while a row is converted.
std::string ConversionStatusLine(const std::string& inputName, const std::string& outputName);

} // namespace tarnwick
