#pragma once

// What the batch tests share: rows made from a folder and a name, an
// observer that records every report, and an encoder that stands in for
// the real one.

#include "engine/batch/batch.h"

#include <functional>
#include <mutex>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

namespace tarnwick {

inline constexpr const char* kOpenFailure = "入力ファイルが開けません";

FileRow MakeRow(const std::string& folder, const std::string& name);

// The path of a file named so in the output folder, with the system's
// separator.
std::string OutputIn(const std::string& outputFolder, const std::string& name);

// Records every report as one line of text.
class RecordingObserver : public BatchObserver {
public:
    void SetStatusText(const std::string& text) override { events.push_back("status " + text); }
    void SetProgressRange(size_t rowCount) override { events.push_back("range " + std::to_string(rowCount)); }
    void SetProgressPos(size_t position) override { events.push_back("pos " + std::to_string(position)); }
    void OutputWritten(const std::string& outputPath) override
    {
        events.push_back("output " + outputPath);
        if (onOutput)
            onOutput(outputPath);
    }
    void LogLineAdded(const std::string& line) override { events.push_back("log " + line); }
    void MessageBox(const std::string& text, const std::string& caption, MessageIcon icon) override
    {
        events.push_back("message " + text + " [" + caption + "] " + std::to_string(static_cast<int>(icon)));
        if (onMessage)
            onMessage();
    }

    std::vector<std::string> events;
    std::function<void(const std::string&)> onOutput;
    std::function<void()> onMessage;
};

// Stands in for the encoder: fails the inputs named in `failing`, with the
// message the real one shows for a missing input, and records every call.
class FakeEncoder {
public:
    virtual ~FakeEncoder() = default;

    // Each row's work: one call of Encode.
    RowWorkFactory Function()
    {
        return WholeFileWork([this](const std::string& inputPath, const std::string& outputPath, float quality,
                                    MessageBoxService& messages, std::stop_token stop, EncodeProgress&) {
            return Encode(inputPath, outputPath, quality, messages, stop);
        });
    }

    virtual bool Encode(const std::string& inputPath, const std::string& outputPath, float quality,
                        MessageBoxService& messages, std::stop_token)
    {
        {
            const std::lock_guard lock(mutex);
            encodes.push_back(inputPath + " => " + outputPath);
            qualities.insert(quality);
        }
        if (failing.count(inputPath) == 0)
            return true;
        messages.MessageBox(kOpenFailure, "エラー", MessageIcon::Error);
        return false;
    }

    std::set<std::string> failing;
    std::mutex mutex;
    std::vector<std::string> encodes;
    std::set<float> qualities;
};

} // namespace tarnwick
