#include "engine/batch/batch.h"
#include "engine/batch/existing_output_skip.h"
#include "engine/rows/file_listing.h"
#include "tests/engine/batch/batch_fakes.h"
#include "tests/support/ogg_decoder.h"
#include "tests/support/pcm_signals.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_builder.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

constexpr int64_t kFrames = 2205;

// A library of Artist/Album/track files, another folder holding an album of
// the same name, and a file by itself.
class BatchTreeTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* track :
             {"lib/Artist A/Album 1/01.wav", "lib/Artist A/Album 1/02.wav", "lib/Artist A/Album 2/01.wav",
              "lib/Artist B/01.wav", "lib/top.wav", "other/Album 1/01.wav", "single.wav"}) {
            fs::create_directories((dir / track).parent_path());
            WriteFile(dir / track,
                      CommonWav({}, Interleave({Tone(kFrames, 440, 44100, 8000), Tone(kFrames, 660, 44100, 8000)})));
        }
        fs::create_directories(dir / "out");
    }

    std::string Path(const std::string& name) const { return (dir / name).make_preferred().string(); }

    BatchResult Convert(const std::vector<std::string>& dropped, bool keepTree, bool skipExisting = false)
    {
        std::vector<std::string> paths;
        for (const std::string& name : dropped)
            paths.push_back(Path(name));
        BatchOptions options;
        options.m_bEnablePath = true;
        options.outputFolder = Path("out");
        options.keepTree = keepTree;
        options.skipExisting = skipExisting;
        options.jobs = 2;
        RecordingObserver observer;
        ListingRequest request;
        request.paths = paths;
        return RunBatch(ListFiles(request), options, observer, SegmentedFileWork(options.jobs));
    }

    std::vector<std::string> Outputs(const std::vector<std::string>& names) const
    {
        std::vector<std::string> outputs;
        for (const std::string& name : names)
            outputs.push_back(Path("out/" + name));
        return outputs;
    }

    TempDir dir;
};

struct TreeCase {
    const char* name;
    std::vector<std::string> dropped;
    bool keepTree;
    std::vector<std::string> outputs;
    // Rows refused because another input has their output path.
    size_t refused;
};

TEST_F(BatchTreeTest, OutputsMirrorTheDroppedFolders)
{
    const std::vector<TreeCase> cases {
        {"OneLibrary",
         {"lib"},
         true,
         {"lib/Artist A/Album 1/01.ogg", "lib/Artist A/Album 1/02.ogg", "lib/Artist A/Album 2/01.ogg",
          "lib/Artist B/01.ogg", "lib/top.ogg"},
         0},
        {"TwoFolders",
         {"lib/Artist A", "other"},
         true,
         {"Artist A/Album 1/01.ogg", "Artist A/Album 1/02.ogg", "Artist A/Album 2/01.ogg", "other/Album 1/01.ogg"},
         0},
        {"FileAlone", {"single.wav"}, true, {"single.ogg"}, 0},
        {"FilesAndFoldersMixed",
         {"single.wav", "lib/Artist B", "lib/top.wav"},
         true,
         {"single.ogg", "Artist B/01.ogg", "top.ogg"},
         0},
        // Two dropped folders of the same name still share paths: the later
        // row of another input is refused, as without the tree.
        {"FoldersOfTheSameName",
         {"lib/Artist A/Album 1", "other/Album 1"},
         true,
         {"Album 1/01.ogg", "Album 1/02.ogg"},
         1},
        {"OptionOff", {"lib/Artist A"}, false, {"01.ogg", "02.ogg"}, 1},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / "out");
        fs::create_directories(dir / "out");

        const BatchResult result = Convert(c.dropped, c.keepTree);

        ASSERT_EQ(result.outcome, BatchOutcome::Converted);
        EXPECT_EQ(result.m_outputs, Outputs(c.outputs));
        EXPECT_EQ(result.loggedRows.size(), c.refused);
        for (const std::string& output : result.m_outputs) {
            const std::optional<DecodedOgg> decoded = DecodeOggFile(output);
            ASSERT_TRUE(decoded) << output;
            EXPECT_EQ(decoded->frames(), kFrames);
        }
    }
}

// A folder reached through a link is mirrored under the link's name.
TEST_F(BatchTreeTest, FolderReachedThroughALinkKeepsTheLinksName)
{
    fs::create_directory_symlink("../other", dir / "lib/Link");

    const BatchResult result = Convert({"lib/Link"}, true);

    EXPECT_EQ(result.m_outputs, Outputs({"Link/Album 1/01.ogg"}));
}

// A folder that cannot be made fails its rows alone, with the reason.
TEST_F(BatchTreeTest, FileInTheWayOfAFolderFailsItsRows)
{
    WriteBytes(dir / "out/Artist A", "not a folder");

    const BatchResult result = Convert({"lib/Artist A", "lib/Artist B"}, true);

    EXPECT_EQ(result.m_outputs, Outputs({"Artist B/01.ogg"}));
    ASSERT_EQ(result.loggedRows.size(), 3u);
    const RecordedMessage& message = result.loggedRows.front().messages.front();
    EXPECT_EQ(message.text, "出力ファイルの作成に失敗しました");
    EXPECT_EQ(message.file->path, Path("out/Artist A/Album 1/01.ogg"));
    EXPECT_EQ(message.file->systemError, ENOTDIR);
    EXPECT_EQ(ReadBytes(dir / "out/Artist A"), "not a folder");
}

// Run again with the option, a batch converts only the rows whose output is
// missing; the others stay as they are (an output written again would have
// a new time), each with a notice, and count as converted.
TEST_F(BatchTreeTest, SkipExistingConvertsOnlyWhatIsMissing)
{
    const BatchResult first = Convert({"lib"}, true);
    ASSERT_EQ(first.m_outputs.size(), 5u);
    const fs::file_time_type written = fs::last_write_time(first.m_outputs[0]) - std::chrono::hours(1);
    for (const std::string& output : first.m_outputs)
        fs::last_write_time(output, written);
    fs::remove(first.m_outputs[2]);

    const BatchResult again = Convert({"lib"}, true, true);

    EXPECT_EQ(again.m_outputs, first.m_outputs);
    ASSERT_EQ(again.loggedRows.size(), 4u);
    for (const LoggedRow& row : again.loggedRows) {
        EXPECT_TRUE(row.converted);
        ASSERT_EQ(row.messages.size(), 1u);
        EXPECT_EQ(row.messages.front().notice->text, kExistingOutputNotice);
    }
    for (size_t i = 0; i < first.m_outputs.size(); ++i) {
        if (i != 2) {
            EXPECT_EQ(fs::last_write_time(again.m_outputs[i]), written) << again.m_outputs[i];
        }
    }
    EXPECT_EQ(DecodeOggFile(again.m_outputs[2])->frames(), kFrames);
}

// The same input listed twice converts once: its second row finds the
// first one's output.
TEST_F(BatchTreeTest, SkipExistingWithTheSameInputTwice)
{
    const BatchResult result = Convert({"single.wav", "single.wav"}, false, true);

    EXPECT_EQ(result.m_outputs, Outputs({"single.ogg", "single.ogg"}));
    ASSERT_EQ(result.loggedRows.size(), 1u);
    EXPECT_EQ(result.loggedRows.front().messages.front().notice->arguments,
              std::vector<std::string> {Path("out/single.ogg")});
}

// Only a file at the output path is left alone; a folder there is the
// failure it always was.
TEST_F(BatchTreeTest, SkipExistingLeavesAFolderAtTheOutputPathToTheEncode)
{
    fs::create_directories(dir / "out/single.ogg");

    const BatchResult result = Convert({"single.wav"}, false, true);

    EXPECT_TRUE(result.m_outputs.empty());
    ASSERT_EQ(result.loggedRows.size(), 1u);
    EXPECT_FALSE(result.loggedRows.front().converted);
}

} // namespace

} // namespace tarnwick
