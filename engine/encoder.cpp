/*
 * Encodes a whole input file in one pass: the session is opened, the headers are written, then
 * samples are fed from the first frame and the encoder's packets go back to the session.
 */
#include "engine/encoder.h"

#include "engine/file_encode_session.h"
#include "engine/sample_feed.h"
#include "engine/stream_serial.h"

namespace {

EncodeStatus EncodeAllSamples(FileEncodeSession& session, const std::stop_token& stop)
{
    WaveSampleReader reader(session.Input(), session.Layout());
    if (!reader.Seek(0))
        return EncodeStatus::ReadFailed;
    VorbisPacketEncoder& encoder = session.Encoder();
    const VorbisPacketEncoder::PacketSink addPacket = [&session](ogg_packet& packet) {
        return session.AddPacket(packet);
    };
    bool dataEnded = false;
    // The test for an early end always says no, so it never cuts the feed short.
    return FeedSamples(
        reader, encoder, [&](int frames) { return encoder.Wrote(frames, addPacket); }, [] { return false; }, stop,
        dataEnded);
}

} // namespace

bool EncodeFile(const std::string& inputPath, const std::string& outputPath, float quality,
                MessageBoxService& messages, std::stop_token stop)
{
    FileEncodeSession session(inputPath, outputPath);
    if (!session.Open(quality, messages))
        return false;
    // Failed headers skip the samples but still reach Finish, as every outcome does once Open has
    // succeeded.
    const EncodeStatus status
        = session.WriteHeaders(NewStreamSerialNumber()) ? EncodeAllSamples(session, stop) : EncodeStatus::WriteFailed;
    return session.Finish(status, messages);
}
