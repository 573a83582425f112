#include "engine/stream_serial.h"

#include <cstdlib>
#include <ctime>
#include <mutex>

int NewStreamSerialNumber()
{
    // srand and rand share one hidden state; parallel encodes must not
    // interleave between the seeding and the draw.
    static std::mutex generatorMutex;
    const std::lock_guard lock(generatorMutex);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return std::rand();
}
