/*
 * Builds a stdio stream over a private copy of some bytes with fopencookie, whose callbacks share
 * one heap record as their cookie. Reads and seeks move the record's position, and its flag makes
 * the failure happen once. The stream owns the record: closing it runs Close, which frees it.
 */
#include "tests/support/failing_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <sys/types.h>

namespace tarnwick {

namespace {

struct FailingBytes {
    Bytes bytes;
    int64_t failAt;
    bool failed = false;
    int64_t position = 0;
};

ssize_t ReadUpToTheFailure(void* cookie, char* buffer, size_t size)
{
    auto& stream = *static_cast<FailingBytes*>(cookie);
    int64_t end =
        std::min<int64_t>(stream.position + static_cast<int64_t>(size), static_cast<int64_t>(stream.bytes.size()));
    // A read that would cross failAt is cut short there, so the error falls to the read that
    // starts exactly at it: with failAt 10, a read of 16 bytes from 4 gives 6 bytes, and the next
    // one gives EIO.
    if (!stream.failed && stream.position <= stream.failAt && stream.failAt < end) {
        if (stream.position == stream.failAt) {
            stream.failed = true;
            errno = EIO;
            return -1;
        }
        end = stream.failAt;
    }
    const auto count = static_cast<size_t>(std::max<int64_t>(end - stream.position, 0));
    std::memcpy(buffer, stream.bytes.data() + stream.position, count);
    stream.position += static_cast<int64_t>(count);
    return static_cast<ssize_t>(count);
}

int Seek(void* cookie, off64_t* offset, int whence)
{
    auto& stream = *static_cast<FailingBytes*>(cookie);
    const int64_t base = whence == SEEK_SET ? 0
        : whence == SEEK_CUR                ? stream.position
                                            : static_cast<int64_t>(stream.bytes.size());
    stream.position = base + *offset;
    *offset = stream.position;
    return 0;
}

int Close(void* cookie)
{
    delete static_cast<FailingBytes*>(cookie);
    return 0;
}

} // namespace

FilePtr StreamFailingAt(const Bytes& bytes, int64_t failAt)
{
    auto* stream = new FailingBytes {bytes, failAt};
    std::FILE* file = ::fopencookie(stream, "rb", {ReadUpToTheFailure, nullptr, Seek, Close});
    if (file == nullptr) {
        // No stream took the record over, so Close will not run for it.
        delete stream;
        throw std::runtime_error("fopencookie failed");
    }
    return FilePtr(file);
}

} // namespace tarnwick
