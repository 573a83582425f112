#pragma once

#include <string>

namespace tarnwick {

// Icons a message box can carry.
enum class MessageIcon { None, Error, Warning };

// The captions of the engine's error boxes and of its warnings (files it
// refuses to convert).
inline constexpr const char* kErrorCaption = "エラー";
inline constexpr const char* kWarningCaption = "警告";

// The file a failed operation was about and the system's reason for the
// failure: an errno value, or 0 where the system gave none.
struct FailedFile {
    std::string path;
    int systemError = 0;
    bool operator==(const FailedFile&) const = default;
};

// The message boxes the engine shows while it converts. The dialogs show
// them as modal boxes with an OK button; the command line prints them.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;

    // An empty caption stands for the application's name. Returns once the
    // user has dismissed the box.
    virtual void MessageBox(const std::string& text, const std::string& caption, MessageIcon icon) = 0;

    // A box about a file that could not be opened, read or written. A box
    // shows the text alone; the command line names the file and the reason.
    virtual void FileMessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                                [[maybe_unused]] const FailedFile& file)
    {
        MessageBox(text, caption, icon);
    }
};

} // namespace tarnwick
