/*
 * Runs the folder tree dialog on m_strPath and writes the choice back there, so a second Browse
 * starts from the folder chosen last.
 */
#include "ui/folder/folder_browser.h"

#include "ui/folder/folder_tree_dialog.h"
#include "ui/folder/output_folder_text.h"

#include <QFileInfo>

namespace tarnwick {

CFolderBrowser::CFolderBrowser(QString startFolder)
    : m_strPath(std::move(startFolder))
{
}

bool CFolderBrowser::Browse(QWidget* owner, const QString& title)
{
    const QFileInfo start(m_strPath);
    // A relative start becomes absolute; an empty root makes the dialog begin at "/".
    const QString root = !m_strPath.isEmpty() && start.isDir() ? start.absoluteFilePath() : QString();
    FolderTreeDialog dialog(root, title, owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QString chosen = dialog.SelectedFolder();
    if (chosen.isEmpty())
        return false;
    m_strPath = WithTrailingSlash(chosen);
    return true;
}

} // namespace tarnwick
