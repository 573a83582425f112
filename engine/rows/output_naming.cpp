#include "engine/rows/output_naming.h"

namespace tarnwick {

std::string OutputFileName(const std::string& inputName, const std::string& appendText)
{
    const size_t dot = inputName.rfind('.');
    return inputName.substr(0, dot) + appendText + ".ogg";
}

std::string ConversionStatusLine(const std::string& inputName, const std::string& outputName)
{
    return inputName + " -> " + outputName;
}

} // namespace tarnwick
