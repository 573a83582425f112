#pragma once

#include "engine/base/message_box_service.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

struct RecordedMessage {
    std::string text;
    std::string caption;
    MessageIcon icon;
    // Set for a box about a file, and for a notice.
    std::optional<FailedFile> file {};
    // Set for a notice, which is no box: text and caption are empty.
    std::optional<FileFault> notice {};
    bool operator==(const RecordedMessage&) const = default;
};

// Keeps the message boxes and notices asked for instead of showing them, so
// that they can be shown later, in order, on another thread.
class MessageRecorder final : public MessageBoxService {
public:
    void MessageBox(const std::string& text, const std::string& caption, MessageIcon icon) override
    {
        m_messages.push_back({text, caption, icon, std::nullopt});
    }

    void FileMessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                        const FailedFile& file) override
    {
        m_messages.push_back({text, caption, icon, file});
    }

    void FileNotice(const FileFault& notice, const FailedFile& file) override
    {
        m_messages.push_back({"", "", MessageIcon::None, file, notice});
    }

    const std::vector<RecordedMessage>& Messages() const { return m_messages; }

    // The messages as those of the row of that input: each one is then
    // about a file, and names the input.
    std::vector<RecordedMessage> MessagesOfRow(const std::string& inputPath) const
    {
        std::vector<RecordedMessage> messages = m_messages;
        for (RecordedMessage& message : messages) {
            if (!message.file)
                message.file = FailedFile {inputPath};
            message.file->inputPath = inputPath;
        }
        return messages;
    }

    // Shows one recorded message as it was asked for.
    static void Replay(const RecordedMessage& message, MessageBoxService& target)
    {
        if (message.notice)
            target.FileNotice(*message.notice, *message.file);
        else if (message.file)
            target.FileMessageBox(message.text, message.caption, message.icon, *message.file);
        else
            target.MessageBox(message.text, message.caption, message.icon);
    }

private:
    std::vector<RecordedMessage> m_messages;
};

} // namespace tarnwick
