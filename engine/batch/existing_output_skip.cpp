#include "engine/batch/existing_output_skip.h"

#include "engine/files/regular_file.h"

namespace tarnwick {

bool OutputExists(const std::string& outputPath)
{
    return IsRegularFileAt(outputPath);
}

ExistingOutputSkip::ExistingOutputSkip(std::unique_ptr<RowWork> work, const std::string& inputPath,
                                       const std::string& outputPath)
    : m_work(std::move(work))
    , m_inputPath(inputPath)
    , m_outputPath(outputPath)
{
    m_work->WhenRoomFreed([this] { RoomFreed(); });
}

std::optional<bool> ExistingOutputSkip::RunOwnUnit(MessageBoxService& messages, std::stop_token stop)
{
    if (!m_looked) {
        m_looked = true;
        // Just before the row would encode, so that an output an earlier
        // row of this batch wrote counts as well.
        if (OutputExists(m_outputPath)) {
            messages.FileNotice({kExistingOutputNotice, {m_outputPath}}, {m_inputPath});
            return true;
        }
    }
    return m_work->RunOwnUnit(messages, stop);
}

} // namespace tarnwick
