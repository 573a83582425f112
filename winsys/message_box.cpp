#include "winsys/message_box.h"

#include "i18n/program_text.h"
#include "winsys/application_name.h"
#include "winsys/file_system_text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStringList>

#include <utility>

namespace tarnwick {

namespace {

// About as wide as the box grows for its texts.
constexpr int kLongestPathChars = 64;

MessageInterceptor& CurrentInterceptor()
{
    static MessageInterceptor interceptor;
    return interceptor;
}

MessageRecord Record(QWidget* owner, const std::string& text, const std::string& caption, QMessageBox::Icon icon)
{
    return {owner, ProgramText(text), caption.empty() ? ApplicationName().toStdString() : ProgramText(caption), icon};
}

// Shown unless a test intercepts it; the detail's lines are plain text.
void Show(const MessageRecord& record, const QStringList& detailLines)
{
    if (const MessageInterceptor& interceptor = CurrentInterceptor()) {
        interceptor(record);
        return;
    }
    QMessageBox box(record.icon, QString::fromStdString(record.caption), QString::fromStdString(record.text),
                    QMessageBox::Ok, record.owner);
    box.setTextFormat(Qt::PlainText);
    if (!detailLines.isEmpty())
        box.setInformativeText(detailLines.join(QLatin1Char('\n')));
    box.exec();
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
    Show(Record(owner, text, caption, icon), {});
}

void ShowFileMessageBox(QWidget* owner, const std::string& text, const std::string& caption, QMessageBox::Icon icon,
                        const std::string& path, const std::string& reason)
{
    MessageRecord record = Record(owner, text, caption, icon);
    QStringList lines;
    if (!path.empty()) {
        record.detail = path;
        // A long path keeps its start and its name in sight.
        const QFontMetrics metrics(QApplication::font("QMessageBox"));
        lines << metrics.elidedText(FromFileSystemBytes(path), Qt::ElideMiddle,
                                    kLongestPathChars * metrics.averageCharWidth());
    }
    if (!reason.empty()) {
        record.detail += (record.detail.empty() ? "" : "\n") + reason;
        lines << QString::fromStdString(reason);
    }
    Show(record, lines);
}

} // namespace tarnwick
