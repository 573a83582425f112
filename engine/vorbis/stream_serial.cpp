#include "engine/vorbis/stream_serial.h"

#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>

namespace tarnwick {

namespace {

// srand and rand share one hidden state; parallel encodes must not
// interleave between the seeding and the draw.
std::mutex generatorMutex;
std::optional<int> fixedSerialNumber;

} // namespace

int NewStreamSerialNumber()
{
    const std::lock_guard lock(generatorMutex);
    if (fixedSerialNumber)
        return *fixedSerialNumber;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return std::rand();
}

FixedStreamSerialNumber::FixedStreamSerialNumber(int serialNumber)
{
    const std::lock_guard lock(generatorMutex);
    fixedSerialNumber = serialNumber;
}

FixedStreamSerialNumber::~FixedStreamSerialNumber()
{
    const std::lock_guard lock(generatorMutex);
    fixedSerialNumber.reset();
}

} // namespace tarnwick
