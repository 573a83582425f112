#pragma once

#include <QString>

class QWidget;

namespace tarnwick {

// Chooses the output folder in a modal folder dialog. The tree shows the
// start folder and what lies below it, or the whole file system when the
// start folder is empty or not an existing folder.
class CFolderBrowser {
public:
    explicit CFolderBrowser(QString startFolder = {});

    // True when a folder was chosen; m_strPath then holds it, ending in "/".
    // False, with m_strPath unchanged, when cancelled or nothing was chosen.
    bool Browse(QWidget* owner, const QString& title);

    QString m_strPath;
};

} // namespace tarnwick
