/*
 * Swaps Qt's message handler for the guard's lifetime. Until the destructor puts the former
 * handler back, HoldOrExit stores ordinary messages in g_held and ends the process on a fatal one.
 */
#include "ui/window_system_guard.h"

#include <QString>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace tarnwick {

namespace {

struct HeldMessage {
    QtMsgType type;
    QString text;
};

// Shared at file level because a Qt message handler is a plain function and has no object to store
// messages in.
std::vector<HeldMessage> g_held;

void HoldOrExit(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtFatalMsg) {
        g_held.push_back({type, text});
        return;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const std::string line = std::string("Tarnwick: the window system cannot be opened (DISPLAY=")
                                 .append(display != nullptr ? display : "")
                                 .append(", WAYLAND_DISPLAY=")
                                 .append(wayland != nullptr ? wayland : "")
                                 .append(")\n");
    // Nothing of the half-started application is run down.
    std::fputs(line.c_str(), stderr);
    // _exit runs no destructors or atexit handlers, and flushes no streams; the line still gets
    // out because stderr is unbuffered.
    _exit(1);
}

} // namespace

WindowSystemGuard::WindowSystemGuard()
    : m_previous(qInstallMessageHandler(HoldOrExit))
{
}

WindowSystemGuard::~WindowSystemGuard()
{
    // The former handler must be back before the replay. Emptying g_held leaves nothing for a
    // later guard to repeat.
    qInstallMessageHandler(m_previous);
    for (const HeldMessage& held : std::exchange(g_held, {}))
        m_previous(held.type, QMessageLogContext(), held.text);
}

} // namespace tarnwick
