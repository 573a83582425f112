/*
 * Checks how a batch names its outputs and when it refuses a row or a folder, with FakeEncoder
 * doing the encoding so that no audio is needed. Tables supply the rows and options, RunBatch
 * turns them into encoder calls and observer reports, and the tests compare these with expected
 * text. The fake writes no files, so a refused name must come from what earlier rows of the batch
 * did, not from a file found on disk. Expand fills in the folders that are known once the
 * temporary directory exists.
 */
#include "engine/batch/batch.h"
#include "engine/rows/output_naming.h"
#include "tests/engine/batch/batch_fakes.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

struct NamingCase {
    // Becomes the test's name suffix, where GoogleTest takes letters, digits and underscores and
    // wants no duplicates.
    const char* label;
    const char* name;
    bool enablePath;
    const char* pathText;
    const char* append;
    // "{in}" stands for the row's folder, "{tmp}" for the test's folder.
    const char* expectedOutput;
};

// {in} and {tmp} as given, {sep} the separator the system adds to a folder.
std::string Expand(std::string text, const std::string& in, const std::string& tmp)
{
    // preferred_separator is a wchar_t on Windows, hence the cast.
    const std::string separator(1, static_cast<char>(fs::path::preferred_separator));
    for (const auto& [key, value] : {std::pair {std::string("{in}"), in}, std::pair {std::string("{tmp}"), tmp},
                                     std::pair {std::string("{sep}"), separator}}) {
        // The search restarts at the beginning after a replacement, so a value that contained its
        // own key would loop for ever.
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key))
            text.replace(at, key.size(), value);
    }
    return text;
}

class BatchNamingTest : public ::testing::TestWithParam<NamingCase> {};

TEST_P(BatchNamingTest, FormsTheOutputPath)
{
    const TempDir dir;
    // The folder has to exist beforehand: InvalidFolderTest shows that a missing one ends the
    // batch.
    fs::create_directory(dir / "out");
    const std::string tmp = dir.path().string();
    const std::string in = tmp + "/rec/";
    const NamingCase& c = GetParam();
    BatchOptions options;
    options.m_bEnablePath = c.enablePath;
    options.outputFolder = Expand(c.pathText, in, tmp);
    options.appendedText = c.append;
    RecordingObserver observer;
    FakeEncoder encoder;

    const BatchResult result = RunBatch({MakeRow(in, c.name)}, options, observer, encoder.Function());

    const std::string expected = Expand(c.expectedOutput, in, tmp);
    EXPECT_EQ(result.m_outputs, std::vector<std::string> {expected});
    EXPECT_EQ(encoder.encodes, std::vector<std::string> {in + c.name + " => " + expected});
}

// The name is cut at its last dot, then the appended text and .ogg follow: a.b.wav gives a.b.ogg,
// and "take." with _v2 gives take_v2.ogg. A name without a dot stays whole, so takeWAV gives
// takeWAV.ogg. The folder text is kept as typed, with a separator added if it does not already end
// in one; two trailing slashes stay two.
INSTANTIATE_TEST_SUITE_P(
    Names, BatchNamingTest,
    ::testing::Values(
        NamingCase {"beside_input", "take1.wav", false, "", "", "{in}take1.ogg"},
        NamingCase {"several_dots", "a.b.wav", false, "", "", "{in}a.b.ogg"},
        NamingCase {"only_extension", ".wav", false, "", "", "{in}.ogg"},
        NamingCase {"no_dot", "takeWAV", false, "", "", "{in}takeWAV.ogg"},
        NamingCase {"trailing_dot", "take.", false, "", "_v2", "{in}take_v2.ogg"},
        NamingCase {"append_text", "take1.wav", false, "", "_v2", "{in}take1_v2.ogg"},
        NamingCase {"folder", "take1.wav", true, "{tmp}/out", "", "{tmp}/out{sep}take1.ogg"},
        NamingCase {"folder_with_slash", "take1.wav", true, "{tmp}/out/", "_hq", "{tmp}/out/take1_hq.ogg"},
        NamingCase {"folder_with_two_slashes", "take1.wav", true, "{tmp}/out//", "", "{tmp}/out//take1.ogg"},
        NamingCase {"option_off_ignores_invalid_folder", "take1.wav", false, "{tmp}/missing", "", "{in}take1.ogg"}),
    [](const auto& test) { return test.param.label; });

TEST(BatchTest, RelativeFolderIsTakenFromTheCurrentDirectoryOnce)
{
    const TempDir dir;
    fs::create_directories(dir / "out");
    const fs::path before = fs::current_path();
    // The current directory belongs to the whole process, so it is put back before the test ends.
    // The check made before that is an EXPECT, which lets the restore run even when it fails.
    fs::current_path(dir.path());
    BatchOptions options;
    options.m_bEnablePath = true;
    options.outputFolder = "out";
    RecordingObserver observer;
    FakeEncoder encoder;

    const BatchResult result = RunBatch({MakeRow("/rec/", "take1.wav")}, options, observer, encoder.Function());

    EXPECT_EQ(fs::current_path(), dir.path());
    fs::current_path(before);
    // The expected text is built after the directory is back, so the output must keep the relative
    // folder as given and carry no trace of where the batch ran.
    EXPECT_EQ(result.m_outputs, std::vector<std::string> {OutputIn("out", "take1.ogg")});
}

struct CollisionCase {
    const char* label;
    // Rows as folder and name, all converted into one output folder.
    std::vector<std::pair<const char*, const char*>> rows;
    // Full input paths, the form in which FakeEncoder looks them up.
    std::set<std::string> failing;
    // The inputs the encoder was called for, in order.
    std::vector<std::string> encoded;
    // Per row: "out" converted, "taken" refused for its name, "failed".
    std::vector<std::string> rowOutcomes;
};

class OutputCollisionTest : public ::testing::TestWithParam<std::tuple<CollisionCase, unsigned>> {};

// Another input's output is never written over; the same input listed
// again, or a name an earlier row failed to write, converts.
TEST_P(OutputCollisionTest, LaterInputOfTheSameNameIsRefusedBeforeItWrites)
{
    const auto& [collision, jobs] = GetParam();
    const TempDir dir;
    BatchOptions options;
    options.jobs = jobs;
    options.m_bEnablePath = true;
    options.outputFolder = dir.path().string();
    RecordingObserver observer;
    FakeEncoder encoder;
    encoder.failing = collision.failing;
    std::vector<FileRow> rows;
    for (const auto& [folder, name] : collision.rows)
        rows.push_back(MakeRow(folder, name));

    const BatchResult result = RunBatch(rows, options, observer, encoder.Function());

    std::vector<std::string> expectedEvents {"range " + std::to_string(rows.size()), "pos 0", "status "};
    std::vector<std::string> expectedOutputs;
    std::string expectedLog;
    // Builds the report one row at a time: a status line, then either the output or a message and
    // a log line, then the new position. In TwoInputsOneName, row 1 gives its status, the warning,
    // the log line for /b/x.wav and pos 2.
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string input = rows[i].InputPath();
        const std::string output = OutputIn(options.outputFolder, OutputFileName(rows[i].Name(), ""));
        const std::string outcome = collision.rowOutcomes[i];
        expectedEvents.push_back("status " + ConversionStatusLine(rows[i].Name(), OutputFileName(rows[i].Name(), "")));
        if (outcome == "out") {
            expectedEvents.push_back("output " + output);
            expectedOutputs.push_back(output);
        } else {
            // The closing number is the icon: a taken name is a warning, 2, while the fake encoder
            // reports a failed open as an error, 1.
            expectedEvents.push_back(outcome == "taken"
                                         ? std::string("message ") + kOutputNameTakenMessage + " [警告] 2"
                                         : std::string("message ") + kOpenFailure + " [エラー] 1");
            const std::string line = input + "を変換できませんでした\r\n";
            expectedEvents.push_back("log " + line);
            expectedLog += line;
        }
        expectedEvents.push_back("pos " + std::to_string(i + 1));
    }
    expectedEvents.push_back("status 完了");
    EXPECT_EQ(observer.events, expectedEvents);
    EXPECT_EQ(result.m_outputs, expectedOutputs);
    EXPECT_EQ(result.m_log, expectedLog);
    std::vector<std::string> encodedInputs;
    for (const std::string& encode : encoder.encodes)
        encodedInputs.push_back(encode.substr(0, encode.find(" => ")));
    EXPECT_EQ(encodedInputs, collision.encoded);
}

// A name belongs to the input that succeeded in writing it. In EarlierRowFailed /a/x.wav fails, so
// /b/x.wav may take x.ogg, and /c/x.wav is then refused without reaching the encoder. A refusal
// does not change the owner: in the last case /a/x.wav, listed again after /b/x.wav was refused,
// converts a second time.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputCollisionTest,
    ::testing::Combine(::testing::Values(CollisionCase {"SameInputTwice",
                                                        {{"/a/", "x.wav"}, {"/a/", "x.wav"}},
                                                        {},
                                                        {"/a/x.wav", "/a/x.wav"},
                                                        {"out", "out"}},
                                         CollisionCase {"TwoInputsOneName",
                                                        {{"/a/", "x.wav"}, {"/b/", "x.wav"}, {"/a/", "y.wav"}},
                                                        {},
                                                        {"/a/x.wav", "/a/y.wav"},
                                                        {"out", "taken", "out"}},
                                         CollisionCase {"EarlierRowFailed",
                                                        {{"/a/", "x.wav"}, {"/b/", "x.wav"}, {"/c/", "x.wav"}},
                                                        {"/a/x.wav"},
                                                        {"/a/x.wav", "/b/x.wav"},
                                                        {"failed", "out", "taken"}},
                                         CollisionCase {"FirstWriterListedAgainAfterARefusal",
                                                        {{"/a/", "x.wav"}, {"/b/", "x.wav"}, {"/a/", "x.wav"}},
                                                        {},
                                                        {"/a/x.wav", "/a/x.wav"},
                                                        {"out", "taken", "out"}}),
                       ::testing::Values(1u, 3u)),
    [](const auto& test) {
        // The job count keeps the names unique, as in SameInputTwice_jobs1 and
        // SameInputTwice_jobs3.
        return std::string(std::get<0>(test.param).label) + "_jobs" + std::to_string(std::get<1>(test.param));
    });

TEST(BatchTest, NoRowsReportsNothing)
{
    RecordingObserver observer;
    FakeEncoder encoder;
    BatchOptions options;
    // The folder option is on and no folder is set here, yet the outcome is NoRows: an empty batch
    // ends before the folder matters, and not even a range is reported.
    options.m_bEnablePath = true;

    EXPECT_EQ(RunBatch({}, options, observer, encoder.Function()).outcome, BatchOutcome::NoRows);
    EXPECT_TRUE(observer.events.empty());
}

class InvalidFolderTest : public ::testing::TestWithParam<const char*> {};

TEST_P(InvalidFolderTest, ShowsTheFolderMessageAndConvertsNothing)
{
    const TempDir dir;
    // A plain file, so that {tmp}/file names something that exists but is not a folder.
    WriteFile(dir / "file", {});
    BatchOptions options;
    options.m_bEnablePath = true;
    options.outputFolder = Expand(GetParam(), "", dir.path().string());
    RecordingObserver observer;
    FakeEncoder encoder;

    const BatchResult result =
        RunBatch({MakeRow("/rec/", "a.wav"), MakeRow("/rec/", "b.wav")}, options, observer, encoder.Function());

    EXPECT_EQ(result.outcome, BatchOutcome::InvalidFolder);
    EXPECT_TRUE(result.m_outputs.empty());
    EXPECT_TRUE(encoder.encodes.empty());
    // The opening reports come before the folder message; after it there is no further position
    // and no closing status.
    EXPECT_EQ(observer.events,
              (std::vector<std::string> {"range 2", "pos 0", "status ",
                                         std::string("message ") + kInvalidOutputFolderMessage + " [] 0"}));
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

INSTANTIATE_TEST_SUITE_P(Texts, InvalidFolderTest, ::testing::Values("", "{tmp}/missing", "{tmp}/file"));

} // namespace

} // namespace tarnwick
