/*
 * Checks the text of the progress line and the estimate of time left that can stand in it, each
 * through a table of cases. The two functions are tested apart: the line gets its time as a ready
 * value, and the estimate gets elapsed time and the share of audio done.
 */
#include "cli/progress_line_text.h"
#include "i18n/text_catalogue.h"

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

using std::chrono::seconds;

struct LineCase {
    const char* label;
    TextLanguage language;
    ProgressLineState state;
    const char* expected;
};

class ProgressLineTextTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ProgressLineTextTest, ShowsRowsPercentAndTimeLeft)
{
    // The language is set in each case, so none depends on which ran before it.
    SetTextLanguage(GetParam().language);
    EXPECT_EQ(ProgressLineText(GetParam().state), GetParam().expected);
}

// The percentage is cut, not rounded: 0.4199 gives 41% and 0.9999 gives 99%. 3 * 3600 + 62 seconds
// read 3:01:02, while less than an hour has no hour part. Without an estimate the time drops out.
INSTANTIATE_TEST_SUITE_P(
    States, ProgressLineTextTest,
    ::testing::Values(LineCase {"no_estimate_yet",
                                TextLanguage::English,
                                {0, 12, 0.0, std::nullopt, "take1.wav -> take1.ogg"},
                                "[0/12] 0% take1.wav -> take1.ogg"},
                      LineCase {"time_left",
                                TextLanguage::English,
                                {3, 12, 0.4199, seconds(37), "take3.wav -> take3.ogg"},
                                "[3/12] 41% 0:37 left take3.wav -> take3.ogg"},
                      LineCase {"time_left_in_japanese",
                                TextLanguage::Own,
                                {3, 12, 0.41, seconds(37), "take3.wav -> take3.ogg"},
                                "[3/12] 41% 残り0:37 take3.wav -> take3.ogg"},
                      LineCase {"hours",
                                TextLanguage::English,
                                {0, 1, 0.02, seconds(3 * 3600 + 62), "hour.wav -> hour.ogg"},
                                "[0/1] 2% 3:01:02 left hour.wav -> hour.ogg"},
                      // Never 100% before the end.
                      LineCase {"almost_done",
                                TextLanguage::English,
                                {0, 1, 0.9999, seconds(1), "a.wav -> a.ogg"},
                                "[0/1] 99% 0:01 left a.wav -> a.ogg"},
                      LineCase {"done", TextLanguage::English, {2, 2, 1.0, std::nullopt, "Done"}, "[2/2] 100% Done"}),
    [](const auto& test) { return std::string(test.param.label); });

struct EstimateCase {
    const char* label;
    seconds elapsed;
    double audioFraction;
    std::optional<seconds> expected;
};

class EstimateTimeLeftTest : public ::testing::TestWithParam<EstimateCase> {};

// The time left is elapsed * (1 - fraction) / fraction, as if the rest went at the same speed.
TEST_P(EstimateTimeLeftTest, AtThePaceSoFar)
{
    EXPECT_EQ(EstimateTimeLeft(GetParam().elapsed, GetParam().audioFraction), GetParam().expected);
}

// A quarter done in 10 seconds leaves 10 * 0.75 / 0.25 = 30. At 0.3 it is 23.3, rounded up to 24.
// One second, or 0.5% done, is too little to judge by, and a finished run has no time left to
// show.
INSTANTIATE_TEST_SUITE_P(Cases, EstimateTimeLeftTest,
                         ::testing::Values(EstimateCase {"quarter_done", seconds(10), 0.25, seconds(30)},
                                           EstimateCase {"rounded_up", seconds(10), 0.3, seconds(24)},
                                           EstimateCase {"too_early", seconds(1), 0.5, std::nullopt},
                                           EstimateCase {"too_little_done", seconds(60), 0.005, std::nullopt},
                                           EstimateCase {"all_done", seconds(60), 1.0, std::nullopt}),
                         [](const auto& test) { return std::string(test.param.label); });

} // namespace

} // namespace tarnwick
