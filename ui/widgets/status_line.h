#pragma once

#include <QLabel>

namespace tarnwick {

// The main dialog's status line: one line of text, centred. A text wider
// than the line is shortened in the middle with "…", so that both the
// start and the end of a long name stay in sight, and the whole text is its
// tooltip.
class StatusLine : public QLabel {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);

    // Grows the line evenly up and down until its inside holds the font's
    // whole line height: the template gives it barely the font's height,
    // frame included, which cuts off descenders.
    void FitTextHeight();

    // The text as drawn in the line's present width.
    QString ShownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarnwick
