#include "cli/console_code_page_windows.h"
#include "cli/interrupt_cleanup.h"
#include "engine/files/temporary_outputs.h"

#include <cstdlib>

#include <windows.h>

namespace tarnwick {

namespace {

// Ctrl-C, Ctrl-Break and the console window closed: the temporary files
// go, and the program ends as Windows ends a program on Ctrl-C.
BOOL WINAPI EndOnConsoleEvent(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        RemoveTemporaryOutputsForExit();
        RestoreTheConsoleCodePage();
        ::ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
    default:
        return FALSE;
    }
}

} // namespace

int RemoveTemporaryOutputsOnInterrupt()
{
    if (!::SetConsoleCtrlHandler(EndOnConsoleEvent, TRUE))
        return EINVAL;
    return 0;
}

// Windows raises no signal for a reader gone: the temporary files go, and
// the program ends quietly with a failure, as it would have written nothing
// more.
void EndOnBrokenPipe()
{
    RemoveTemporaryOutputsForExit();
    RestoreTheConsoleCodePage();
    std::_Exit(1);
}

} // namespace tarnwick
