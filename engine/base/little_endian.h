/*
 * Builds integers from single bytes, lowest first, so neither the machine's byte order nor the
 * pointer's alignment matters.
 */
#pragma once

#include <cstdint>

namespace tarnwick {

inline uint16_t ReadLittleEndian16(const unsigned char* bytes)
{
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

inline uint32_t ReadLittleEndian32(const unsigned char* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8)
        | (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

} // namespace tarnwick
