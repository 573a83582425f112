/*
 * Shows folders through a chain of three: a file system model, a filter that cuts it down to the
 * root folder's branch, and the tree view. Indexes held by the view belong to the filter, so they
 * are mapped to the model before a path is read and mapped back before one is selected. The view's
 * current index is the selection; the status line follows it.
 */
#include "ui/folder/folder_tree_dialog.h"

#include "i18n/program_text.h"
#include "ui/folder/output_folder_text.h"

#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace tarnwick {

namespace {

// The slash is added so that "/home/ab" does not count as below "/home/a"; the path "/" stays as
// it is, so absolute paths lie below it.
bool IsSameOrBelow(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(WithTrailingSlash(folder));
}

// Keeps, of the whole file system, the root folder, what lies below it and
// the folders leading down to it, so the tree can show the root as its top.
class RootFolderFilter : public QSortFilterProxyModel {
public:
    RootFolderFilter(const QString& rootFolder, QObject* parent)
        : QSortFilterProxyModel(parent)
        , m_rootFolder(rootFolder)
    {
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        // The cast holds because the dialog gives this filter a QFileSystemModel as its source.
        const auto* files = static_cast<const QFileSystemModel*>(sourceModel());
        const QString path = files->filePath(files->index(row, 0, parent));
        // For the root /home/a this keeps /home/a/x by the first test and /home by the second, and
        // drops /var.
        return IsSameOrBelow(path, m_rootFolder) || IsSameOrBelow(m_rootFolder, path);
    }

private:
    QString m_rootFolder;
};

} // namespace

FolderTreeDialog::FolderTreeDialog(const QString& rootFolder, const QString& title, QWidget* owner)
    : QDialog(owner)
    , m_model(new QFileSystemModel(this))
    , m_filter(nullptr)
    , m_tree(new QTreeView(this))
    , m_status(new QLabel(this))
{
    const QString root = rootFolder.isEmpty() ? QStringLiteral("/") : rootFolder;
    setWindowTitle(title);
    m_model->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    m_model->setRootPath(root);
    // The root is passed as the model itself spells it, since the filter compares it with other
    // paths from filePath().
    m_filter = new RootFolderFilter(m_model->filePath(m_model->index(root)), this);
    m_filter->setSourceModel(m_model);

    m_tree->setObjectName(QStringLiteral("folderTree"));
    m_tree->setModel(m_filter);
    m_tree->setHeaderHidden(true);
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    const QModelIndex top = m_filter->mapFromSource(m_model->index(root));
    // A view does not show its root index, so the root is the parent of the top: for /home/a the
    // view is rooted at /home, where the filter leaves only a.
    m_tree->setRootIndex(top.parent());
    m_tree->expand(top);

    m_status->setObjectName(QStringLiteral("statusText"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    auto* titleText = new QLabel(title, this);
    titleText->setObjectName(QStringLiteral("titleText"));
    titleText->setTextFormat(Qt::PlainText);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    buttons->addButton(ProgramQString("キャンセル"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleText);
    layout->addWidget(m_status);
    layout->addWidget(m_tree, 1);
    layout->addWidget(buttons);
    resize(360, 420);

    // The selection model exists only after setModel, and the connection precedes setCurrentIndex
    // so that the status line shows the top folder from the start.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FolderTreeDialog::OnSelectionChanged);
    m_tree->setCurrentIndex(top);
}

bool FolderTreeDialog::SelectFolder(const QString& path)
{
    // The index is invalid both for a path the model does not find and for one the filter drops.
    const QModelIndex index = m_filter->mapFromSource(m_model->index(path));
    if (!index.isValid())
        return false;
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
    return true;
}

QString FolderTreeDialog::SelectedFolder() const
{
    const QModelIndex current = m_tree->currentIndex();
    return current.isValid() ? m_model->filePath(m_filter->mapToSource(current)) : QString();
}

void FolderTreeDialog::OnSelectionChanged()
{
    m_status->setText(SelectedFolder());
}

} // namespace tarnwick
