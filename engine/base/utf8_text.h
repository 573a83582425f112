#pragma once

namespace tarnwick {

// A byte that continues a multibyte UTF-8 character (10xxxxxx) and so never
// starts one: text cut before any other byte keeps its characters whole.
constexpr bool IsUtf8ContinuationByte(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace tarnwick
