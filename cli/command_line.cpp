#include "cli/command_line.h"

#include "engine/quality.h"
#include "engine/usable_cpus.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <getopt.h>
#include <optional>

namespace {

constexpr double kQualityMin = -0.1;
constexpr double kQualityMax = 1.0;
constexpr long kJobsMax = 1024;

enum LongOnly { kNoSubfolders = 256, kVersion };

const option kLongOptions[] = {
    {"quality", required_argument, nullptr, 'q'},
    {"append", required_argument, nullptr, 'a'},
    {"output-dir", required_argument, nullptr, 'o'},
    {"no-subfolders", no_argument, nullptr, kNoSubfolders},
    {"jobs", required_argument, nullptr, 'j'},
    {"list", no_argument, nullptr, 'l'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

std::optional<double> ParseQuality(const char* text)
{
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || errno != 0 || !std::isfinite(value))
        return std::nullopt;
    // Compared in double precision, where "-0.1" and "1.0" parse to the
    // very bounds.
    if (value < kQualityMin || value > kQualityMax)
        return std::nullopt;
    return value;
}

std::optional<unsigned> ParseJobs(const char* text)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || value < 1 || value > kJobsMax)
        return std::nullopt;
    return static_cast<unsigned>(value);
}

Command UsageError(std::string error)
{
    Command command;
    command.kind = CommandKind::UsageError;
    command.error = std::move(error);
    return command;
}

std::string UnknownOptionError(char** argv)
{
    if (optopt != 0)
        return std::string("unknown option '-") + static_cast<char>(optopt) + "'";
    return std::string("unknown option '") + argv[optind - 1] + "'";
}

std::string MissingValueError(char** argv)
{
    return std::string("option '") + argv[optind - 1] + "' needs a value";
}

} // namespace

Command ParseCommandLine(int argc, char** argv)
{
    Command command;
    command.batch.quality = QualityOfSliderPosition(kQualitySliderDefault);
    command.batch.jobs = UsableCpuCount();

    opterr = 0;
    optind = 1;
    for (;;) {
        const int option = getopt_long(argc, argv, ":q:a:o:j:lh", kLongOptions, nullptr);
        if (option == -1)
            break;
        switch (option) {
        case 'q': {
            const std::optional<double> quality = ParseQuality(optarg);
            if (!quality)
                return UsageError(std::string("quality '") + optarg + "' is not a number from -0.1 to 1.0");
            command.batch.quality = QualityOfSliderPosition(SliderPositionOfQuality(*quality));
            break;
        }
        case 'a':
            command.batch.m_strAddString = optarg;
            break;
        case 'o':
            command.batch.m_bEnablePath = true;
            command.batch.m_strPath = optarg;
            break;
        case kNoSubfolders:
            command.searchSub = false;
            break;
        case 'j': {
            const std::optional<unsigned> jobs = ParseJobs(optarg);
            if (!jobs)
                return UsageError(std::string("jobs '") + optarg + "' is not a whole number from 1 to "
                                  + std::to_string(kJobsMax));
            command.batch.jobs = *jobs;
            break;
        }
        case 'l':
            command.kind = CommandKind::List;
            break;
        case 'h':
            command.kind = CommandKind::Help;
            return command;
        case kVersion:
            command.kind = CommandKind::Version;
            return command;
        case ':':
            return UsageError(MissingValueError(argv));
        default:
            return UsageError(UnknownOptionError(argv));
        }
    }
    command.paths.assign(argv + optind, argv + argc);
    if (command.paths.empty())
        return UsageError("no WAV file or folder given");
    return command;
}

std::string UsageText()
{
    return "Usage: tarnwick-cli [OPTION]... PATH...\n"
           "Converts 16-bit PCM WAV files into Ogg Vorbis files. Each PATH is a WAV file\n"
           "or a folder, whose WAV files (and those of its subfolders) are converted.\n"
           "\n"
           "  -q, --quality Q       Vorbis quality from -0.1 to 1.0 (default 0.40)\n"
           "  -a, --append TEXT     text appended to every output's name\n"
           "  -o, --output-dir DIR  write every output into DIR (default: beside its input)\n"
           "      --no-subfolders   do not search the subfolders of a folder\n"
           "  -j, --jobs N          files encoded at once (default: the CPUs this process may use)\n"
           "  -l, --list            list the files found, tab-separated: name, rate, bits,\n"
           "                        channels, size, folder; convert nothing\n"
           "  -h, --help            show this help\n"
           "      --version         show the version\n"
           "  --                    take everything after it as a PATH\n"
           "\n"
           "Outputs written are printed on standard output, one per line; messages and\n"
           "the files that failed go to standard error.\n"
           "Exit status: 0 all converted, 1 some failed, 2 usage error or invalid output\n"
           "folder, 3 no WAV file found.\n";
}
