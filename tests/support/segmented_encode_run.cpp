/*
 * Drives a segmented encode to its end on the calling thread, playing both the helpers and the
 * owner. EncodeSegmented builds an encode with fixed parameters and passes it to
 * EncodeWithEveryHelp, which gathers the outcome.
 */
#include "tests/support/segmented_encode_run.h"

#include <optional>

namespace tarnwick {

SegmentedOutcome EncodeWithEveryHelp(SegmentedFileEncode& encode, MessageBoxService& messages, std::stop_token stop)
{
    constexpr std::size_t kAnyRoom = 1000;
    std::optional<bool> converted;
    // The optional itself is tested, not the bool in it: a failed encode reports false and ends
    // the loop too.
    do {
        // Drained anew on each turn, so that units appearing after an own unit still run before
        // the next one.
        while (const RowWork::Unit unit = encode.TakeHelpingUnit(kAnyRoom))
            unit(stop);
        converted = encode.RunOwnUnit(messages, stop);
    } while (!converted);
    return {*converted, encode.SegmentCount(), encode.TakeOvers()};
}

SegmentedOutcome EncodeSegmented(const std::string& input, const std::string& output, float quality,
                                 const SegmentParameters& parameters, MessageBoxService& messages, std::stop_token stop,
                                 OutputOptions options)
{
    SegmentedFileEncode encode(
        input, output, quality, [&](const WaveLayout&, int64_t, long) { return parameters; }, nullptr, options);
    return EncodeWithEveryHelp(encode, messages, stop);
}

} // namespace tarnwick
