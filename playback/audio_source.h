#pragma once

#include "engine/files/regular_file.h"
#include "playback/wave_format.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <vorbis/vorbisfile.h>

namespace tarnwick {

// Decodes one Ogg Vorbis file into 16-bit signed little-endian PCM, front to
// back. Open only learns the format and the length; the file stays open
// from the first Read until the source goes, so a sound of any length is
// decoded a piece at a time.
class CAudioSource {
public:
    CAudioSource() = default;
    ~CAudioSource();
    CAudioSource(const CAudioSource&) = delete;
    CAudioSource& operator=(const CAudioSource&) = delete;

    // True when the file is an Ogg Vorbis stream of a format that can be
    // played; the format and the length are valid then. Decodes nothing.
    bool Open(const std::string& path);

    // Fills the region with the next whole frames of the sound and returns
    // the bytes placed. Less than the region holds only where the sound
    // ends: at its length, or early where the file fails to read or decode,
    // or where a later link of a chained file changes the channel count or
    // the rate. Never writes past `size`.
    size_t Read(void* region, size_t size);
    // True once Read has delivered the whole length.
    bool AtEnd() const { return m_delivered >= m_length; }
    // Back to the first frame: the next Read starts the sound again, also
    // after it ended early.
    void Rewind();
    // While `cancel` is set, the file reads as ended, so a Read, a Rewind
    // or the opening of a long chain of links returns at once. Null: never.
    void SetCancel(const std::atomic<bool>* cancel) { m_cancel = cancel; }

    const WaveFormat* GetFormat() const;
    // Bytes of PCM in the whole sound: whole frames, counted from the
    // stream's sample total, never a duration multiplied out.
    int64_t GetLength() const;

    // The loop the stream's comments give (LOOPSTART and LOOPLENGTH, in
    // samples, the names in any case, as game engines read them), in bytes
    // of PCM from the first frame: where it lies inside the sound, is not
    // empty and both are numbers; else nothing.
    struct Loop {
        int64_t start = 0;
        int64_t end = 0;
    };
    const std::optional<Loop>& GetLoop() const { return m_loop; }
    // Bytes delivered since the first frame.
    int64_t Position() const { return m_delivered; }
    // On from this many bytes of the sound, frame-exact; false when the
    // stream cannot be sought there (the sound then ends).
    bool SeekTo(int64_t position);

private:
    static size_t ReadCallback(void* buffer, size_t size, size_t count, void* source);
    static int SeekCallback(void* source, ogg_int64_t offset, int whence);
    static int CloseCallback(void* source);
    static long TellCallback(void* source);
    static const ov_callbacks kCallbacks;

    bool OpenDecoder(const std::string& path);
    void CloseDecoder();
    bool FillFormat(const vorbis_info& info);
    // The decoder opened on the file again where it is not open.
    bool EnsureDecoding();
    bool IsOpenedFormat(const vorbis_info* info) const;

    FilePtr m_file;
    OggVorbis_File m_decoder {};
    bool m_decoding = false;
    // Set when decoding failed for good: the sound ends there.
    bool m_broken = false;
    WaveFormat m_format;
    std::string m_path;
    int64_t m_length = 0;
    std::optional<Loop> m_loop;
    int64_t m_delivered = 0;
    bool m_isOgg = false;
    const std::atomic<bool>* m_cancel = nullptr;
};

} // namespace tarnwick
