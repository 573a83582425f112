#include "tests/cli/cli_process.h"

#include "tests/support/temp_dir.h"
#include "tests/support/wav_builder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace tarnwick {

namespace {

// The variables that choose the language of messages, strongest first.
const std::vector<std::string> kLanguageVariables{"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};

// Sets the language variables for the processes started meanwhile (the
// ones not named are unset) and puts the old ones back when it goes.
class ScopedLanguageEnvironment {
public:
    explicit ScopedLanguageEnvironment(const std::map<std::string, std::string>& variables)
    {
        for (const std::string& name : kLanguageVariables) {
            if (const char* value = std::getenv(name.c_str()))
                m_saved[name] = value;
            const auto given = variables.find(name);
            if (given != variables.end())
                ::setenv(name.c_str(), given->second.c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    ~ScopedLanguageEnvironment()
    {
        for (const std::string& name : kLanguageVariables) {
            const auto saved = m_saved.find(name);
            if (saved != m_saved.end())
                ::setenv(name.c_str(), saved->second.c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::string> m_saved;
};

struct LanguageCase {
    const char* label;
    std::map<std::string, std::string> variables;
    bool english;
};

class CliLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(CliLanguageTest, MessagesAreJapaneseForJapaneseAndCLocalesEnglishOtherwise)
{
    TempDir dir;
    WavFormat eightBit;
    eightBit.bitsPerSample = 8;
    WriteFile(dir / "b.wav", CommonWav(eightBit, std::vector<int16_t>(64, 0)));

    const ScopedLanguageEnvironment environment(GetParam().variables);
    const CliRun run = RunCli({(dir / "b.wav").string()}, dir.path());

    const std::vector<std::string> japanese{"tarnwick-cli: 警告: 16bitのデータしか対応していません",
                                            "tarnwick-cli: " + (dir / "b.wav").string() + "を変換できませんでした"};
    const std::vector<std::string> english{"tarnwick-cli: Warning: Only 16-bit data is supported",
                                           "tarnwick-cli: " + (dir / "b.wav").string() + " could not be converted"};
    EXPECT_EQ(run.err, GetParam().english ? english : japanese);
    EXPECT_EQ(run.exitStatus, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, CliLanguageTest,
    ::testing::Values(LanguageCase{"Unset", {}, false},
                      LanguageCase{"Japanese", {{"LANG", "ja_JP.UTF-8"}}, false},
                      LanguageCase{"C", {{"LANG", "C"}}, false},
                      LanguageCase{"CUtf8", {{"LANG", "C.UTF-8"}}, false},
                      LanguageCase{"Posix", {{"LANG", "POSIX"}}, false},
                      LanguageCase{"AmericanEnglish", {{"LANG", "en_US.UTF-8"}}, true},
                      LanguageCase{"German", {{"LANG", "de_DE.UTF-8"}}, true},
                      LanguageCase{"MessagesOverLang", {{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, true},
                      LanguageCase{"AllOverEverything", {{"LANG", "en_US.UTF-8"}, {"LC_ALL", "C"}}, false}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.label); });

} // namespace

} // namespace tarnwick
