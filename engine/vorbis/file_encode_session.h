#pragma once

#include "engine/base/message_box_service.h"
#include "engine/files/regular_file.h"
#include "engine/files/whole_file_writer.h"
#include "engine/vorbis/encode_progress.h"
#include "engine/vorbis/encode_status.h"
#include "engine/vorbis/ogg_page_writer.h"
#include "engine/vorbis/vorbis_packet_encoder.h"
#include "engine/wave/wave_layout.h"

#include <string>
#include <vector>

namespace tarnwick {

// What an output carries and where it may go, beyond its path.
struct OutputOptions {
    // The input's tags and loop points.
    bool keepTags = false;
    // The folders up to the output are made where they are missing.
    bool makeFolders = false;
};

// What every encode of one file goes through, however its packets are made:
// the input opened and checked, the encoder set up, the pages written to a
// whole-file writer, and at the end the output put in place or removed, with
// the message the user sees for each failure.
class FileEncodeSession {
public:
    // progress, when given, follows the audio packets written.
    FileEncodeSession(const std::string& inputPath, const std::string& outputPath, EncodeProgress* progress = nullptr,
                      OutputOptions options = {});
    FileEncodeSession(const FileEncodeSession&) = delete;
    FileEncodeSession& operator=(const FileEncodeSession&) = delete;

    // Opens and checks the input, sets the encoder up, reads the input's
    // description where the output keeps it, makes the output's folders
    // where it may, and creates the output. A failure shows its message,
    // leaves no output and gives false.
    bool Open(float quality, MessageBoxService& messages);
    // The same for an input already open.
    bool Open(FilePtr input, float quality, MessageBoxService& messages);

    const std::string& InputPath() const { return m_inputPath; }
    std::FILE* Input() const { return m_input.get(); }
    // Hands the input over to the encoder that reads it from here on.
    FilePtr TakeInput() { return std::move(m_input); }
    const WaveLayout& Layout() const { return m_layout; }
    // Set up by Open; its header packets begin the stream.
    VorbisPacketEncoder& Encoder() { return m_encoder; }

    // Begins the stream with its serial number and the header packets; the
    // same whoever writes it, so any number of segments writes one header.
    bool WriteHeaders(int serialNumber);
    // One audio packet, and every page that is then complete.
    bool AddPacket(ogg_packet& packet);

    // Puts the output in place when the stream is done; otherwise removes it
    // and shows the failure's message (none for a stop), naming the input
    // with readError for a failed read. True when done.
    bool Finish(EncodeStatus status, int readError, MessageBoxService& messages);

private:
    std::string m_inputPath;
    std::string m_outputPath;
    EncodeProgress* m_progress;
    OutputOptions m_options;
    FilePtr m_input;
    std::vector<Comment> m_comments;
    WaveLayout m_layout;
    VorbisPacketEncoder m_encoder;
    WholeFileWriter m_output;
    // The system's reason for the first failed write, taken where the write
    // failed; 0 for a failure of the encoder itself.
    int m_writeError = 0;
    OggPageWriter m_pages;
};

} // namespace tarnwick
