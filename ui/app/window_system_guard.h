#pragma once

#include <QtMessageHandler>

namespace tarnwick {

// Held while QApplication is constructed: when Qt cannot open the window
// system (a display that does not answer), the program says so in one line
// on standard error and exits with status 1, where Qt would abort with a
// page of advice. Qt's other messages of that time are passed on once the
// guard is released.
class WindowSystemGuard {
public:
    WindowSystemGuard();
    ~WindowSystemGuard();

    WindowSystemGuard(const WindowSystemGuard&) = delete;
    WindowSystemGuard& operator=(const WindowSystemGuard&) = delete;

private:
    QtMessageHandler m_previous;
};

} // namespace tarnwick
