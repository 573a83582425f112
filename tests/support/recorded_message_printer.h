#pragma once

#include "engine/scheduler/message_recorder.h"

#include <ostream>

namespace tarnwick {

// Lets test failures show a message box as its text, caption and icon, and
// the file it is about.
inline std::ostream& operator<<(std::ostream& out, const RecordedMessage& message)
{
    out << '"' << message.text << "\" / \"" << message.caption << "\" / icon " << static_cast<int>(message.icon);
    if (message.file)
        out << " / \"" << message.file->path << "\" errno " << message.file->systemError;
    return out;
}

} // namespace tarnwick
