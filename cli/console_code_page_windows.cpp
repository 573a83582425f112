#include "cli/console_code_page_windows.h"

#include <atomic>

#include <windows.h>

namespace tarnwick {

namespace {

// 0 until set: nothing to restore (no console, or not changed yet).
std::atomic<UINT> g_consoleCodePage {0};

} // namespace

void ShowUtf8OnTheConsole()
{
    const UINT own = ::GetConsoleOutputCP();
    if (own != 0 && own != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
        g_consoleCodePage = own;
}

void RestoreTheConsoleCodePage()
{
    const UINT own = g_consoleCodePage.exchange(0);
    if (own != 0)
        ::SetConsoleOutputCP(own);
}

} // namespace tarnwick
