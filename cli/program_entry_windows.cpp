#include "cli/console_code_page_windows.h"
#include "cli/program_entry.h"
#include "engine/base/utf16_windows.h"

#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <io.h>

// The arguments as Windows gives them, in UTF-16, so that any file name
// arrives whole, Japanese included; UTF-8 inside. The output streams carry
// bytes as they do on Linux (no CR added to a line end), and a console
// shows UTF-8. Standard input stays text: a list of paths from Windows' own
// tools ends its lines with CR LF, read as LF, and no Windows name holds a
// CR or the Ctrl-Z that ends such a stream.
int wmain(int argc, wchar_t** argv)
{
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(tarnwick::Utf8Of(argv[i]));
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    tarnwick::ShowUtf8OnTheConsole();
    const int status = tarnwick::RunCommandLine(argc, pointers.data());
    tarnwick::RestoreTheConsoleCodePage();
    return status;
}
