#pragma once

#include "tests/cli/cli_process.h"
#include "tests/support/environment.h"
#include "tests/support/pcm_signals.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_builder.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarnwick {

// A path written with "/" as the program writes it: with the system's own
// separator.
inline std::string Native(const std::string& path)
{
    return PathText(NativePath(path).make_preferred());
}

// The one line a file refused for its format gets.
// The line of an 8-bit file's refusal, with its reason.
inline std::string Not16BitLine(const std::string& inputPath)
{
    return "tarnwick-cli: " + inputPath + ": 16bitのデータしか対応していません: 8ビットのデータです";
}

// in/ holds a.wav, b.wav (8 bits, refused), c.wav, notes.txt and sub/d.wav.
// The runs pin the program's own (Japanese) messages, which a Japanese
// locale shows, installed or not: the program only reads its name.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetEnvironment("LC_ALL", "ja_JP.UTF-8");
        std::filesystem::create_directories(dir / "in/sub");
        std::filesystem::create_directories(dir / "empty");
        WavFormat eightBit;
        eightBit.bitsPerSample = 8;
        for (const char* name : {"a.wav", "c.wav", "sub/d.wav", "-dash.wav"})
            WriteFile(dir / "in" / name, CommonWav({}, tone));
        WriteFile(dir / "in/b.wav", CommonWav(eightBit, tone));
        WriteFile(dir / "in/notes.txt", CommonWav({}, tone));
    }

    std::string In(const std::string& name = "") const { return Native(PathText(dir / "in" / name)); }

    CliRun Run(const std::vector<std::string>& arguments, const CliSetup& setup = {}) const
    {
        return RunCli(arguments, dir.path(), setup);
    }

    // long/x.wav and long/y.wav, long enough to be still encoding when a
    // signal comes, and an empty out/.
    void WriteLongInputs() const
    {
        const std::vector<int16_t> longTone =
            Interleave({Tone(44100 * 30, 440, 44100, 8000), Tone(44100 * 30, 550, 44100, 8000)});
        std::filesystem::create_directories(dir / "long");
        std::filesystem::create_directories(dir / "out");
        WriteFile(dir / "long/x.wav", CommonWav({}, longTone));
        WriteFile(dir / "long/y.wav", CommonWav({}, longTone));
    }

    // The names in the first column of --list's lines.
    static std::vector<std::string> ListedNames(const CliRun& run)
    {
        std::vector<std::string> names;
        for (const std::string& line : run.out)
            names.push_back(line.substr(0, line.find('\t')));
        return names;
    }

    bool OutputBeingWritten() const
    {
        for (const std::string& name : EntryNames(dir / "out"))
            if (name.starts_with(".tarnwick-"))
                return true;
        return false;
    }

    TempDir dir;
    const std::vector<int16_t> tone = Interleave({Tone(4000, 440, 44100, 8000), Tone(4000, 550, 44100, 8000)});
};

} // namespace tarnwick
