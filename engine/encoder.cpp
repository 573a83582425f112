#include "engine/encoder.h"

#include "engine/input_file.h"
#include "engine/stream_serial.h"
#include "engine/vorbis_channel_order.h"
#include "engine/vorbis_stream_encoder.h"
#include "engine/wave_reader.h"
#include "engine/whole_file_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

namespace {

constexpr const char* kErrorCaption = "エラー";
constexpr const char* kWarningCaption = "警告";
constexpr const char* kInputNotOpened = "入力ファイルが開けません";
constexpr const char* kNot16Bit = "16bitのデータしか対応していません";
constexpr const char* kEncoderSetupFailed = "エンコーダーの初期化に失敗しました";
constexpr const char* kOutputNotCreated = "出力ファイルの作成に失敗しました";
constexpr const char* kOutputNotWritten = "出力ファイルの書き込みに失敗しました";
constexpr const char* kInputNotRead = "入力ファイルの読み込みに失敗しました";

constexpr int kFramesPerRead = 1024;
constexpr int kBytesPerSample = 2;
constexpr float kSampleScale = 1.0f / 32768.0f;

enum class FeedResult { Done, ReadFailed, WriteFailed, Stopped };

// Reads the samples in blocks of kFramesPerRead frames, de-interleaves them
// into the encoder's channel order and hands them over; a trailing partial
// frame is dropped. A failed read leaves its errno in readError.
FeedResult FeedSamples(std::FILE* input, const WaveLayout& layout, VorbisStreamEncoder& encoder,
                       const VorbisStreamEncoder::PageSink& sink, const std::stop_token& stop, int& readError)
{
    const int channels = layout.header.nChannels;
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * kBytesPerSample;
    std::vector<unsigned char> buffer(frameBytes * kFramesPerRead);
    const std::vector<int> sourceChannel = WaveChannelForVorbisChannel(channels);

    if (fseeko(input, layout.dataOffset, SEEK_SET) != 0) {
        readError = errno;
        return FeedResult::ReadFailed;
    }
    int64_t remaining = layout.dataLength;
    for (;;) {
        if (stop.stop_requested())
            return FeedResult::Stopped;
        const std::size_t wanted = static_cast<std::size_t>(std::min<int64_t>(remaining, buffer.size()));
        const std::size_t got = wanted == 0 ? 0 : std::fread(buffer.data(), 1, wanted, input);
        if (got < wanted && std::ferror(input)) {
            readError = errno;
            return FeedResult::ReadFailed;
        }
        remaining -= static_cast<int64_t>(got);
        const int frames = static_cast<int>(got / frameBytes);
        if (frames > 0) {
            float** arrays = encoder.Buffer(kFramesPerRead);
            for (int c = 0; c < channels; ++c) {
                float* out = arrays[c];
                const unsigned char* in = buffer.data() + sourceChannel[c] * kBytesPerSample;
                for (int i = 0; i < frames; ++i, in += frameBytes)
                    out[i] = static_cast<float>(static_cast<int16_t>(in[0] | (in[1] << 8))) * kSampleScale;
            }
        }
        if (!encoder.Wrote(frames, sink))
            return FeedResult::WriteFailed;
        if (frames == 0)
            return FeedResult::Done;
    }
}

} // namespace

bool EncodeFile(const std::string& inputPath, const std::string& outputPath, float quality,
                MessageBoxService& messages, std::stop_token stop)
{
    FilePtr input = OpenRegularFileForReading(inputPath);
    if (!input) {
        messages.FileMessageBox(kInputNotOpened, kErrorCaption, MessageIcon::Error, {inputPath, errno});
        return false;
    }
    return EncodeOpenFile(std::move(input), inputPath, outputPath, quality, messages, std::move(stop));
}

bool EncodeOpenFile(FilePtr input, const std::string& inputPath, const std::string& outputPath, float quality,
                    MessageBoxService& messages, std::stop_token stop)
{
    const std::optional<WaveLayout> readLayout = ReadWaveLayout(input.get());
    if (!readLayout) {
        const int readError = errno;
        input.reset();
        messages.FileMessageBox(kInputNotRead, kErrorCaption, MessageIcon::Error, {inputPath, readError});
        return false;
    }
    const WaveLayout& layout = *readLayout;
    if (layout.header.wBitsPerSample != 16) {
        input.reset();
        messages.MessageBox(kNot16Bit, kWarningCaption, MessageIcon::Warning);
        return false;
    }

    VorbisStreamEncoder encoder;
    if (!encoder.Setup(layout.header.nChannels, layout.header.nSamplesPerSec, quality)) {
        input.reset();
        messages.MessageBox(kEncoderSetupFailed, kErrorCaption, MessageIcon::Error);
        return false;
    }

    WholeFileWriter output(outputPath);
    if (!output.Create()) {
        messages.FileMessageBox(kOutputNotCreated, kErrorCaption, MessageIcon::Error, {outputPath, errno});
        return false;
    }

    // Each reason is taken where its call failed, before other calls can
    // overwrite errno; a failure of the encoder itself has none.
    int systemError = 0;
    const VorbisStreamEncoder::PageSink writePage = [&output, &systemError](const ogg_page& page) {
        if (output.Write(page.header, static_cast<std::size_t>(page.header_len))
            && output.Write(page.body, static_cast<std::size_t>(page.body_len)))
            return true;
        systemError = errno;
        return false;
    };
    FeedResult result = FeedResult::WriteFailed;
    if (encoder.WriteHeaders(NewStreamSerialNumber(), writePage))
        result = FeedSamples(input.get(), layout, encoder, writePage, stop, systemError);
    if (result == FeedResult::Done && !output.Commit()) {
        systemError = errno;
        result = FeedResult::WriteFailed;
    }

    if (result == FeedResult::Done)
        return true;
    // Gone before the user hears of the failure, not only after the box closes.
    output.Discard();
    if (result == FeedResult::Stopped)
        return false;
    const bool readFailed = result == FeedResult::ReadFailed;
    messages.FileMessageBox(readFailed ? kInputNotRead : kOutputNotWritten, kErrorCaption, MessageIcon::Error,
                            {readFailed ? inputPath : outputPath, systemError});
    return false;
}
