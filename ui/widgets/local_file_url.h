#pragma once

#include <QList>
#include <QUrl>

#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// The file system path a dropped URL names, as the file system's bytes;
// nothing for a URL that is not a local file. Taken from the URL's
// percent-encoded form, so that a name that is not valid UTF-8 keeps its
// bytes (QUrl::toLocalFile would replace them).
std::optional<std::string> LocalPathOfUrl(const QUrl& url);

// The paths of those URLs that name local files, in their order.
std::vector<std::string> LocalPathsOfUrls(const QList<QUrl>& urls);

} // namespace tarnwick
