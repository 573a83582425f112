/*
 * Takes the place of the message box service in tests: it stores what would be shown and returns
 * at once, so nobody has to click. Tests compare the stored messages as values.
 */
#pragma once

#include "engine/message_box.h"

#include <ostream>
#include <string>
#include <vector>

struct ShownMessage {
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::None;

    bool operator==(const ShownMessage&) const = default;
};

// Declared beside ShownMessage so that GoogleTest finds it and prints readable text when a
// comparison fails.
inline std::ostream& operator<<(std::ostream& out, const ShownMessage& message)
{
    return out << '"' << message.text << "\" / \"" << message.caption << "\" / icon "
               << static_cast<int>(message.icon);
}

// Keeps every message box the code under test shows, in order.
class RecordingMessageBox : public MessageBoxService {
public:
    void MessageBox(const std::string& text, const std::string& caption, MessageIcon icon) override
    {
        shown.push_back({text, caption, icon});
    }

    std::vector<ShownMessage> shown;
};
