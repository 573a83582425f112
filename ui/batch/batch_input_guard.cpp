/*
 * Filters the events of the whole application and swallows user input aimed at the controls inside
 * one dialog. eventFilter lets everything through that is not input, then IsGuarded looks for the
 * widget behind the receiver and decides whether it is blocked. The block lasts exactly as long as
 * the object lives.
 */
#include "ui/batch/batch_input_guard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace tarnwick {

namespace {

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

// The widget an object belongs to: itself, or for a shortcut or an action
// the widget it was made for.
QWidget* OwningWidget(QObject* object)
{
    // An object with no widget at or above it gives null and so is not guarded.
    for (; object != nullptr; object = object->parent()) {
        if (object->isWidgetType())
            return static_cast<QWidget*>(object);
    }
    return nullptr;
}

} // namespace

BatchInputGuard::BatchInputGuard(QWidget* dialog, const std::vector<QWidget*>& stopButtons, std::function<void()> stop)
    : m_dialog(dialog)
    , m_stopButtons(stopButtons.begin(), stopButtons.end())
    , m_stop(std::move(stop))
{
    // Application-wide, so that shortcuts and drops are caught before any
    // control sees them.
    QCoreApplication::instance()->installEventFilter(this);
}

BatchInputGuard::~BatchInputGuard()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool BatchInputGuard::IsGuarded(QObject* watched) const
{
    QWidget* widget = OwningWidget(watched);
    // Input sent to the dialog itself passes, as does input to widgets in another window, such as
    // a message box the dialog owns.
    if (widget == nullptr || m_dialog == nullptr || widget == m_dialog || widget->window() != m_dialog)
        return false;
    return std::ranges::none_of(m_stopButtons, [widget](const QPointer<QWidget>& button) {
        // Children of a stop button count as the button. A button destroyed meanwhile reads as
        // null and matches nothing.
        return button != nullptr && (widget == button || button->isAncestorOf(widget));
    });
}

bool BatchInputGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (!IsInput(event->type()) || !IsGuarded(watched))
        return false;
    // A held Esc key arrives repeatedly, so m_stop must bear more than one call.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        m_stop();
    return true;
}

} // namespace tarnwick
