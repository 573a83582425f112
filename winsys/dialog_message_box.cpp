/*
 * Forwards the engine's message box requests to the Qt ones, translating the icon and, for a
 * failed file, choosing the path to name and composing the reason.
 */
#include "winsys/dialog_message_box.h"

#include "i18n/failure_text.h"
#include "winsys/message_box.h"

namespace tarnwick {

namespace {

QMessageBox::Icon QtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

DialogMessageBox::DialogMessageBox(QWidget* owner)
    : m_owner(owner)
{
}

void DialogMessageBox::MessageBox(const std::string& text, const std::string& caption, MessageIcon icon)
{
    // m_owner reads as null once its widget is destroyed, so a late box gets no owner instead of a
    // dangling one.
    ShowMessageBox(m_owner, text, caption, QtIcon(icon));
}

void DialogMessageBox::FileMessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                                      const FailedFile& file)
{
    // A non-empty inputPath wins; path is the fallback.
    ShowFileMessageBox(m_owner, text, caption, QtIcon(icon), file.inputPath.empty() ? file.path : file.inputPath,
                       FailureText("", file.systemError, file.fault.text, file.fault.arguments));
}

} // namespace tarnwick
