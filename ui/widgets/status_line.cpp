/*
 * Draws a one-line label whose text is shortened to the present width at each paint, while text()
 * keeps the whole. Painting and the tooltip both go through ShownText, so they agree on whether
 * anything was cut.
 */
#include "ui/widgets/status_line.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace tarnwick {

StatusLine::StatusLine(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void StatusLine::FitTextHeight()
{
    // The frame lies outside contentsRect, so growing the widget grows the inside equally: 5
    // missing pixels move the top up 3 and the bottom down 2.
    const int missing = fontMetrics().height() - contentsRect().height();
    if (missing > 0)
        setGeometry(geometry().adjusted(0, -(missing - missing / 2), 0, missing / 2));
}

QString StatusLine::ShownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

bool StatusLine::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QLabel::event(event);
    if (ShownText() != text())
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
    else
        QToolTip::hideText();
    return true;
}

void StatusLine::paintEvent(QPaintEvent*)
{
    // QLabel's own painting is not called, because it would draw the unshortened text.
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, contentsRect(),
                          static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), ShownText(), foregroundRole());
}

} // namespace tarnwick
