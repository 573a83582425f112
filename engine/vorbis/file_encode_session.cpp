/*
 * Carries one output file from opening to its final place. Open runs the checks that need just the
 * input before it touches the output, so a refused input creates nothing. After that WriteHeaders
 * comes once, then AddPacket for each packet, then Finish. Pages formed by m_pages go through its
 * sink into m_output, and a failed write leaves its errno in m_writeError until Finish shows it.
 */
#include "engine/vorbis/file_encode_session.h"

#include "engine/files/native_path.h"
#include "engine/tags/comment_header.h"
#include "engine/vorbis/file_faults.h"
#include "engine/wave/wave_reader.h"
#include "engine/wave/wave_sample_reader.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace tarnwick {

namespace {

constexpr const char* kNot16Bit = "16bitのデータしか対応していません";
constexpr const char* kEncoderSetupFailed = "エンコーダーの初期化に失敗しました";
constexpr const char* kOutputNotCreated = "出力ファイルの作成に失敗しました";
constexpr const char* kOutputNotWritten = "出力ファイルの書き込みに失敗しました";
constexpr const char* kInputNotRead = "入力ファイルの読み込みに失敗しました";

} // namespace

FileEncodeSession::FileEncodeSession(const std::string& inputPath, const std::string& outputPath,
                                     EncodeProgress* progress, OutputOptions options)
    : m_inputPath(inputPath)
    , m_outputPath(outputPath)
    , m_progress(progress)
    , m_options(options)
    , m_output(outputPath)
    , m_pages([this](const ogg_page& page) {
        // The sink holds this session's address, which stays good because the session cannot be
        // copied or moved. The header goes before the body, as the two together are one Ogg page.
        if (m_output.Write(page.header, static_cast<std::size_t>(page.header_len))
            && m_output.Write(page.body, static_cast<std::size_t>(page.body_len)))
            return true;
        m_writeError = errno;
        return false;
    })
{
}

bool FileEncodeSession::Open(float quality, MessageBoxService& messages)
{
    FilePtr input = OpenRegularFileForReading(m_inputPath);
    if (!input) {
        messages.FileMessageBox(kInputNotOpenedMessage, kErrorCaption, MessageIcon::Error, {m_inputPath, errno});
        return false;
    }
    return Open(std::move(input), quality, messages);
}

bool FileEncodeSession::Open(FilePtr input, float quality, MessageBoxService& messages)
{
    m_input = std::move(input);
    const std::optional<WaveLayout> layout = ReadWaveLayout(m_input.get());
    // The input is closed before a refusal is shown, not held while the box is up.
    if (!layout) {
        // Saved first because closing the input can change errno.
        const int readError = errno;
        m_input.reset();
        messages.FileMessageBox(kInputNotRead, kErrorCaption, MessageIcon::Error, {m_inputPath, readError});
        return false;
    }
    m_layout = *layout;
    // The depth field alone decides here; DepthRefusalFault then picks the reason to show, which
    // may be the container or the format instead.
    if (m_layout.header.wBitsPerSample != 16) {
        m_input.reset();
        messages.FileMessageBox(kNot16Bit, kWarningCaption, MessageIcon::Warning,
                                {m_inputPath, 0, DepthRefusalFault(m_layout)});
        return false;
    }
    if (!m_encoder.Setup(m_layout.header, quality)) {
        m_input.reset();
        messages.FileMessageBox(kEncoderSetupFailed, kErrorCaption, MessageIcon::Error,
                                {m_inputPath, 0, SetupFault(m_layout.header)});
        return false;
    }
    std::error_code folderError;
    if (m_options.makeFolders)
        std::filesystem::create_directories(NativePath(m_outputPath).parent_path(), folderError);
    // With makeFolders off, folderError stays clear and Create alone decides. After a folder error
    // Create is not tried, and the message carries that error's code in place of errno.
    if (folderError || !m_output.Create()) {
        messages.FileMessageBox(kOutputNotCreated, kErrorCaption, MessageIcon::Error,
                                {m_outputPath, folderError ? folderError.value() : errno});
        return false;
    }
    // A file cut short is still converted, so this is a notice and no refusal, and it waits until
    // the output could be created.
    if (const std::optional<FileFault> cutShort = CutShortNotice(m_layout))
        messages.FileNotice(*cutShort, {m_inputPath});
    // A temporary reader gives the count, which both the description and the progress need.
    const int64_t frames = WaveSampleReader(m_input.get(), m_layout).FrameCount();
    if (m_options.keepTags) {
        const WaveDescription description = ReadWaveDescription(m_input.get(), m_layout, frames);
        m_comments = OutputComments(&description);
    } else {
        m_comments = OutputComments();
    }
    if (m_progress != nullptr)
        m_progress->SetFrames(frames);
    return true;
}

bool FileEncodeSession::WriteHeaders(int serialNumber)
{
    ogg_packet identification;
    ogg_packet comments;
    ogg_packet setup;
    // Each step needs the one before: the stream must be started before it takes packets, and the
    // packets must be filled before they are added.
    return m_pages.Start(serialNumber) && m_encoder.HeaderPackets(m_comments, identification, comments, setup)
        && m_pages.AddHeaders(identification, comments, setup);
}

bool FileEncodeSession::AddPacket(ogg_packet& packet)
{
    // An audio packet's granule position is the frames of sound up to its end.
    if (m_progress != nullptr)
        m_progress->SetDone(packet.granulepos);
    return m_pages.Add(packet);
}

bool FileEncodeSession::Finish(EncodeStatus status, int readError, MessageBoxService& messages)
{
    // A failed Commit becomes a write failure, so it goes through the same removal and message as
    // a failed page. Its errno is taken before Discard can change it.
    if (status == EncodeStatus::Done && !m_output.Commit()) {
        m_writeError = errno;
        status = EncodeStatus::WriteFailed;
    }
    if (status == EncodeStatus::Done)
        return true;
    // Gone before the user hears of the failure, not only after the box closes.
    m_output.Discard();
    if (status == EncodeStatus::Stopped)
        return false;
    const bool readFailed = status == EncodeStatus::ReadFailed;
    messages.FileMessageBox(readFailed ? kInputNotRead : kOutputNotWritten, kErrorCaption, MessageIcon::Error,
                            {readFailed ? m_inputPath : m_outputPath, readFailed ? readError : m_writeError});
    return false;
}

} // namespace tarnwick
