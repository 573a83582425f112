/*
 * Checks what the command-line program prints, and which files it writes, for ordinary runs. Each
 * test lets the fixture's folder of small WAV files pass through Run and compares the exit status,
 * the printed lines and, where files are converted, the decoded results. Exact equality is used
 * for whole outputs, so an extra or missing line fails a test. Tests of the progress line put
 * standard error on a terminal and compare its raw text, control characters included.
 */
#include "tests/cli/cli_fixture.h"
#include "tests/support/ogg_decoder.h"
#include "tests/support/tag_chunks.h"
#include "tests/support/wav_builder.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

TEST_F(CliTest, ParallelRunPrintsInRowOrderAsOneJobDoes)
{
    // The copies bring the files to convert to seven, enough for two jobs to finish them out of
    // turn.
    for (const char* name : {"e.wav", "f.wav", "g.wav"})
        fs::copy_file(dir / "in/a.wav", dir / "in" / name);
    const CliRun one = Run({"-j", "1", In()});
    const CliRun two = Run({"--jobs=2", In()});

    // b.wav has 8 bits per sample and is refused, which makes the status 1 although the other
    // seven files are converted.
    EXPECT_EQ(one.exitStatus, 1);
    EXPECT_EQ(two.exitStatus, 1);
    EXPECT_EQ(two.out,
              (std::vector<std::string> {In("sub/d.ogg"), In("-dash.ogg"), In("a.ogg"), In("c.ogg"), In("e.ogg"),
                                         In("f.ogg"), In("g.ogg")}));
    EXPECT_EQ(two.err, std::vector<std::string> {Not16BitLine(In("b.wav"))});
    EXPECT_EQ(one.out, two.out);
    EXPECT_EQ(one.err, two.err);
    // Both runs name the same output paths, so what is decoded here is what lies there after the
    // second.
    for (const std::string& output : two.out) {
        const std::optional<DecodedOgg> ogg = DecodeOggFile(output);
        ASSERT_TRUE(ogg) << output;
        EXPECT_EQ(ogg->frames(), 4000);
    }
}

// With --tags an output carries its input's tags and loop, loop first;
// without, ENCODER=enc alone, as always.
TEST_F(CliTest, TagsOptionCarriesTheTagsAndTheLoop)
{
    WriteFile(dir / "in/t.wav",
              WavBuilder()
                  .Fmt({})
                  .Data(tone)
                  .Chunk("LIST", InfoList({{"INAM", "Theme"}, {"ISFT", "Lavf59"}}))
                  .Chunk("smpl", SamplerChunk({{100, 1099}}))
                  .Build());
    fs::create_directories(dir / "out");
    const CliRun plain = Run({"-o", dir / "out", In("t.wav")});
    ASSERT_EQ(plain.exitStatus, 0);
    EXPECT_EQ(DecodeOggFile(dir / "out/t.ogg")->comments, std::vector<std::string> {"ENCODER=enc"});

    // This run writes to the same out/t.ogg as the plain one, so the plain comments had to be read
    // before it.
    const CliRun tagged = Run({"--tags", "-o", dir / "out", In("t.wav")});
    ASSERT_EQ(tagged.exitStatus, 0);
    // The sampler loop counts its last frame: 100 to 1099 gives a length of 1099 - 100 + 1 = 1000.
    // TITLE comes from INAM, while the ISFT text is not carried over and ENCODER stays enc.
    EXPECT_EQ(DecodeOggFile(dir / "out/t.ogg")->comments,
              (std::vector<std::string> {"LOOPSTART=100", "LOOPLENGTH=1000", "ENCODER=enc", "TITLE=Theme"}));
}

// N runs with --shard K/N list every file exactly once between them, each
// with status 0, also a shard that holds none; a file's shard does not
// depend on where the folder lies.
TEST_F(CliTest, ShardsPartitionTheFilesFound)
{
    const CliRun whole = Run({"--list", In()});
    ASSERT_EQ(whole.exitStatus, 0);
    fs::create_directories(dir / "moved");
    fs::copy(dir / "in", dir / "moved/in", fs::copy_options::recursive);
    // One shard must equal the whole list. Forty are more than the five files of the tree, so at
    // least 35 of them stay empty.
    for (const unsigned count : {1u, 3u, 40u}) {
        SCOPED_TRACE(std::to_string(count) + " shards");
        std::vector<std::string> together;
        for (unsigned index = 0; index < count; ++index) {
            const std::string shard = std::to_string(index) + "/" + std::to_string(count);
            const CliRun run = Run({"--list", "--shard", shard, In()});
            EXPECT_EQ(run.exitStatus, 0);
            together.insert(together.end(), run.out.begin(), run.out.end());
            // The same shard of the same tree elsewhere holds the same files.
            const CliRun moved = Run({"--list", "--shard=" + shard, (dir / "moved/in").string()});
            // An assertion that stops the test, because the loop below indexes both lists by the
            // size of one.
            ASSERT_EQ(moved.out.size(), run.out.size());
            // A row starts with the file name and ends with its folder. Only the text before the
            // first tab is compared, since the folders of the two trees differ.
            for (size_t i = 0; i < run.out.size(); ++i)
                EXPECT_EQ(moved.out[i].substr(0, moved.out[i].find('\t')), run.out[i].substr(0, run.out[i].find('\t')));
        }
        // The shards were joined in shard order, not list order, so both sides are sorted.
        // Duplicates survive sorting, so a file in two shards fails the comparison just as a file
        // in none does.
        std::vector<std::string> expected = whole.out;
        std::sort(expected.begin(), expected.end());
        std::sort(together.begin(), together.end());
        EXPECT_EQ(together, expected);
    }
    // Converting, the shard that holds the file converts it, the other one
    // has nothing to do; both end well.
    const CliRun first = Run({"--shard", "0/2", In("a.wav")});
    const CliRun second = Run({"--shard", "1/2", In("a.wav")});
    EXPECT_EQ(first.exitStatus, 0);
    EXPECT_EQ(second.exitStatus, 0);
    // The sum leaves open which of the two shards holds the file.
    EXPECT_EQ(first.out.size() + second.out.size(), 1u);
    // This status 3 differs from the 0 of a shard that merely holds none of the files found.
    EXPECT_EQ(Run({"--shard", "0/2", dir / "empty"}).exitStatus, 3);
    // An index must lie below its count, so 2/2 is already out of range; the others lack a count,
    // are negative, have a count of zero, are not numbers or have a part too many.
    for (const char* wrong : {"2/2", "1", "-1/2", "1/0", "a/b", "1/2/3"})
        EXPECT_EQ(Run({"--shard", wrong, In()}).exitStatus, 2) << wrong;
}

TEST_F(CliTest, ListPrintsTheSixTextsOfEachRowAndConvertsNothing)
{
    // b.wav is named by itself and found again in its folder, so it is listed twice. It is listed
    // with status 0 although a conversion refuses it, and --no-subfolders leaves out sub/d.wav.
    const CliRun run = Run({"--list", "--no-subfolders", In("b.wav"), In()});

    // The size column counts bytes, two for each sample of the tone.
    const std::string size = std::to_string(tone.size() * 2);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out,
              (std::vector<std::string> {
                  "b.wav\t44100\t8\t2\t" + size + "\t" + In(), "-dash.wav\t44100\t16\t2\t" + size + "\t" + In(),
                  "a.wav\t44100\t16\t2\t" + size + "\t" + In(), "b.wav\t44100\t8\t2\t" + size + "\t" + In(),
                  "c.wav\t44100\t16\t2\t" + size + "\t" + In()}));
    EXPECT_FALSE(fs::exists(dir / "in/a.ogg"));
}

TEST_F(CliTest, ProgressLineOnlyOnATerminal)
{
    // One job keeps the files in turn, so the second file's line must show the first one as done.
    const CliRun run =
        Run({"-j", "1", In("a.wav"), In("c.wav")}, {.errorStream = ErrorStream::Terminal, .term = "xterm"});

    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, (std::vector<std::string> {In("a.ogg"), In("c.ogg")}));
    // Redrawn in place for each file, gone at the end, and no line of its
    // own; the two files weigh the same.
    EXPECT_NE(run.errText.find("\r\033[K[0/2] 0% a.wav -> a.ogg"), std::string::npos) << run.errText;
    EXPECT_NE(run.errText.find("\r\033[K[1/2] 50% c.wav -> c.ogg"), std::string::npos) << run.errText;
    // The carriage return goes back to the first column and the escape code erases from there to
    // the line's end, so nothing stays visible.
    EXPECT_TRUE(run.errText.ends_with("\r\033[K")) << run.errText;
    EXPECT_EQ(run.errText.find('\n'), std::string::npos) << run.errText;
}

// A terminal without escape codes gets the line taken back with spaces.
class CliPlainTerminalTest : public CliTest, public ::testing::WithParamInterface<const char*> {};

// The spaces that blank the last line must match its columns, not its bytes: "[2/2] 100% " takes
// 11 and the two wide characters take 2 each, 15 in all.
TEST_P(CliPlainTerminalTest, ProgressLineWithoutEscapeCodes)
{
    const CliRun run =
        Run({"-j", "1", In("a.wav"), In("c.wav")}, {.errorStream = ErrorStream::Terminal, .term = GetParam()});

    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.errText.find('\033'), std::string::npos) << run.errText;
    EXPECT_NE(run.errText.find("\r[1/2] 50% c.wav -> c.ogg"), std::string::npos) << run.errText;
    // The last line, "[2/2] 100% 完了", took fifteen columns.
    EXPECT_TRUE(run.errText.ends_with("[2/2] 100% 完了\r               \r")) << run.errText;
}

// An empty TERM parameter means the variable is unset; it needs a name of its own because
// googletest accepts no empty test name.
INSTANTIATE_TEST_SUITE_P(Terms, CliPlainTerminalTest, ::testing::Values("dumb", ""),
                         [](const auto& test) { return *test.param == '\0' ? std::string("unset") : test.param; });

TEST_F(CliTest, QuietPrintsOnlyErrors)
{
    // A terminal would bring up the progress line, so finding the refusal alone shows that -Q
    // silences that line too.
    const CliRun run = Run({"-Q", "-j", "1", In()}, {.errorStream = ErrorStream::Terminal, .term = "xterm"});

    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_TRUE(run.out.empty());
    // The terminal ends each line with CR LF.
    EXPECT_EQ(run.errText, Not16BitLine(In("b.wav")) + "\r\n");
    EXPECT_TRUE(fs::exists(dir / "in/sub/d.ogg"));
}

TEST_F(CliTest, NullEndsEveryLinePrintedSoANewlineInANameStaysWhole)
{
    WriteFile(dir / "in/new\nline.wav", CommonWav({}, tone));
    // Each NUL is appended as a char, because inside a string literal it would end the text early.
    const std::string input = In("new\nline.wav") + '\0' + In("a.wav") + '\0';

    const CliRun converted = Run({"-0", "-j", "2", "-"}, {.input = input});
    const CliRun listed = Run({"-0", "-l", "-"}, {.input = input});

    EXPECT_EQ(converted.exitStatus, 0);
    // The raw text is compared, since the split into lines would cut the name at its newline.
    EXPECT_EQ(converted.outText, In("new\nline.ogg") + '\0' + In("a.ogg") + '\0');
    const std::string size = std::to_string(tone.size() * 2);
    EXPECT_EQ(listed.outText,
              "new\nline.wav\t44100\t16\t2\t" + size + "\t" + In() + '\0' + "a.wav\t44100\t16\t2\t" + size + "\t" + In()
                  + '\0');
}

} // namespace

} // namespace tarnwick
