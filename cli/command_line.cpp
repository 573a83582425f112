#include "cli/command_line.h"

#include "engine/quality.h"
#include "engine/usable_cpus.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <getopt.h>
#include <optional>

namespace tarnwick {

namespace {

// The quality the slider's ends stand for.
constexpr double kQualityMin = ExactQualityOfSliderPosition(kQualitySliderMin);
constexpr double kQualityMax = ExactQualityOfSliderPosition(kQualitySliderMax);
constexpr long kJobsMax = 1024;

enum LongOnly { kNoSubfolders = 256, kVersion };

const option kLongOptions[] = {
    {"quality", required_argument, nullptr, 'q'},
    {"append", required_argument, nullptr, 'a'},
    {"output-dir", required_argument, nullptr, 'o'},
    {"no-subfolders", no_argument, nullptr, kNoSubfolders},
    {"jobs", required_argument, nullptr, 'j'},
    {"list", no_argument, nullptr, 'l'},
    {"null", no_argument, nullptr, '0'},
    {"quiet", no_argument, nullptr, 'Q'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

std::string Decimal(double value, int digits)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// "-0.1 to 1.0"
std::string QualityRangeText()
{
    return Decimal(kQualityMin, 1) + " to " + Decimal(kQualityMax, 1);
}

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
        const int option = getopt_long(argc, argv, ":q:a:o:j:l0Qh", kLongOptions, nullptr);
        if (option == -1)
            break;
        switch (option) {
        case 'q': {
            const std::optional<double> quality = ParseQuality(optarg);
            if (!quality)
                return UsageError(std::string("quality '") + optarg + "' is not a number from " + QualityRangeText());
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
        case '0':
            command.pathSeparator = '\0';
            break;
        case 'Q':
            command.quiet = true;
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
           "A PATH of - stands for the paths read from standard input, one per line.\n"
           "\n"
           "  -q, --quality Q       Vorbis quality from " + QualityRangeText() + " (default "
           + Decimal(QualityOfSliderPosition(kQualitySliderDefault), 2) + ")\n"
           "  -a, --append TEXT     text appended to every output's name\n"
           "  -o, --output-dir DIR  write every output into DIR (default: beside its input)\n"
           "      --no-subfolders   do not search the subfolders of a folder\n"
           "  -j, --jobs N          files encoded at once (default: the CPUs this process may use)\n"
           "  -l, --list            list the files found, tab-separated: name, rate, bits,\n"
           "                        channels, size, folder; convert nothing\n"
           "  -0, --null            paths read from standard input end with a NUL byte,\n"
           "                        as find -print0 writes them, instead of a line end\n"
           "  -Q, --quiet           print nothing but errors while converting\n"
           "  -h, --help            show this help\n"
           "      --version         show the version\n"
           "  --                    take everything after it as a PATH\n"
           "\n"
           "Outputs written are printed on standard output, one per line; messages, the\n"
           "files that failed and PATHs that cannot be read go to standard error. A\n"
           "progress line is drawn there when it is a terminal.\n"
           "Exit status: 0 all converted, 1 some file failed, a PATH could not be read or\n"
           "standard output could not be written, 2 usage error or invalid output folder,\n"
           "3 no WAV file found.\n";
}

} // namespace tarnwick
