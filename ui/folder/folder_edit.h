#pragma once

#include "ui/widgets/url_drop_target.h"

#include <QLineEdit>

namespace tarnwick {

// The output-folder box: a file or folder dropped on it puts the folder it
// belongs to into the box, ending in "/". Only the first dropped file
// counts; one that is not an existing file or folder leaves the text as it
// was.
class CFolderEdit : public UrlDropTarget<QLineEdit> {
    Q_OBJECT
public:
    explicit CFolderEdit(QWidget* parent = nullptr);

private:
    void OnDropFiles(const std::vector<std::string>& paths) override;
};

} // namespace tarnwick
