#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace tarnwick {

// Writes a file whole, for the outputs and the settings alike. The new
// content goes to a temporary file beside the target and is renamed over it
// only when complete, so that a failure leaves no half-written file and does
// not harm the file it would replace. A target that is a symbolic link is
// written through the link: the file it points to is replaced, the link
// stays. Where no temporary file can be made (a folder this user cannot
// write) but the existing target is writable, the target is overwritten in
// place, as a plain write would do it; a failure there can leave it cut
// short, as it would a plain write. Each failing call leaves errno as the
// system set it. Destroying an uncommitted writer discards its content.
class WholeFileWriter {
public:
    explicit WholeFileWriter(std::string targetPath);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Starts the new content. False where fopen(targetPath, "wb") would fail
    // too: a missing or unwritable folder for a new file, an existing target
    // that is read-only or a folder, links that lead round in a loop.
    bool Create();

    bool Write(const void* bytes, std::size_t count);

    // Flushes and syncs the new content and puts it in place, then syncs the
    // folder. False when any of that fails.
    bool Commit();

    // Drops the new content: the temporary file goes, the target stays as it
    // was. A target overwritten in place keeps what was written so far.
    void Discard();

private:
    std::string m_targetPath;
    // Empty while nothing is open and when the target is written in place.
    std::string m_temporaryPath;
    std::FILE* m_file = nullptr;
};

// Whether WholeFileWriter(path).Create() would succeed as far as the
// permissions tell, found without creating or opening any file.
bool CanWriteWholeFile(const std::string& path);

// Makes bytes the whole content of the file at path.
bool WriteWholeFile(const std::string& path, std::string_view bytes);

} // namespace tarnwick
