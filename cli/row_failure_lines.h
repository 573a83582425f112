#pragma once

#include "engine/base/message_box_service.h"

#include <string>
#include <vector>

namespace tarnwick {

// Turns the messages the batch shows into the command line's lines, one per
// failure, each naming its file so that one grep finds all of it:
// "tarnwick-cli: PATH: message: reason" in the chosen language (the reason
// is the system's or the fault found in the file), and one line per notice
// of a file that converted all the same, "tarnwick-cli: PATH: warning:
// notice", so that leaving out the lines with ": warning: " leaves the
// failures. A box's caption is left out.
class RowFailureLines {
public:
    // A message of the row being reported, or of the batch itself.
    void Add(const std::string& text, const FailedFile& file);
    // A notice about a row's file, which converts all the same.
    void AddNotice(const FileFault& notice, const FailedFile& file);

    // The lines of a row that failed, for its log line (the input path and
    // the failed-row phrase): each message after the input path, or the
    // log line itself when the row showed none.
    std::vector<std::string> TakeFailedRow(const std::string& logLine);

    // The lines of messages no failed row took: each after the path of its
    // own file, when it names one.
    std::vector<std::string> TakeRest();

private:
    struct Message {
        std::string text;
        FailedFile file;
        bool notice = false;
    };

    std::vector<std::string> Take(const std::string* inputPath);

    std::vector<Message> m_pending;
};

} // namespace tarnwick
