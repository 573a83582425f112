#include "ui/folder_edit.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "ui/folder_path.h"

CFolderEdit::CFolderEdit(QWidget* parent) : QLineEdit(parent)
{
    setAcceptDrops(true);
}

void CFolderEdit::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void CFolderEdit::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CFolderEdit::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    OnDropFiles(event->mimeData()->urls());
    event->acceptProposedAction();
}

void CFolderEdit::OnDropFiles(const QList<QUrl>& urls)
{
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    const QFileInfo dropped(urls.first().toLocalFile());
    if (dropped.isDir())
        setText(WithTrailingSlash(dropped.filePath()));
    else if (dropped.exists() && QFileInfo(dropped.absolutePath()).isDir())
        setText(WithTrailingSlash(dropped.absolutePath()));
}
