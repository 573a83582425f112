#pragma once

#include <QMessageBox>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace tarnwick {

// A message box as it would be shown: text and caption in the program's
// language, the caption already the application's name when none was given;
// below the text, the detail: the file it is about and the reason, one a
// line (the path as its bytes, not shortened), or nothing.
struct MessageRecord {
    QWidget* owner;
    std::string text;
    std::string caption;
    QMessageBox::Icon icon;
    std::string detail {};
};

using MessageInterceptor = std::function<void(const MessageRecord&)>;

// While alive, message boxes are handed to the interceptor instead of being
// shown; the previous interceptor (or none) comes back when it goes.
class ScopedMessageInterceptor {
public:
    explicit ScopedMessageInterceptor(MessageInterceptor interceptor);
    ~ScopedMessageInterceptor();
    ScopedMessageInterceptor(const ScopedMessageInterceptor&) = delete;
    ScopedMessageInterceptor& operator=(const ScopedMessageInterceptor&) = delete;

private:
    MessageInterceptor m_previous;
};

// A modal box owned by owner with the text, the caption (empty: the
// application's name), the icon and an OK button; returns once dismissed.
void ShowMessageBox(QWidget* owner, const std::string& text, const std::string& caption, QMessageBox::Icon icon);

// The same with the file it is about (file-system bytes, shortened in the
// middle where it is too long for the box) and the reason, already in the
// program's language, under the text.
void ShowFileMessageBox(QWidget* owner, const std::string& text, const std::string& caption, QMessageBox::Icon icon,
                        const std::string& path, const std::string& reason);

struct FileAndReason {
    std::string path;
    std::string reason;
};

// One box for several files, each with its reason under the text, in turn;
// past the first ten, a line says how many more there are.
void ShowFilesMessageBox(QWidget* owner, const std::string& text, const std::string& caption, QMessageBox::Icon icon,
                         const std::vector<FileAndReason>& files);

} // namespace tarnwick
