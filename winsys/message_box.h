#pragma once

#include <QMessageBox>
#include <QWidget>

#include <functional>
#include <string>

namespace tarnwick {

// A message box as it would be shown: text and caption in the program's
// language, the caption already the application's name when none was given.
struct MessageRecord {
    QWidget* owner;
    std::string text;
    std::string caption;
    QMessageBox::Icon icon;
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

} // namespace tarnwick
