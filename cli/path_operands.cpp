#include "cli/path_operands.h"

#include "cli/program_output.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace tarnwick {

namespace {

constexpr const char* kStandardInput = "-";

// 0 when the path can be opened for reading, otherwise the system's reason.
// The open neither waits on a pipe nor takes a terminal.
int UnreadableReason(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

// Appends the paths read from the stream up to its end, skipping empty
// ones. 0, or the system's reason when the stream could not be read.
int ReadPathList(std::FILE* stream, char separator, std::vector<std::string>& paths)
{
    std::string path;
    for (int c; (c = std::getc(stream)) != EOF;) {
        if (c != separator) {
            path += static_cast<char>(c);
        } else if (!path.empty()) {
            paths.push_back(path);
            path.clear();
        }
    }
    const int reason = std::ferror(stream) ? errno : 0;
    if (!path.empty())
        paths.push_back(path);
    return reason;
}

void Report(const std::string& path, int reason)
{
    WriteNow(stderr, DiagnosticLine(WithReason(path, reason)));
}

} // namespace

bool AddCommandPaths(const std::vector<std::string>& paths, char separator, FileRowModel& model)
{
    bool allRead = true;
    const auto add = [&](const std::string& path) {
        if (const int reason = UnreadableReason(path)) {
            Report(path, reason);
            allRead = false;
        } else {
            model.AddDroppedPath(path);
        }
    };
    for (const std::string& path : paths) {
        if (path != kStandardInput) {
            add(path);
            continue;
        }
        std::vector<std::string> listed;
        if (const int reason = ReadPathList(stdin, separator, listed)) {
            Report(path, reason);
            allRead = false;
        }
        for (const std::string& listedPath : listed)
            add(listedPath);
    }
    return allRead;
}

} // namespace tarnwick
