#include "ui/widgets/local_file_url.h"

namespace tarnwick {

std::optional<std::string> LocalPathOfUrl(const QUrl& url)
{
    // A file URL naming another host is not a file of this machine.
    const QString host = url.host();
    if (!url.isLocalFile() || !(host.isEmpty() || host == QLatin1String("localhost")))
        return std::nullopt;
    const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    // A NUL byte ("%00") would cut the path short and name another file.
    if (path.isEmpty() || path.contains('\0'))
        return std::nullopt;
    return path.toStdString();
}

std::vector<std::string> LocalPathsOfUrls(const QList<QUrl>& urls)
{
    std::vector<std::string> paths;
    for (const QUrl& url : urls) {
        if (std::optional<std::string> path = LocalPathOfUrl(url))
            paths.push_back(std::move(*path));
    }
    return paths;
}

} // namespace tarnwick
