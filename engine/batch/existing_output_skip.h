#pragma once

#include "engine/scheduler/row_work.h"

#include <memory>
#include <string>

namespace tarnwick {

// The notice of a row left unconverted because its output (%1) exists.
inline constexpr const char* kExistingOutputNotice = "出力ファイルが既にあるので、そのままにしました (%1)";

// Whether an output is there already: a file, or a link to one.
bool OutputExists(const std::string& outputPath);

// A row's work that first looks whether the row's output exists already: a
// file, or a link to one. If so the row is not encoded, a notice says so
// and the row counts as converted, so that a stopped batch run again goes on
// where it stopped (outputs are only ever put in place whole). Anything
// else at that path (nothing, a folder, a dangling link) leaves the row to
// its work, which is asked every question meanwhile: before its first unit
// it has nothing to hand out.
class ExistingOutputSkip final : public RowWork {
public:
    ExistingOutputSkip(std::unique_ptr<RowWork> work, const std::string& inputPath, const std::string& outputPath);

    bool OwnUnitReady() override { return m_work->OwnUnitReady(); }
    std::optional<bool> RunOwnUnit(MessageBoxService& messages, std::stop_token stop) override;
    Unit TakeHelpingUnit(std::size_t room) override { return m_work->TakeHelpingUnit(room); }
    std::size_t HelpingUnits(std::size_t room) override { return m_work->HelpingUnits(room); }
    bool HelpGoesFirst(std::size_t room) override { return m_work->HelpGoesFirst(room); }
    int64_t Length() override { return m_work->Length(); }
    std::size_t SegmentsHeld() override { return m_work->SegmentsHeld(); }

private:
    std::unique_ptr<RowWork> m_work;
    std::string m_inputPath;
    std::string m_outputPath;
    bool m_looked = false;
};

} // namespace tarnwick
