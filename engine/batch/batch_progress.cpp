/*
 * Turns the workers' per-row encode fractions into one audio fraction for the batch that never
 * goes back. Rows are weighed by listed size; Sample reads those not yet reported, RowReported
 * settles the next in order, and both build their result in Current from the shared sums.
 */
#include "engine/batch/batch_progress.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace tarnwick {

namespace {

double SizeOf(const FileRow& row)
{
    const std::string& text = row.texts[kColumnSize];
    int64_t size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    // Text that is not wholly a non-negative number weighs nothing: "12 KB" gives 0.
    if (error != std::errc {} || end != text.data() + text.size() || size < 0)
        return 0.0;
    return static_cast<double>(size);
}

} // namespace

BatchProgressMeter::BatchProgressMeter(const std::vector<FileRow>& rows)
    : m_rows(std::make_unique<EncodeProgress[]>(rows.size()))
    , m_read(rows.size(), 0.0)
{
    double total = 0.0;
    m_shares.reserve(rows.size());
    for (const FileRow& row : rows) {
        m_shares.push_back(SizeOf(row));
        total += m_shares.back();
    }
    // Sizes 300 and 100 become 0.75 and 0.25; two sizes of 0 become 0.5 each.
    for (double& share : m_shares)
        share = total > 0.0 ? share / total : 1.0 / static_cast<double>(m_shares.size());
}

BatchProgress BatchProgressMeter::Sample()
{
    m_aheadAudio = 0.0;
    for (std::size_t row = m_reported; row < m_shares.size(); ++row) {
        m_read[row] = std::max(m_read[row], m_rows[row].Fraction());
        m_aheadAudio += m_shares[row] * m_read[row];
    }
    return Current();
}

BatchProgress BatchProgressMeter::RowReported()
{
    if (m_reported < m_shares.size()) {
        // For a share of 0.25 last read at 0.8, 0.2 leaves the ahead sum and 0.25 joins the
        // reported one.
        m_aheadAudio -= m_shares[m_reported] * m_read[m_reported];
        m_reportedAudio += m_shares[m_reported];
        ++m_reported;
    }
    return Current();
}

BatchProgress BatchProgressMeter::Current()
{
    const bool allReported = m_reported == m_shares.size();
    m_lastAudio = allReported ? 1.0 : std::clamp(m_reportedAudio + m_aheadAudio, m_lastAudio, 1.0);
    return {m_reported, allReported ? 0.0 : m_read[m_reported], m_lastAudio};
}

} // namespace tarnwick
