#pragma once

#include <string_view>

namespace tarnwick {

// What the dialog program's command line asks for before a window opens.
enum class StartRequest { Window, Help, Version };

// --help or --version among the arguments before "--" asks for that text
// (the first of them wins); anything else opens the window.
StartRequest RequestedAtStart(int argc, const char* const* argv);

// The text printed for --help and for --version.
std::string_view HelpText();
std::string_view VersionText();

// Whether there may be a window system to open the window on: a platform
// named for Qt, or an X11 or Wayland display. Without one, Qt would abort.
bool WindowSystemNamed();

} // namespace tarnwick
