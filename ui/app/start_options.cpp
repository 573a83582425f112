/*
 * Scans the arguments for a request for help or version text, supplies those texts, and checks the
 * environment for signs of a window system. Nothing here prints, exits or keeps state; acting on
 * the answers is left to the caller.
 */
#include "ui/app/start_options.h"

#include <cstdlib>
#include <span>

namespace tarnwick {

namespace {

constexpr std::string_view kHelpText =
    "Usage: Tarnwick [PATH...]\n"
    "Converts 16-bit PCM WAV files into Ogg Vorbis files in a window.\n"
    "Each PATH, a WAV file or a folder, is added to the list as if dropped on it;\n"
    "a PATH that does not exist or cannot be read is reported and left out.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "  --         take every later argument as a PATH\n"
    "\n"
    "Qt's own options (-platform, -style, ...) are taken as well.\n"
    "tarnwick-cli converts without a window, from scripts.\n";

constexpr std::string_view kVersionText = "Tarnwick " TARNWICK_VERSION "\n";

bool Set(const char* name)
{
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset, so "DISPLAY=" names no display.
    return value != nullptr && value[0] != '\0';
}

} // namespace

StartRequest RequestedAtStart(int argc, const char* const* argv)
{
    // The program's name is skipped, so argc must be at least 1. "a.wav --version --help" gives
    // Version; "-- --help" gives Window.
    for (const std::string_view argument : std::span(argv, static_cast<size_t>(argc)).subspan(1)) {
        if (argument == "--")
            break;
        if (argument == "--help")
            return StartRequest::Help;
        if (argument == "--version")
            return StartRequest::Version;
    }
    return StartRequest::Window;
}

std::string_view HelpText()
{
    return kHelpText;
}

std::string_view VersionText()
{
    return kVersionText;
}

bool WindowSystemNamed()
{
    return Set("QT_QPA_PLATFORM") || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

} // namespace tarnwick
