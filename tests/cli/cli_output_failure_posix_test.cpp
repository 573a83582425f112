/*
 * Runs the command-line program with a standard output that cannot take what is written, and
 * expects exit status 1 and exactly one line on standard error that ends in the row's reason. Each
 * row gives the arguments, the kind of output stream and the signals to ignore; one parameterized
 * test body serves them all.
 */
#include "tests/cli/cli_fixture.h"
#include "tests/support/ogg_decoder.h"

#include <csignal>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

struct OutputFailureCase {
    const char* label;
    std::vector<std::string> arguments;
    OutputStream outputStream;
    // With SIGPIPE at its default action, a write to a pipe without a reader ends the process by
    // that signal, which RunCli reports as exit status -1. Ignored, the write fails with an error
    // instead.
    std::vector<int> ignoredSignals;
    const char* reason;
};

class CliOutputFailureTest : public CliTest, public ::testing::WithParamInterface<OutputFailureCase> {};

// Nothing that was asked for is lost: the outputs are still written.
TEST_P(CliOutputFailureTest, FailedWriteToStandardOutputIsAnError)
{
    std::vector<std::string> arguments = GetParam().arguments;
    // The rows are built outside the fixture, so they carry the bare name, and it becomes a path
    // in the fixture's folder here. Rows such as --help end in no file and stay as they are.
    if (arguments.back() == "a.wav")
        arguments.back() = In("a.wav");

    const CliRun run =
        Run(arguments, {.outputStream = GetParam().outputStream, .ignoredSignals = GetParam().ignoredSignals});

    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, std::vector<std::string> {std::string("tarnwick-cli: 書き込みエラー: ") + GetParam().reason});
    // Only the converting rows start with -j, so only they have an output file to decode.
    if (arguments.front() == "-j") {
        EXPECT_TRUE(DecodeOggFile(In("a.ogg")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliOutputFailureTest,
    ::testing::Values(
        OutputFailureCase {"convert_full",
                           {"-j", "1", "a.wav"},
                           OutputStream::Full,
                           {},
                           "デバイスに空き領域がありません"},
        OutputFailureCase {"convert_closed_pipe",
                           {"-j", "2", "a.wav"},
                           OutputStream::ClosedPipe,
                           {SIGPIPE},
                           "パイプが切断されました"},
        OutputFailureCase {"list_full", {"-l", "a.wav"}, OutputStream::Full, {}, "デバイスに空き領域がありません"},
        OutputFailureCase {"version_full", {"--version"}, OutputStream::Full, {}, "デバイスに空き領域がありません"},
        OutputFailureCase {"help_closed_pipe",
                           {"--help"},
                           OutputStream::ClosedPipe,
                           {SIGPIPE},
                           "パイプが切断されました"}),
    [](const auto& test) { return test.param.label; });

} // namespace

} // namespace tarnwick
