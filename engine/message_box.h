#pragma once

#include <string>

// Icons a message box can carry.
enum class MessageIcon { None, Error, Warning };

// The message boxes the engine shows while it converts. The dialogs show
// them as modal boxes with an OK button; the command line prints them.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;

    // An empty caption stands for the application's name. Returns once the
    // user has dismissed the box.
    virtual void MessageBox(const std::string& text, const std::string& caption, MessageIcon icon) = 0;
};
