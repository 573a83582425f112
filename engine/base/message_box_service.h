#pragma once

#include <string>
#include <vector>

namespace tarnwick {

// Icons a message box can carry.
enum class MessageIcon { None, Error, Warning };

// The captions of the engine's error boxes and of its warnings (files it
// refuses to convert).
inline constexpr const char* kErrorCaption = "エラー";
inline constexpr const char* kWarningCaption = "警告";

// The box of an input that cannot be opened, for the encoder and for the
// paths the program starts with alike.
inline constexpr const char* kInputNotOpenedMessage = "入力ファイルが開けません";

// What is wrong with a file where the system reports nothing (its format):
// a text of the program, holding %1, %2 ... for the arguments.
struct FileFault {
    std::string text;
    std::vector<std::string> arguments {};
    bool operator==(const FileFault&) const = default;
};

// The file a failed operation was about and the system's reason for the
// failure: an errno value, or 0 where the system gave none; or the fault
// found in the file.
struct FailedFile {
    std::string path;
    int systemError = 0;
    FileFault fault {};
    // The input of the batch's row the failure belongs to (which may be
    // another file than path, as the output is); empty for the batch's own.
    std::string inputPath {};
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

    // A box about a file that could not be opened, read, converted or
    // written: the text first, then the file and the reason.
    virtual void FileMessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                                [[maybe_unused]] const FailedFile& file)
    {
        MessageBox(text, caption, icon);
    }

    // A remark about a file that is converted all the same (its data ends
    // before its header says): no box, a line of the log.
    virtual void FileNotice([[maybe_unused]] const FileFault& notice, [[maybe_unused]] const FailedFile& file) {}
};

} // namespace tarnwick
