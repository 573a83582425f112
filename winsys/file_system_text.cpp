/*
 * Converts names between file-system bytes and text through Qt's file name encoding, and makes
 * control characters visible for display.
 */
#include "winsys/file_system_text.h"

#include <QFile>

namespace tarnwick {

QString FromFileSystemBytes(const std::string& bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

std::string FileSystemBytes(const QString& text)
{
    return QFile::encodeName(text).toStdString();
}

QString OnOneLine(QString text)
{
    constexpr char16_t kFirstPicture = u'\u2400';
    constexpr char16_t kDeletePicture = u'\u2421';
    // Each replacement is one for one, so the length stays: a tab (0x09) becomes U+2409.
    for (QChar& c : text) {
        if (c.unicode() < 0x20)
            c = QChar(static_cast<char16_t>(kFirstPicture + c.unicode()));
        else if (c.unicode() == 0x7F)
            c = QChar(kDeletePicture);
    }
    return text;
}

} // namespace tarnwick
