#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// An output written beside its final path and put in place only when it is
// complete, so that a failed encode never leaves a half-written file and
// never harms an existing one. Destroying it uncommitted removes the
// temporary file.
class PendingOutputFile {
public:
    explicit PendingOutputFile(std::string outputPath);
    ~PendingOutputFile();
    PendingOutputFile(const PendingOutputFile&) = delete;
    PendingOutputFile& operator=(const PendingOutputFile&) = delete;

    // Each of these that fails leaves the system's reason in errno.

    // Creates the temporary file. False where fopen(outputPath, "wb") would
    // fail too: a missing or unwritable folder, an existing output that is
    // read-only or a folder.
    bool Create();

    bool Write(const void* bytes, std::size_t count);

    // Flushes, syncs and closes the temporary file, then renames it over the
    // output path. False when any of that fails.
    bool Commit();

    // Closes and removes the temporary file; the output path is untouched.
    void Discard();

private:

    std::string outputPath_;
    std::string temporaryPath_;
    std::FILE* file_ = nullptr;
};
