/*
 * Writes new content to a temporary file in the target's folder and renames it over the target
 * once it is synced and closed. Create settles which file is meant and opens the descriptor, Write
 * fills it, and Commit or Discard ends the work. An empty m_temporaryPath with m_file open means
 * the target itself is being overwritten, so there is nothing to rename or remove. The temporary
 * file stays registered for removal on exit until it has been renamed or deleted.
 */
#include "engine/files/whole_file_writer.h"

#include "engine/files/file_calls.h"
#include "engine/files/native_path.h"
#include "engine/files/temporary_outputs.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <random>

namespace tarnwick {

namespace {

namespace fs = std::filesystem;

constexpr int kNameAttempts = 100;
// The kernel's own limit on the links one path lookup follows.
constexpr int kMaxLinkHops = 40;

// The file a path finally names, its links followed one by one: a link may
// point at a file that does not exist yet, which a write then creates.
// Nothing, with errno ELOOP, when the links never end.
std::optional<std::string> FollowLinks(std::string path)
{
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code error;
        // A path where nothing exists is no link either, so the target of a dangling link is
        // returned as the file to create.
        if (!fs::is_symlink(fs::symlink_status(NativePath(path), error)))
            return path;
        // For /a/link holding ../b/x the next path is /a/../b/x.
        const fs::path target = fs::read_symlink(NativePath(path), error);
        if (error)
            return path;
        // A relative target counts from the link's folder; an absolute one
        // replaces the whole path.
        path = PathText(NativePath(path).parent_path() / target);
    }
    errno = ELOOP;
    return std::nullopt;
}

std::string FolderOf(const std::string& path)
{
    const fs::path folder = NativePath(path).parent_path();
    // A bare name such as out.ogg has no parent path and lies in the current folder.
    return folder.empty() ? std::string(".") : PathText(folder);
}

std::string RandomSuffix()
{
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    // The bounds are inclusive and sizeof counts the closing zero: 36 characters make 37 bytes, so
    // the last index is 35.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
    std::string suffix(8, ' ');
    for (char& c : suffix)
        c = kAlphabet[pick(source)];
    return suffix;
}

} // namespace

WholeFileWriter::WholeFileWriter(std::string targetPath)
    : m_targetPath(std::move(targetPath))
{
}

WholeFileWriter::~WholeFileWriter()
{
    Discard();
}

bool WholeFileWriter::Create()
{
    const std::optional<std::string> target = FollowLinks(m_targetPath);
    if (!target)
        return false;
    // Kept resolved, so that the rename in Commit replaces the file and not the link to it.
    m_targetPath = *target;
    ExistingFile existing;
    const TargetState state = StateOfTarget(m_targetPath, existing);
    if (state == TargetState::Refused)
        return false;

    int fd = -1;
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
        // A short name of our own, so that the longest target names still fit.
        m_temporaryPath = PathText(NativePath(FolderOf(m_targetPath)) / (".tarnwick-" + RandomSuffix() + ".tmp"));
        fd = CreateTemporaryOutput(m_temporaryPath);
        // Only a name already taken is worth another try; other errors would come back with each
        // new name.
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd >= 0) {
        if (state == TargetState::Writable)
            KeepWhatTheTargetHad(fd, existing);
    } else {
        m_temporaryPath.clear();
        // Overwriting in place is only for a folder that forbids new files. After another error,
        // such as a full disk, the target is not emptied.
        if (state == TargetState::Writable && (errno == EACCES || errno == EPERM))
            fd = OpenInPlace(m_targetPath);
        if (fd < 0)
            return false;
    }
    m_file = ::fdopen(fd, "wb");
    if (m_file == nullptr) {
        const int error = errno;
        CloseDescriptor(fd);
        Discard();
        errno = error;
        return false;
    }
    return true;
}

bool WholeFileWriter::Write(const void* bytes, std::size_t count)
{
    return m_file != nullptr && std::fwrite(bytes, 1, count, m_file) == count;
}

bool WholeFileWriter::Commit()
{
    if (m_file == nullptr) {
        errno = EBADF;
        return false;
    }
    // fflush hands the buffered bytes to the system and the sync puts them on the disk, both
    // before the rename can expose the new content.
    const bool synced = std::fflush(m_file) == 0 && SyncDescriptor(::fileno(m_file));
    const int syncError = errno;
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    if (!synced || !closed) {
        // The close may have changed errno since; if only the close failed, its own errno stands.
        if (!synced)
            errno = syncError;
        Discard();
        return false;
    }
    if (m_temporaryPath.empty())
        return true;
    if (!PutInPlace(m_temporaryPath, m_targetPath)) {
        Discard();
        return false;
    }
    // Unregistered only after the rename, so that an interrupt before it still finds the temporary
    // file.
    UnregisterTemporaryOutput(m_temporaryPath);
    m_temporaryPath.clear();
    SyncFolder(FolderOf(m_targetPath));
    return true;
}

void WholeFileWriter::Discard()
{
    // Callers report the errno of what failed before, so the cleanup must not change it.
    const int error = errno;
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temporaryPath.empty()) {
        RemoveFile(m_temporaryPath);
        UnregisterTemporaryOutput(m_temporaryPath);
        m_temporaryPath.clear();
    }
    errno = error;
}

bool CanWriteWholeFile(const std::string& path)
{
    const std::optional<std::string> target = FollowLinks(path);
    if (!target)
        return false;
    ExistingFile existing;
    switch (StateOfTarget(*target, existing)) {
    case TargetState::Missing:
        return MayCreateFilesIn(FolderOf(*target));
    case TargetState::Writable:
        return true;
    case TargetState::Refused:
        break;
    }
    return false;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes)
{
    WholeFileWriter writer(path);
    // When a step fails, the writer's destructor discards what was written.
    return writer.Create() && writer.Write(bytes.data(), bytes.size()) && writer.Commit();
}

} // namespace tarnwick
