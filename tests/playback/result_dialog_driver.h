#pragma once

#include "ui/result_dialog/result_dialog.h"
#include "winsys/message_box.h"

#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace tarnwick {

// The message boxes shown while alive, in order, instead of on screen.
class MessageLog {
public:
    MessageLog();
    QStringList Texts() const;
    const std::vector<MessageRecord>& Records() const { return m_records; }

private:
    std::vector<MessageRecord> m_records;
    ScopedMessageInterceptor m_interceptor;
};

// A result dialog handed the outputs and the log, shown and exposed.
std::unique_ptr<CResultDlg> ShowResultDialog(const std::vector<std::string>& outputs, const std::string& log = {},
                                             QWidget* parent = nullptr);

void ClickDlgButton(CDialog& dialog, int id);
// Mouse clicks on the list entry showing the path.
void SelectOutput(CDialog& dialog, const std::string& path);
void DoubleClickOutput(CDialog& dialog, const std::string& path);
// A double-click on the list below its last entry.
void DoubleClickBlank(CDialog& dialog);

} // namespace tarnwick
