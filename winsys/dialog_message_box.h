#pragma once

#include "engine/base/message_box_service.h"

#include <QPointer>
#include <QWidget>

#include <string>

namespace tarnwick {

// The message boxes of the engine, shown over a dialog (ShowMessageBox).
class DialogMessageBox : public MessageBoxService {
public:
    explicit DialogMessageBox(QWidget* owner);
    void MessageBox(const std::string& text, const std::string& caption, MessageIcon icon) override;
    // The box names the row's input (or the file itself) and the reason.
    void FileMessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                        const FailedFile& file) override;

private:
    QPointer<QWidget> m_owner;
};

} // namespace tarnwick
