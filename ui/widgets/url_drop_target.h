#pragma once

#include "ui/widgets/local_file_url.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include <string>
#include <vector>

namespace tarnwick {

// A control that takes dropped files, where its template says AcceptFiles:
// drags that carry URLs (files and folders from a file manager) are
// accepted, any other drag is refused, and a drop hands the paths of its
// local files, in drop order, to OnDropFiles.
template <class Widget> class UrlDropTarget : public Widget {
public:
    explicit UrlDropTarget(QWidget* parent)
        : Widget(parent)
    {
    }

protected:
    // The paths are the file system's bytes.
    virtual void OnDropFiles(const std::vector<std::string>& paths) = 0;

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
        OnDropFiles(LocalPathsOfUrls(event->mimeData()->urls()));
        event->acceptProposedAction();
    }
};

} // namespace tarnwick
