/*
 * Converts one WAV file in a single pass on the calling thread, with one encoder taking the
 * samples from first to last. A FileEncodeSession opens and checks the input and creates the
 * output; then the header pages are written, each block read is encoded, and its packets go
 * straight to the session. Once Open has succeeded, Finish is called whatever the status, as it is
 * what puts the output in place or removes it.
 */
#include "engine/vorbis/encoder.h"

#include "engine/vorbis/file_encode_session.h"
#include "engine/vorbis/sample_feed.h"
#include "engine/vorbis/stream_serial.h"

namespace tarnwick {

namespace {

EncodeStatus EncodeAllSamples(FileEncodeSession& session, WaveSampleReader& reader, const std::stop_token& stop)
{
    // Open has already read from this same input, so the reader is first taken back to frame 0.
    if (!reader.Seek(0))
        return EncodeStatus::ReadFailed;
    VorbisPacketEncoder& encoder = session.Encoder();
    const VorbisPacketEncoder::PacketSink addPacket = [&session](ogg_packet& packet) {
        return session.AddPacket(packet);
    };
    bool dataEnded = false;
    return FeedSamples(
        reader, encoder, [&](int frames) { return encoder.Wrote(frames, addPacket); }, [] { return false; }, stop,
        dataEnded);
}

bool EncodeSession(FileEncodeSession& session, MessageBoxService& messages, const std::stop_token& stop)
{
    WaveSampleReader reader(session.Input(), session.Layout());
    // Without headers no sample is read. Finish then ignores reader.Error(), which it uses for
    // ReadFailed alone.
    const EncodeStatus status = session.WriteHeaders(NewStreamSerialNumber()) ? EncodeAllSamples(session, reader, stop)
                                                                              : EncodeStatus::WriteFailed;
    return session.Finish(status, reader.Error(), messages);
}

} // namespace

bool EncodeFile(const std::string& inputPath, const std::string& outputPath, float quality, MessageBoxService& messages,
                std::stop_token stop, EncodeProgress* progress)
{
    FileEncodeSession session(inputPath, outputPath, progress);
    return session.Open(quality, messages) && EncodeSession(session, messages, stop);
}

bool EncodeOpenFile(FilePtr input, const std::string& inputPath, const std::string& outputPath, float quality,
                    MessageBoxService& messages, std::stop_token stop, EncodeProgress* progress)
{
    FileEncodeSession session(inputPath, outputPath, progress);
    return session.Open(std::move(input), quality, messages) && EncodeSession(session, messages, stop);
}

} // namespace tarnwick
