#pragma once

#include <QString>

#include <string>

namespace tarnwick {

// Paths and names travel through the program as the file system's bytes
// and are shown as text. A name that is not valid UTF-8 is only shown
// approximately, so whatever must find the file again keeps its bytes.
QString FromFileSystemBytes(const std::string& bytes);
std::string FileSystemBytes(const QString& text);

// The text on one line: a control character (a newline or a tab in a file
// name) as its visible picture, U+2400 and on ("␊", "␉"), so that one name
// stays one row.
QString OnOneLine(QString text);

} // namespace tarnwick
