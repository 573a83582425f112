/*
 * Checks in which language the command-line program speaks and what exactly it says when a file or
 * folder fails. A scoped guard sets the locale variables of the test process, and the program
 * started while the guard lives takes them over, so each run has to happen inside the guard's
 * scope. One group of tests varies the variables, the second compares each failure line in
 * Japanese and English, and the last covers a file that is cut short but still converts. These
 * tests build their own folders instead of using CliTest, whose setup fixes LC_ALL to Japanese.
 */
#include "tests/cli/cli_process.h"
#include "tests/support/environment.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_builder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

// The variables that choose the language of messages, strongest first.
const std::vector<std::string> kLanguageVariables {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};

// Sets the language variables for the processes started meanwhile (the
// ones not named are unset) and puts the old ones back when it goes.
class ScopedLanguageEnvironment {
public:
    // Goes through the fixed list of variables, not through the map, so a name in the map that is
    // not on the list has no effect.
    explicit ScopedLanguageEnvironment(const std::map<std::string, std::string>& variables)
    {
        for (const std::string& name : kLanguageVariables) {
            // The value is copied into a string at once, because the pointer from getenv may no
            // longer hold once the environment is changed below.
            if (const char* value = std::getenv(name.c_str()))
                m_saved[name] = value;
            const auto given = variables.find(name);
            if (given != variables.end())
                SetEnvironment(name.c_str(), given->second.c_str());
            else
                SetEnvironment(name.c_str(), nullptr);
        }
    }
    // Runs at the end of the scope, also when a failed ASSERT returns early, so later tests see
    // the environment as it was.
    ~ScopedLanguageEnvironment()
    {
        for (const std::string& name : kLanguageVariables) {
            const auto saved = m_saved.find(name);
            if (saved != m_saved.end())
                SetEnvironment(name.c_str(), saved->second.c_str());
            else
                SetEnvironment(name.c_str(), nullptr);
        }
    }

private:
    // Holds only the variables that were set before. A name without an entry was unset, and the
    // destructor unsets it again; a variable set to an empty text keeps its entry and comes back
    // empty.
    std::map<std::string, std::string> m_saved;
};

// 8000 zero samples, which make 4000 frames in a stereo file. The content is irrelevant here, as
// only messages and statuses are checked.
std::vector<int16_t> Silence()
{
    return std::vector<int16_t>(2 * 4000, 0);
}

struct LanguageCase {
    const char* label;
    std::map<std::string, std::string> variables;
    // True when the program should answer in Japanese; in all other cases English is expected,
    // whatever language the locale names.
    bool japanese;
};

class CliLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

// Everything the command line says, its own texts and the engine's alike.
TEST_P(CliLanguageTest, JapaneseUnderAJapaneseLocaleEnglishUnderEveryOther)
{
    TempDir dir;
    WavFormat eightBit;
    eightBit.bitsPerSample = 8;
    WriteFile(dir / "b.wav", CommonWav(eightBit, Silence()));
    WriteFile(dir / "text.wav", Bytes(200, 'x'));
    WriteFile(dir / "adpcm.wav", CommonWav({.formatTag = 0x11, .bitsPerSample = 4}, Silence()));
    WriteFile(dir / "none.wav", CommonWav({.channels = 0}, Silence()));
    const std::string input = (dir / "b.wav").string();

    // Has to outlive the three runs below, which cover the help text, a usage error and the
    // refusal of an input file.
    const ScopedLanguageEnvironment environment(GetParam().variables);
    const CliRun help = RunCli({"--help"}, dir.path());
    const CliRun usage = RunCli({"-j", "0", input}, dir.path());
    const CliRun failed = RunCli({input}, dir.path());

    // Stops the test here when nothing was printed, since the next check reads the first line.
    ASSERT_FALSE(help.out.empty());
    EXPECT_EQ(help.out[0],
              GetParam().japanese ? "使い方: tarnwick-cli [オプション]... パス..."
                                  : "Usage: tarnwick-cli [OPTION]... PATH...");
    const std::vector<std::string> japaneseUsage {"tarnwick-cli: ジョブ数 '0' は 1 から 1024 までの整数ではありません",
                                                  "詳しくは 'tarnwick-cli --help' を実行してください。"};
    const std::vector<std::string> englishUsage {"tarnwick-cli: jobs '0' is not a whole number from 1 to 1024",
                                                 "Try 'tarnwick-cli --help' for more information."};
    EXPECT_EQ(usage.err, GetParam().japanese ? japaneseUsage : englishUsage);
    EXPECT_EQ(
        failed.err,
        std::vector<std::string> {"tarnwick-cli: " + input + ": "
                                  + (GetParam().japanese ? "16bitのデータしか対応していません: 8ビットのデータです"
                                                         : "Only 16-bit data is supported: The samples have 8 bits")});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_EQ(usage.exitStatus, 2);
    EXPECT_EQ(failed.exitStatus, 1);
}

// The last two cases fix the precedence: a French LC_MESSAGES beats a Japanese LANG and gives
// English, and a Japanese LC_ALL beats an English LANG. No case sets LANGUAGE, but the guard
// clears it, so a value from the tester's own session cannot change the outcome.
INSTANTIATE_TEST_SUITE_P(
    Environments, CliLanguageTest,
    ::testing::Values(
        LanguageCase {"Japanese", {{"LANG", "ja_JP.UTF-8"}}, true},
        LanguageCase {"AmericanEnglish", {{"LANG", "en_US.UTF-8"}}, false},
        LanguageCase {"German", {{"LANG", "de_DE.UTF-8"}}, false}, LanguageCase {"C", {{"LANG", "C"}}, false},
        LanguageCase {"Posix", {{"LANG", "POSIX"}}, false}, LanguageCase {"CUtf8", {{"LANG", "C.UTF-8"}}, false},
        LanguageCase {"Unset", {}, false},
        LanguageCase {"MessagesOverLang", {{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, false},
        LanguageCase {"AllOverEverything", {{"LANG", "en_US.UTF-8"}, {"LC_ALL", "ja_JP.UTF-8"}}, true}),
    [](const ::testing::TestParamInfo<LanguageCase>& test) { return std::string(test.param.label); });

struct FailureCase {
    const char* label;
    // The last argument must be the path that the message names, because the expected line is
    // built from it. That is why the two cases about a bad output folder put -o after the input,
    // while "output_refused" and "full_disk" put it before.
    std::vector<std::string> arguments;
    // The line after "tarnwick-cli: " and the path, in each language.
    const char* japanese;
    const char* english;
    int exitStatus;
    // Needed by the cases that rest on file permissions, since root would pass those checks and
    // the expected failure would not occur.
    bool unprivileged = false;
};

// "tarnwick-cli: PATH: message: reason", one line for each failure, where
// {dir} in the arguments and in PATH stands for the test's folder, {disk}
// for a full one. in.wav is a good input, b.wav an 8-bit one, text.wav no
// WAV file at all, adpcm.wav a compressed one, none.wav one of no channels,
// locked.wav unreadable, locked/ a folder only root may
// write.
class CliFailureLineTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CliFailureLineTest, OneLineNamingTheFileTheMessageAndTheReason)
{
    // The small disk is set up for each case, but being unable to mount it skips only the case
    // whose arguments mention {disk}; the others run regardless.
    const bool needsDisk = std::ranges::any_of(
        GetParam().arguments, [](const std::string& argument) { return argument.find("{disk}") != std::string::npos; });
    const SmallDisk disk(4096);
    if (needsDisk && !disk.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    TempDir dir;
    // Lets the unprivileged runs reach the files inside, so that a refusal comes from the locked
    // entries and not from the folder around them.
    fs::permissions(dir.path(), fs::perms::all);
    WavFormat eightBit;
    eightBit.bitsPerSample = 8;
    WriteFile(dir / "in.wav", CommonWav({}, Silence()));
    WriteFile(dir / "b.wav", CommonWav(eightBit, Silence()));
    WriteFile(dir / "text.wav", Bytes(200, 'x'));
    WriteFile(dir / "adpcm.wav", CommonWav({.formatTag = 0x11, .bitsPerSample = 4}, Silence()));
    WriteFile(dir / "none.wav", CommonWav({.channels = 0}, Silence()));
    WriteFile(dir / "locked.wav", CommonWav({}, Silence()));
    // Write permission for the owner only, so the file is found but cannot be opened for reading
    // without privileges.
    fs::permissions(dir / "locked.wav", fs::perms::owner_write);
    fs::create_directory(dir / "locked");
    // Others may enter and list this folder but not write in it. As "-o {dir}/locked" it is
    // therefore accepted as a folder and the failure comes with the output file, status 1;
    // "{dir}/locked/new" already fails when the folder is to be made, status 2.
    fs::permissions(dir / "locked", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    // Replaces the first occurrence of each placeholder, so an argument may hold {dir} once.
    // "{dir}/b.wav" becomes the folder's path followed by "/b.wav"; a text without placeholders
    // comes back unchanged.
    const auto expand = [&](std::string text) {
        for (const auto& [name, value] : {std::pair {"{dir}", dir.path().string()}, {"{disk}", (disk / "").string()}})
            if (const size_t at = text.find(name); at != std::string::npos)
                text.replace(at, std::string_view(name).size(), value);
        return text;
    };
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments)
        arguments.push_back(expand(argument));
    // Built from the expanded arguments, as the program prints the path it was given.
    const std::string subject = "tarnwick-cli: " + arguments.back() + ": ";

    for (const bool japanese : {true, false}) {
        // Made anew in each pass, so the old variables are back before the next language is set.
        const ScopedLanguageEnvironment environment(
            std::map<std::string, std::string> {{"LANG", japanese ? "ja_JP.UTF-8" : "en_US.UTF-8"}});
        const CliRun run = RunCli(arguments, dir.path(), {.unprivileged = GetParam().unprivileged});

        // Comparing the whole list also proves that there is no second line, such as a hint or a
        // repeated message.
        EXPECT_EQ(run.err, std::vector<std::string> {subject + (japanese ? GetParam().japanese : GetParam().english)});
        EXPECT_EQ(run.exitStatus, GetParam().exitStatus);
        EXPECT_TRUE(run.out.empty());
    }
}

// Status 1 stands for a file that could not be converted, 2 for an output folder that cannot be
// used at all. The format tag 0x11 written into adpcm.wav appears in the message padded to four
// digits, 0x0011.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliFailureLineTest,
    ::testing::Values(
        // Each line in one language, the system's reasons too.
        FailureCase {"format_refusal",
                     {"{dir}/b.wav"},
                     "16bitのデータしか対応していません: 8ビットのデータです",
                     "Only 16-bit data is supported: The samples have 8 bits",
                     1},
        FailureCase {"not_a_wav_file",
                     {"{dir}/text.wav"},
                     "16bitのデータしか対応していません: RIFF/WAVE形式のファイルではありません",
                     "Only 16-bit data is supported: Not a RIFF/WAVE file",
                     1},
        FailureCase {"compressed_wav",
                     {"{dir}/adpcm.wav"},
                     "16bitのデータしか対応していません: PCM以外の形式です (IMA ADPCM, 0x0011)",
                     "Only 16-bit data is supported: Not PCM but IMA ADPCM, 0x0011",
                     1},
        FailureCase {"no_channels",
                     {"{dir}/none.wav"},
                     "エンコーダーの初期化に失敗しました: 0チャンネル、44100 Hz",
                     "The encoder could not be set up: 0 channels at 44100 Hz",
                     1},
        FailureCase {"unreadable_input", {"{dir}/locked.wav"}, "許可がありません", "Permission denied", 1, true},
        FailureCase {"output_refused",
                     {"-o", "{dir}/locked", "{dir}/in.wav"},
                     "出力ファイルの作成に失敗しました: 許可がありません",
                     "The output file could not be created: Permission denied",
                     1,
                     true},
        FailureCase {"full_disk",
                     {"-o", "{disk}", "{dir}/in.wav"},
                     "出力ファイルの書き込みに失敗しました: デバイスに空き領域がありません",
                     "Writing the output file failed: No space left on device",
                     1},
        FailureCase {"folder_not_made",
                     {"{dir}/in.wav", "-o", "{dir}/locked/new"},
                     "出力先のフォルダが無効なものが指定されています: 許可がありません",
                     "The output folder given is not a valid folder: Permission denied",
                     2,
                     true},
        FailureCase {"folder_is_a_file",
                     {"{dir}/in.wav", "-o", "{dir}/b.wav"},
                     "出力先のフォルダが無効なものが指定されています: ディレクトリではありません",
                     "The output folder given is not a valid folder: Not a directory",
                     2}),
    [](const auto& test) { return test.param.label; });

// A file whose data ends before its header says converts as far as it goes,
// with one warning line that names it and both lengths; the status stays 0.
TEST(CliCutShortTest, ConvertsWithALineOfTheLengthThereAndTheLengthPromised)
{
    TempDir dir;
    // Mono at 8000 Hz with 2 bytes a sample makes 16000 bytes a second. The header promises ten
    // times that, 160000 bytes, hence 0:01.0 and 0:10.0 in the warning.
    const Bytes oneSecond(8000 * 2, 0);
    WriteFile(dir / "cut.wav",
              WavBuilder().Fmt({.channels = 1, .sampleRate = 8000}).DataBytes(oneSecond, 8000 * 2 * 10).Build());
    const std::string input = (dir / "cut.wav").string();

    // The second pass finds the cut.ogg of the first and must still convert with status 0 and the
    // same single line.
    for (const bool japanese : {true, false}) {
        const ScopedLanguageEnvironment environment(
            std::map<std::string, std::string> {{"LANG", japanese ? "ja_JP.UTF-8" : "en_US.UTF-8"}});
        const CliRun run = RunCli({input}, dir.path());

        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.out, std::vector<std::string> {(dir / "cut.ogg").string()});
        EXPECT_EQ(run.err,
                  std::vector<std::string> {
                      "tarnwick-cli: " + input + ": "
                      + (japanese ? "警告: データが途中で終わっています (0:01.0、ヘッダーでは 0:10.0)"
                                  : "warning: The data ends early (at 0:01.0 of the 0:10.0 its header gives)")});
    }
}

} // namespace

} // namespace tarnwick
