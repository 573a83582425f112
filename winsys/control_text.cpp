/*
 * Reads and writes a control's text by trying the widget classes in turn. None of these classes
 * derives from another, so the order of the tests does not affect the result.
 */
#include "winsys/control_text.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace tarnwick {

// qobject_cast of a null pointer gives null, so a null control yields an empty text. CDialog
// relies on this for numbers it cannot find.
QString ControlText(const QWidget* control)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* multiLine = qobject_cast<const QPlainTextEdit*>(control))
        return multiLine->toPlainText();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    return {};
}

// A null control, or one of another class, is left alone without notice.
void SetControlText(QWidget* control, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* multiLine = qobject_cast<QPlainTextEdit*>(control))
        multiLine->setPlainText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
}

} // namespace tarnwick
