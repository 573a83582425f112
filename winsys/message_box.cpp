/*
 * Composes message boxes and either shows them modally or hands them to an interceptor. Each
 * public function builds a MessageRecord with the translated text and caption, and Show decides
 * where it goes. The file variants also build the detail twice, as raw bytes for the record and as
 * shortened, printable lines for the screen. The current interceptor is one setting shared by the
 * whole program.
 */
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
// A box stays within the screen.
constexpr size_t kMostFilesShown = 10;
constexpr std::string_view kMoreFilesText = "ほか%1件";

MessageInterceptor& CurrentInterceptor()
{
    // Starts out empty, which Show takes as the order to display the box.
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
    // Keeps angle brackets in the text from being read as markup.
    box.setTextFormat(Qt::PlainText);
    if (!detailLines.isEmpty())
        box.setInformativeText(detailLines.join(QLatin1Char('\n')));
    box.exec();
}

} // namespace

// Keeps the replaced interceptor for the destructor to put back, so nested objects must end in
// reverse order of creation: with B inside A, the end of B restores A's.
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
    ShowFilesMessageBox(owner, text, caption, icon, {{path, reason}});
}

void ShowFilesMessageBox(QWidget* owner, const std::string& text, const std::string& caption, QMessageBox::Icon icon,
                         const std::vector<FileAndReason>& files)
{
    MessageRecord record = Record(owner, text, caption, icon);
    QStringList lines;
    // The record gets the unshortened bytes while lines gets the display form, so an interceptor
    // sees the full path. The line break goes in only before the second and later entries.
    const auto addLine = [&](const std::string& bytes, const QString& shown) {
        record.detail += (record.detail.empty() ? "" : "\n") + bytes;
        lines << shown;
    };
    // Measured in the message box font, so the width limit fits the text as it will be drawn.
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    // The limit counts files, not lines: a file gives up to two lines, and an empty path or reason
    // gives none.
    for (size_t i = 0; i < files.size() && i < kMostFilesShown; ++i) {
        // A long path keeps its start and its name in sight.
        if (!files[i].path.empty())
            addLine(files[i].path,
                    metrics.elidedText(OnOneLine(FromFileSystemBytes(files[i].path)), Qt::ElideMiddle,
                                       kLongestPathChars * metrics.averageCharWidth()));
        if (!files[i].reason.empty())
            addLine(files[i].reason, QString::fromStdString(files[i].reason));
    }
    // Twelve files show ten and a count of 2; exactly ten add no such line.
    if (files.size() > kMostFilesShown) {
        const std::string more = ProgramText(kMoreFilesText, {std::to_string(files.size() - kMostFilesShown)});
        addLine(more, QString::fromStdString(more));
    }
    Show(record, lines);
}

} // namespace tarnwick
