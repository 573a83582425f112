#pragma once

#include <QSlider>

namespace tarnwick {

// A horizontal trackbar that steps as a Windows one does: Left, Up and
// Page Up move toward the minimum, Right, Down and Page Down toward the
// maximum (Qt moves Up and Page Up the other way).
class CSliderCtrl : public QSlider {
    Q_OBJECT
public:
    explicit CSliderCtrl(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace tarnwick
