#pragma once

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QList>
#include <QMimeData>
#include <QUrl>

// A control that takes dropped files: drags that carry URLs (files and
// folders from a file manager) are accepted, any other drag is refused, and
// a drop hands its URLs, in drop order, to OnDropFiles.
template <class Widget>
class UrlDropTarget : public Widget {
public:
    explicit UrlDropTarget(QWidget* parent) : Widget(parent) { this->setAcceptDrops(true); }

protected:
    virtual void OnDropFiles(const QList<QUrl>& urls) = 0;

    void dragEnterEvent(QDragEnterEvent* event) override { dragMoveEvent(event); }

    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (event->mimeData()->hasUrls())
            event->acceptProposedAction();
        else
            event->ignore();
    }

    void dropEvent(QDropEvent* event) override
    {
        if (!event->mimeData()->hasUrls()) {
            event->ignore();
            return;
        }
        OnDropFiles(event->mimeData()->urls());
        event->acceptProposedAction();
    }
};
