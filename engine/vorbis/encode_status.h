#pragma once

namespace tarnwick {

// How an encode, or one step of it, ended.
enum class EncodeStatus { Done, ReadFailed, WriteFailed, Stopped };

} // namespace tarnwick
