#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace tarnwick {

// How far one file's encode is, in frames of its data: set by the thread
// that encodes, read at any time by one that shows it. Relaxed, since a
// reader only needs some recent value, never one in step with other data.
class EncodeProgress {
public:
    // Once the frames in the data are known.
    void SetFrames(int64_t frames) { m_frames.store(frames, std::memory_order_relaxed); }
    // Frames encoded and written so far; never less than before.
    void SetDone(int64_t frames) { m_done.store(frames, std::memory_order_relaxed); }

    // 0 to 1; 0 while the frames are not known or the data is empty.
    double Fraction() const
    {
        const int64_t frames = m_frames.load(std::memory_order_relaxed);
        const int64_t done = m_done.load(std::memory_order_relaxed);
        if (frames <= 0 || done <= 0)
            return 0.0;
        return static_cast<double>(std::min(done, frames)) / static_cast<double>(frames);
    }

private:
    std::atomic<int64_t> m_frames {0};
    std::atomic<int64_t> m_done {0};
};

} // namespace tarnwick
