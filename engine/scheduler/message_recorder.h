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
    // Set for a box about a file.
    std::optional<FailedFile> file {};
    bool operator==(const RecordedMessage&) const = default;
};

// Keeps the message boxes asked for instead of showing them, so that they
// can be shown later, in order, on another thread.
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

    const std::vector<RecordedMessage>& Messages() const { return m_messages; }

    void ReplayTo(MessageBoxService& target) const
    {
        for (const RecordedMessage& message : m_messages) {
            if (message.file)
                target.FileMessageBox(message.text, message.caption, message.icon, *message.file);
            else
                target.MessageBox(message.text, message.caption, message.icon);
        }
    }

private:
    std::vector<RecordedMessage> m_messages;
};

} // namespace tarnwick
