/*
 * Shows message boxes, or diverts them to a function held in one shared slot. Scopes swap that
 * slot and restore it, so nested ones must end in reverse order. Text is put into the program's
 * language before the slot is consulted, so both routes get the same strings.
 */
#include "winsys/message_box.h"

#include <utility>

#include "i18n/program_text.h"
#include "winsys/application_name.h"

namespace tarnwick {

namespace {

MessageInterceptor& CurrentInterceptor()
{
    static MessageInterceptor interceptor;
    return interceptor;
}

} // namespace

ScopedMessageInterceptor::ScopedMessageInterceptor(MessageInterceptor interceptor)
    : m_previous(std::exchange(CurrentInterceptor(), std::move(interceptor)))
{
}

ScopedMessageInterceptor::~ScopedMessageInterceptor()
{
    CurrentInterceptor() = std::move(m_previous);
}

void ShowMessageBox(QWidget* owner, const std::string& text, const std::string& caption, QMessageBox::Icon icon)
{
    const MessageRecord record{owner, ProgramText(text),
                               caption.empty() ? ApplicationName().toStdString() : ProgramText(caption), icon};
    // An empty function tests false, so the box is shown.
    if (const MessageInterceptor& interceptor = CurrentInterceptor()) {
        interceptor(record);
        return;
    }
    QMessageBox box(icon, QString::fromStdString(record.caption), QString::fromStdString(record.text),
                    QMessageBox::Ok, owner);
    box.exec();
}

} // namespace tarnwick
