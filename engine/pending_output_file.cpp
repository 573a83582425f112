#include "engine/pending_output_file.h"

#include "engine/temporary_outputs.h"

#include <cerrno>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kNameAttempts = 100;

// Whether a plain "wb" open of the path could succeed as far as the path
// itself goes; opened for appending so that nothing is truncated.
bool ExistingOutputIsWritable(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    ::close(fd);
    return true;
}

std::string RandomSuffix()
{
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
    std::string suffix(8, ' ');
    for (char& c : suffix)
        c = kAlphabet[pick(source)];
    return suffix;
}

} // namespace

PendingOutputFile::PendingOutputFile(std::string outputPath)
    : outputPath_(std::move(outputPath))
{
}

PendingOutputFile::~PendingOutputFile()
{
    Discard();
}

bool PendingOutputFile::Create()
{
    if (!ExistingOutputIsWritable(outputPath_))
        return false;
    const std::filesystem::path folder = std::filesystem::path(outputPath_).parent_path();
    int fd = -1;
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
        // A short name of our own, so that the longest output names still fit.
        temporaryPath_ = (folder / (".tarnwick-" + RandomSuffix() + ".tmp")).string();
        // 0666 under the umask, as fopen would create the output.
        fd = ::open(temporaryPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        temporaryPath_.clear();
        return false;
    }
    RegisterTemporaryOutput(temporaryPath_);
    // Replacing an existing output keeps its permissions, as truncating it would.
    struct stat existing {};
    if (::stat(outputPath_.c_str(), &existing) == 0)
        ::fchmod(fd, existing.st_mode & 07777);
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) {
        ::close(fd);
        Discard();
        return false;
    }
    return true;
}

bool PendingOutputFile::Write(const void* bytes, std::size_t count)
{
    return std::fwrite(bytes, 1, count, file_) == count;
}

bool PendingOutputFile::Commit()
{
    const bool flushed = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!flushed || !closed || std::rename(temporaryPath_.c_str(), outputPath_.c_str()) != 0)
        return false;
    UnregisterTemporaryOutput(temporaryPath_);
    temporaryPath_.clear();
    return true;
}

void PendingOutputFile::Discard()
{
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporaryPath_.empty()) {
        ::unlink(temporaryPath_.c_str());
        UnregisterTemporaryOutput(temporaryPath_);
        temporaryPath_.clear();
    }
}
