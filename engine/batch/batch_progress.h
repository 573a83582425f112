#pragma once

#include "engine/rows/file_rows.h"
#include "engine/vorbis/encode_progress.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace tarnwick {

// How far a batch is, finer than whole rows.
struct BatchProgress {
    // Rows reported; the row the status text names is the next one.
    std::size_t rowsReported = 0;
    // How much of that row is encoded, 0 to 1; 0 once every row is reported.
    double rowFraction = 0.0;
    // How much of the batch's audio is encoded, 0 to 1: each row weighs
    // what its sample data weighs, and a reported row counts whole.
    double audioFraction = 0.0;
};

// The encode progress of every row of a batch, written by the workers, and
// what the thread that reports the rows makes of it. Neither fraction it
// gives ever goes back.
class BatchProgressMeter {
public:
    // Each row weighs the size the list shows for it (its file's length
    // less the header); when no size tells anything, every row weighs the
    // same.
    explicit BatchProgressMeter(const std::vector<FileRow>& rows);

    // Lives as long as the meter.
    EncodeProgress& Row(std::size_t row) { return m_rows[row]; }

    // Reads how far every row not yet reported is; it goes over all of them,
    // so it is meant for a few times a second.
    BatchProgress Sample();
    // The next row has been reported; cheap, from what was last read.
    BatchProgress RowReported();

private:
    BatchProgress Current();

    std::unique_ptr<EncodeProgress[]> m_rows;
    // Each row's share of the batch's audio; together they make 1.
    std::vector<double> m_shares;
    // Each row's fraction when it was last read.
    std::vector<double> m_read;
    std::size_t m_reported = 0;
    // The shares of the rows reported, and what the others had done when read.
    double m_reportedAudio = 0.0;
    double m_aheadAudio = 0.0;
    // Rounding in the sums must not take the audio fraction back.
    double m_lastAudio = 0.0;
};

} // namespace tarnwick
