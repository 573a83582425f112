#include "engine/file_encode_session.h"

#include "engine/wave_reader.h"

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

FileEncodeSession::FileEncodeSession(const std::string& inputPath, const std::string& outputPath)
    : inputPath_(inputPath)
    , output_(outputPath)
    , pages_([this](const ogg_page& page) {
        return output_.Write(page.header, static_cast<std::size_t>(page.header_len))
            && output_.Write(page.body, static_cast<std::size_t>(page.body_len));
    })
{
}

bool FileEncodeSession::Open(float quality, MessageBoxService& messages)
{
    input_ = OpenRegularFileForReading(inputPath_);
    if (!input_) {
        messages.MessageBox(kInputNotOpened, kErrorCaption, MessageIcon::Error);
        return false;
    }
    layout_ = ReadWaveLayout(input_.get());
    // The input is closed before a refusal is shown, not held while the box is up.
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
    if (!output_.Create()) {
        messages.MessageBox(kOutputNotCreated, kErrorCaption, MessageIcon::Error);
        return false;
    }
    return true;
}

bool FileEncodeSession::WriteHeaders(int serialNumber)
{
    ogg_packet identification;
    ogg_packet comments;
    ogg_packet setup;
    return pages_.Start(serialNumber) && encoder_.HeaderPackets(identification, comments, setup)
        && pages_.AddHeaders(identification, comments, setup);
}

bool FileEncodeSession::AddPacket(ogg_packet& packet)
{
    return pages_.Add(packet);
}

bool FileEncodeSession::Finish(EncodeStatus status, MessageBoxService& messages)
{
    if (status == EncodeStatus::Done && !output_.Commit())
        status = EncodeStatus::WriteFailed;
    if (status == EncodeStatus::Done)
        return true;
    // Gone before the user hears of the failure, not only after the box closes.
    output_.Discard();
    if (status != EncodeStatus::Stopped)
        messages.MessageBox(status == EncodeStatus::ReadFailed ? kInputNotRead : kOutputNotWritten, kErrorCaption,
                            MessageIcon::Error);
    return false;
}
