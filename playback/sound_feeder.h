#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tarnwick {

class CAudioSource;
class OpenALSourceBuffer;

// Plays one sound from its first frame: a thread of its own decodes the
// source a piece at a time, just ahead of the output, and keeps the output's
// queue filled, once or over and over, until the sound ends or Stop.
// The source and the output are the feeder's alone while it lives.
class SoundFeeder {
public:
    // Throws std::system_error when no thread can be had, std::bad_alloc
    // when no memory.
    SoundFeeder(CAudioSource& source, OpenALSourceBuffer& output, bool loop);
    // Stops.
    ~SoundFeeder();
    SoundFeeder(const SoundFeeder&) = delete;
    SoundFeeder& operator=(const SoundFeeder&) = delete;

    // True until the sound has ended by itself or was stopped.
    bool IsPlaying() const { return !m_finished.load(std::memory_order_acquire); }
    // Silences the output and returns once the thread has ended, within
    // the decoding of one piece.
    void Stop();

private:
    void Run();
    // Decodes the next piece into m_piece, from the first frame again after
    // the last one when looping; its frames, fewer than a piece only where
    // the sound ends.
    size_t DecodePiece();
    // Waits a little for the output to play on; false when Stop came.
    bool Rest();

    CAudioSource& m_source;
    OpenALSourceBuffer& m_output;
    const bool m_loop;
    std::vector<uint8_t> m_piece;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::atomic<bool> m_stopRequested {false};
    std::atomic<bool> m_finished {false};
    std::thread m_thread;
};

} // namespace tarnwick
