#include "ui/app/window_system_guard.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace tarnwick {

namespace {

struct HeldMessage {
    QtMsgType type;
    QString text;
};

std::vector<HeldMessage> g_held;

// What Qt said before it gave up (which plugin it could not find or load,
// which display it could not reach), on one line.
std::string QtReasons()
{
    QStringList reasons;
    for (const HeldMessage& held : g_held) {
        if (held.type != QtDebugMsg)
            reasons << held.text.simplified();
    }
    std::string line = reasons.join(QStringLiteral("; ")).toStdString();
    // Debian ships Qt's Wayland plugins ("wayland", "wayland-egl") apart.
    if (reasons.join(QString()).contains(QLatin1String("Could not find the Qt platform plugin \"wayland")))
        line += "; for Wayland, install the package qt6-wayland";
    return line;
}

void HoldOrExit(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtFatalMsg) {
        g_held.push_back({type, text});
        return;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string line = std::string("Tarnwick: the window system cannot be opened (DISPLAY=")
                           .append(display != nullptr ? display : "")
                           .append(", WAYLAND_DISPLAY=")
                           .append(wayland != nullptr ? wayland : "")
                           .append(")");
    if (const std::string reasons = QtReasons(); !reasons.empty())
        line.append(": ").append(reasons);
    line += '\n';
    // Nothing of the half-started application is run down.
    std::fputs(line.c_str(), stderr);
    _exit(1);
}

} // namespace

WindowSystemGuard::WindowSystemGuard()
    : m_previous(qInstallMessageHandler(HoldOrExit))
{
}

WindowSystemGuard::~WindowSystemGuard()
{
    qInstallMessageHandler(m_previous);
    for (const HeldMessage& held : std::exchange(g_held, {}))
        m_previous(held.type, QMessageLogContext(), held.text);
}

} // namespace tarnwick
