#pragma once

#include "engine/message_recorder.h"

#include <ostream>

// Lets test failures show a message box as its text, caption and icon.
inline std::ostream& operator<<(std::ostream& out, const RecordedMessage& message)
{
    return out << '"' << message.text << "\" / \"" << message.caption << "\" / icon "
               << static_cast<int>(message.icon);
}
