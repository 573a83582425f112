#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QWidget;

namespace tarnwick {

// While alive, the controls of a dialog take no input (clicks, keys, wheel,
// drops, shortcuts, context menus) except the buttons that stay the ways to
// stop; Esc anywhere in the dialog asks for the stop too. The controls
// keep their look: only their input is dropped.
class BatchInputGuard final : public QObject {
public:
    BatchInputGuard(QWidget* dialog, const std::vector<QWidget*>& stopButtons, std::function<void()> stop);
    ~BatchInputGuard() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsGuarded(QObject* watched) const;

    QPointer<QWidget> m_dialog;
    std::vector<QPointer<QWidget>> m_stopButtons;
    std::function<void()> m_stop;
};

} // namespace tarnwick
