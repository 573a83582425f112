#include "cli/path_operands.h"

#include "cli/program_output.h"
#include "engine/rows/file_listing.h"
#include "i18n/failure_text.h"

#include <cerrno>
#include <cstdio>

namespace tarnwick {

namespace {

constexpr const char* kStandardInput = "-";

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
    WriteNow(stderr, DiagnosticLine(FailureText(path, reason)));
}

} // namespace

bool AddCommandPaths(const std::vector<std::string>& paths, char separator, bool searchSub, FileRowModel& model)
{
    bool allRead = true;
    ListingRequest request;
    request.searchSub = searchSub;
    for (const std::string& path : paths) {
        if (path != kStandardInput) {
            request.paths.push_back(path);
            continue;
        }
        if (const int reason = ReadPathList(stdin, separator, request.paths)) {
            Report(path, reason);
            allRead = false;
        }
    }
    // Told on a listing thread, while this one only waits for the rows.
    request.unreadable = [&](size_t index, int reason) {
        Report(request.paths[index], reason);
        allRead = false;
    };
    model.Append(ListFiles(request));
    return allRead;
}

} // namespace tarnwick
