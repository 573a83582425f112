#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace tarnwick {

// While alive, the controls of a dialog take no input (clicks, keys, wheel,
// drops, shortcuts, context menus) except one button, which stays the way
// to stop; Esc anywhere in the dialog asks for the stop too. The controls
// keep their look: only their input is dropped.
class BatchInputGuard final : public QObject {
public:
    BatchInputGuard(QWidget* dialog, QWidget* stopButton, std::function<void()> stop);
    ~BatchInputGuard() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsGuarded(QObject* watched) const;

    QPointer<QWidget> m_dialog;
    QPointer<QWidget> m_stopButton;
    std::function<void()> m_stop;
};

} // namespace tarnwick
