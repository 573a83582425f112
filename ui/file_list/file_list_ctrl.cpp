/*
 * Shows the source rows as a flat table and turns drops, choosers, shortcuts and header clicks
 * into changes to them. Paths from a drop or a chooser go through AddPaths to the background
 * listing, which appends to the same rows the table model shows. Deleting, clearing and column
 * clicks act on those rows directly.
 */
#include "ui/file_list/file_list_ctrl.h"

#include "i18n/program_text.h"
#include "ui/file_list/background_listing.h"
#include "ui/file_list/file_list_columns.h"
#include "ui/file_list/file_row_table_model.h"
#include "ui/widgets/grid_line_delegate.h"

#include <QAction>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>

namespace tarnwick {

namespace {

constexpr std::string_view kAddFilesText = "ファイルを追加";
constexpr std::string_view kAddFolderText = "フォルダを追加";
// .wav in any case, as a drop takes it; the system's choosers (GTK's, the
// desktop portal's) match a pattern case-sensitively. The pattern is not
// shown, only the name.
constexpr std::string_view kWavFilesFilter = "WAVファイル (*.[wW][aA][vV])";
constexpr std::string_view kAllFilesFilter = "すべてのファイル (*)";

// Only local files and folders can be listed.
const QStringList kLocalFilesOnly {QStringLiteral("file")};

} // namespace

CFileListCtrl::CFileListCtrl(QWidget* parent)
    : UrlDropTarget<QTreeView>(parent)
    , m_model(new FileRowTableModel(this))
    , m_listing(new BackgroundListing(m_model->Rows(), this))
{
    setModel(m_model);
    setItemDelegate(new GridLineDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Lets the view take one row's height for all of them, which keeps long lists quick; rows must
    // therefore not differ in height.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Header clicks go to the rows through OnColumnClick, so the view's own sorting stays off.
    setSortingEnabled(false);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

    QHeaderView* columns = header();
    columns->setStretchLastSection(false);
    columns->setSectionsMovable(false);
    // The header emits sectionClicked only while its sections are clickable.
    columns->setSectionsClickable(true);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // This needs the model set above: without it the header has no sections, and resizing would do
    // nothing.
    for (int column = 0; column < kColumnCount; ++column)
        columns->resizeSection(column, kFileListColumns[static_cast<size_t>(column)].width);
    connect(columns, &QHeaderView::sectionClicked, this, &CFileListCtrl::OnColumnClick);

    // The shortcuts work wherever the focus is in the window, not only in
    // the list.
    auto* addFiles = new QAction(ProgramQString(kAddFilesText), this);
    addFiles->setShortcut(QKeySequence::Open);
    addFiles->setShortcutContext(Qt::WindowShortcut);
    connect(addFiles, &QAction::triggered, this, &CFileListCtrl::OnAddFiles);
    auto* addFolder = new QAction(ProgramQString(kAddFolderText), this);
    addFolder->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    addFolder->setShortcutContext(Qt::WindowShortcut);
    connect(addFolder, &QAction::triggered, this, &CFileListCtrl::OnAddFolder);
    // A shortcut works only once its action has been added to a widget. The context menu is made
    // of these same actions, so one added here appears there too.
    addActions({addFiles, addFolder});
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void CFileListCtrl::SetSearchSub(bool searchSub)
{
    // Affects later additions only, since AddPaths hands the option over with each request.
    m_bSearchSub = searchSub;
}

void CFileListCtrl::SetListingAccess(ListingAccess access)
{
    m_listing->SetAccess(std::move(access));
}

const std::vector<FileRow>& CFileListCtrl::Rows() const
{
    return m_model->Rows().Rows();
}

void CFileListCtrl::AddPaths(const std::vector<std::string>& paths, UnreadablePathHandler unreadable)
{
    // A cancelled file chooser gives no paths; passing them on would begin a listing of nothing.
    if (!paths.empty())
        m_listing->Add(paths, m_bSearchSub, std::move(unreadable));
}

void CFileListCtrl::DeleteSelected()
{
    // Row numbers are gathered first and deleted in one call, because deleting during the walk
    // would shift the rows still to come.
    std::vector<size_t> selected;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        selected.push_back(static_cast<size_t>(index.row()));
    m_model->Rows().DeleteSelected(selected);
}

void CFileListCtrl::ClearAll()
{
    // The listing is stopped first, or its next delivery would put rows back into the emptied
    // list.
    m_listing->Stop();
    m_model->Rows().ClearAll();
}

void CFileListCtrl::OnDropFiles(const std::vector<std::string>& paths)
{
    AddPaths(paths);
}

// The chooser hands back URLs, as a drop does, so that what it chooses is
// taken exactly as a drop of it.
void CFileListCtrl::OnAddFiles()
{
    // Qt separates filters by ";;" and starts with the first, so WAV files are preselected.
    const QString filters = ProgramQString(kWavFilesFilter) + QStringLiteral(";;") + ProgramQString(kAllFilesFilter);
    AddPaths(
        LocalPathsOfUrls(QFileDialog::getOpenFileUrls(this, ProgramQString(kAddFilesText), QUrl(), filters, nullptr,
                                                      QFileDialog::HideNameFilterDetails, kLocalFilesOnly)));
}

void CFileListCtrl::OnAddFolder()
{
    const QUrl folder = QFileDialog::getExistingDirectoryUrl(this, ProgramQString(kAddFolderText), QUrl(),
                                                             QFileDialog::ShowDirsOnly, kLocalFilesOnly);
    // The URL is empty when the chooser was cancelled.
    if (!folder.isEmpty())
        AddPaths(LocalPathsOfUrls({folder}));
}

void CFileListCtrl::OnColumnClick(int column)
{
    m_model->Rows().OnColumnClick(column);
}

void CFileListCtrl::keyPressEvent(QKeyEvent* event)
{
    // Only the key is compared, so Delete with a modifier held removes the rows too. The event
    // then goes on to the view's own key handling in either case.
    if (event->key() == Qt::Key_Delete)
        DeleteSelected();
    QTreeView::keyPressEvent(event);
}

} // namespace tarnwick
