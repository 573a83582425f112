#pragma once

#include <QString>

#include <string>

namespace tarnwick {

// Paths and names travel through the program as the file system's bytes
// and are shown as text. A name that is not valid UTF-8 is only shown
// approximately, so whatever must find the file again keeps its bytes.
QString FromFileSystemBytes(const std::string& bytes);
std::string FileSystemBytes(const QString& text);

} // namespace tarnwick
