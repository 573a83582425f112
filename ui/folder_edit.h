#pragma once

#include <QLineEdit>

class QUrl;

// The output-folder box: a file or folder dropped on it puts the folder it
// belongs to into the box, ending in "/". Only the first dropped item
// counts; anything that is not an existing local file or folder leaves the
// text as it was.
class CFolderEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CFolderEdit(QWidget* parent = nullptr);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OnDropFiles(const QList<QUrl>& urls);
};
