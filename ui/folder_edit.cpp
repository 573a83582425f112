/*
 * Tests the first dropped URL twice: a folder goes into the box itself, an existing file gives the
 * absolute path of its folder, and other drops fall through.
 */
#include "ui/folder_edit.h"

#include <QFileInfo>
#include <QUrl>

#include "ui/folder_path.h"

CFolderEdit::CFolderEdit(QWidget* parent) : UrlDropTarget<QLineEdit>(parent) {}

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
