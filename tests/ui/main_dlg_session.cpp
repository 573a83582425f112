/*
 * Gives each dialog test a shown main dialog with a settings file in a temporary folder, and
 * helpers to drop files and read the list back. The constructor prepares the folder and file
 * before it builds the dialog; drops then go through the list control and wait for its background
 * listing to end.
 */
#include "tests/ui/main_dlg_session.h"

#include "res/main_dlg_controls.h"
#include "tests/support/drop_events.h"
#include "tests/support/wav_builder.h"
#include "ui/file_list/background_listing.h"
#include "ui/file_list/file_list_ctrl.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QTest>

namespace tarnwick {

MainDlgSession::MainDlgSession(const std::string& settingsBytes)
    : m_settingsPath((m_dir / "settings" / "Tarnwick.ini").string())
{
    std::filesystem::create_directory(m_dir / "settings");
    // Empty content writes no file at all, so the dialog meets a missing file, not an empty one.
    if (!settingsBytes.empty())
        WriteFile(m_settingsPath, Bytes(settingsBytes.begin(), settingsBytes.end()));
    m_dlg = std::make_unique<CMainDlg>(nullptr, OneSettingsFile(m_settingsPath));
    m_dlg->show();
}

CFileListCtrl& MainDlgSession::List() const
{
    return *Item<CFileListCtrl>(MainDlgControl::kFileList);
}

QStringList MainDlgSession::ColumnTexts(int column) const
{
    const QAbstractItemModel& model = *List().model();
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

QUrl MainDlgSession::UrlOf(const QString& path) const
{
    return QUrl::fromLocalFile(
        path.startsWith(QLatin1Char('/')) ? path : QString::fromStdString((m_dir / path.toStdString()).string()));
}

bool MainDlgSession::DropOnList(const QStringList& paths) const
{
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << UrlOf(path);
    // A refused drop returns false at once, without waiting.
    return Drop(List(), urls) && WaitForList();
}

bool MainDlgSession::WaitForList() const
{
    return QTest::qWaitFor([this] { return !List().Listing().IsListing(); });
}

QString QualityShown(const MainDlgSession& session)
{
    return session.Item<QLineEdit>(MainDlgControl::kQualityText)->text();
}

QString ExpectedQuality(int position)
{
    // Position 50 gives 0.40 and position 0 gives -0.10.
    return QString::number((position - 10) / 100.0, 'f', 2);
}

} // namespace tarnwick
