#include "winsys/message_box.h"

#include <QMessageBox>

#include <utility>

#include "i18n/program_text.h"
#include "winsys/application_name.h"

namespace {

MessageInterceptor& CurrentInterceptor()
{
    static MessageInterceptor interceptor;
    return interceptor;
}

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

}  // namespace

ScopedMessageInterceptor::ScopedMessageInterceptor(MessageInterceptor interceptor)
    : m_previous(std::exchange(CurrentInterceptor(), std::move(interceptor)))
{
}

ScopedMessageInterceptor::~ScopedMessageInterceptor()
{
    CurrentInterceptor() = std::move(m_previous);
}

void ShowMessageBox(QWidget* owner, const std::string& text, const std::string& caption, MessageIcon icon)
{
    const MessageRecord record{owner, ProgramText(text),
                               caption.empty() ? ApplicationName().toStdString() : ProgramText(caption), icon};
    if (const MessageInterceptor& interceptor = CurrentInterceptor()) {
        interceptor(record);
        return;
    }
    QMessageBox box(QtIcon(icon), QString::fromStdString(record.caption), QString::fromStdString(record.text),
                    QMessageBox::Ok, owner);
    box.exec();
}

DialogMessageBox::DialogMessageBox(QWidget* owner) : m_owner(owner) {}

void DialogMessageBox::MessageBox(const std::string& text, const std::string& caption, MessageIcon icon)
{
    ShowMessageBox(m_owner, text, caption, icon);
}
