/*
 * Takes one 16-bit WAV input to one Ogg output, from opening the files to telling the user of a
 * failure. Open checks the input, sets up the encoder and creates the output; WriteHeaders has to
 * come next, before the first AddPacket, and Finish ends the run. Packets go into pages_, which
 * hands each page it completes to the lambda from the constructor, and that writes it to output_.
 * The errno of a failed page write waits in writeError_ until Finish reports it.
 */
#include "engine/file_encode_session.h"

#include "engine/wave_reader.h"

#include <cerrno>

namespace {

constexpr const char* kErrorCaption = "エラー";
constexpr const char* kWarningCaption = "警告";
constexpr const char* kInputNotOpened = "入力ファイルが開けません";
constexpr const char* kNot16Bit = "16bitのデータしか対応していません";
constexpr const char* kEncoderSetupFailed = "エンコーダーの初期化に失敗しました";
constexpr const char* kOutputNotCreated = "出力ファイルの作成に失敗しました";
constexpr const char* kOutputNotWritten = "出力ファイルの書き込みに失敗しました";
constexpr const char* kInputNotRead = "入力ファイルの読み込みに失敗しました";

} // namespace

// The lambda holds this, so the session has to stay at its address for as long as pages_ may call
// it.
FileEncodeSession::FileEncodeSession(const std::string& inputPath, const std::string& outputPath)
    : inputPath_(inputPath)
    , outputPath_(outputPath)
    , output_(outputPath)
    , pages_([this](const ogg_page& page) {
        if (output_.Write(page.header, static_cast<std::size_t>(page.header_len))
            && output_.Write(page.body, static_cast<std::size_t>(page.body_len)))
            return true;
        writeError_ = errno;
        return false;
    })
{
}

bool FileEncodeSession::Open(float quality, MessageBoxService& messages)
{
    FilePtr input = OpenRegularFileForReading(inputPath_);
    if (!input) {
        messages.FileMessageBox(kInputNotOpened, kErrorCaption, MessageIcon::Error, {inputPath_, errno});
        return false;
    }
    return Open(std::move(input), quality, messages);
}

// Takes over an input that is already open; inputPath_ then serves only to name it in messages.
bool FileEncodeSession::Open(FilePtr input, float quality, MessageBoxService& messages)
{
    input_ = std::move(input);
    const std::optional<WaveLayout> layout = ReadWaveLayout(input_.get());
    // The input is closed before a refusal is shown, not held while the box is up.
    if (!layout) {
        // Copied first, because closing the input can change errno.
        const int readError = errno;
        input_.reset();
        messages.FileMessageBox(kInputNotRead, kErrorCaption, MessageIcon::Error, {inputPath_, readError});
        return false;
    }
    layout_ = *layout;
    if (layout_.header.wBitsPerSample != 16) {
        input_.reset();
        messages.MessageBox(kNot16Bit, kWarningCaption, MessageIcon::Warning);
        return false;
    }
    if (!encoder_.Setup(layout_.header.nChannels, layout_.header.nSamplesPerSec, quality)) {
        input_.reset();
        messages.MessageBox(kEncoderSetupFailed, kErrorCaption, MessageIcon::Error);
        return false;
    }
    // Comes last, so that an input or quality refused above leaves the output path untouched.
    if (!output_.Create()) {
        messages.FileMessageBox(kOutputNotCreated, kErrorCaption, MessageIcon::Error, {outputPath_, errno});
        return false;
    }
    return true;
}

bool FileEncodeSession::WriteHeaders(int serialNumber)
{
    ogg_packet identification;
    ogg_packet comments;
    ogg_packet setup;
    // The stream has to be started before it takes packets, and the && chain stops at the first
    // step that fails.
    return pages_.Start(serialNumber) && encoder_.HeaderPackets(identification, comments, setup)
        && pages_.AddHeaders(identification, comments, setup);
}

bool FileEncodeSession::AddPacket(ogg_packet& packet)
{
    return pages_.Add(packet);
}

bool FileEncodeSession::Finish(EncodeStatus status, int readError, MessageBoxService& messages)
{
    // A failed commit becomes WriteFailed and so takes the same way out as a failed page write:
    // discard, then message.
    if (status == EncodeStatus::Done && !output_.Commit()) {
        writeError_ = errno;
        status = EncodeStatus::WriteFailed;
    }
    if (status == EncodeStatus::Done)
        return true;
    // Gone before the user hears of the failure, not only after the box closes.
    output_.Discard();
    // A stopped run loses its output too, but shows no message.
    if (status == EncodeStatus::Stopped)
        return false;
    const bool readFailed = status == EncodeStatus::ReadFailed;
    messages.FileMessageBox(readFailed ? kInputNotRead : kOutputNotWritten, kErrorCaption, MessageIcon::Error,
                            {readFailed ? inputPath_ : outputPath_, readFailed ? readError : writeError_});
    return false;
}
