/*
 * Handles the Up, Down and Page keys itself through slider actions and leaves other keys to
 * QSlider.
 */
#include "winsys/slider_ctrl.h"

#include <QKeyEvent>

namespace tarnwick {

CSliderCtrl::CSliderCtrl(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
{
}

void CSliderCtrl::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        // The action subtracts a step and stays within the range, and it notifies listeners as a
        // user's move does.
        triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_Down:
        triggerAction(SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        triggerAction(SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        triggerAction(SliderPageStepAdd);
        break;
    default:
        QSlider::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace tarnwick
