#pragma once

#include <cstdint>
#include <string>

namespace tarnwick {

// The calls on files that differ between the systems, for the whole-file
// writer and the temporary outputs; one source per system. Each failure
// leaves errno as the system's reason.

// What a replacement of an existing file keeps of it: its owner and
// permissions on Linux, its attributes on Windows.
struct ExistingFile {
    uint32_t mode = 0;
    uint32_t owner = 0;
    uint32_t group = 0;
};

// What a plain "wb" open would say about a target: a folder, or a file this
// user may not write (read-only), is refused.
enum class TargetState { Missing, Writable, Refused };
TargetState StateOfTarget(const std::string& path, ExistingFile& existing);
void KeepWhatTheTargetHad(int fd, const ExistingFile& existing);

// A new, empty file opened for writing: never an existing file nor one
// reached through a link. A descriptor, or -1.
int CreateNewFile(const std::string& path);
// The target opened for writing in place, emptied, without waiting on a
// pipe. A descriptor, or -1.
int OpenInPlace(const std::string& path);

void CloseDescriptor(int fd);
// The descriptor's data on the disk.
bool SyncDescriptor(int fd);
// Puts from in the place of to, replacing it.
bool PutInPlace(const std::string& from, const std::string& to);
bool RemoveFile(const std::string& path);
// After a replacement, so that the new name is on the disk too (where the
// system keeps names apart from the data).
void SyncFolder(const std::string& folder);
// Whether this user may make a file in the folder.
bool MayCreateFilesIn(const std::string& folder);

} // namespace tarnwick
