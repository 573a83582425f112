#include "ui/result_dialog/result_dialog.h"

#include "i18n/program_text.h"
#include "playback/sound_buffer.h"
#include "playback/sound_device.h"
#include "res/result_dialog_controls.h"
#include "winsys/file_system_text.h"
#include "winsys/list_box.h"
#include "winsys/message_box.h"

#include <QAbstractButton>
#include <QAction>
#include <QDesktopServices>
#include <QUrl>

#include <filesystem>
#include <new>

namespace tarnwick {

using namespace ResultDlgControl;

namespace {

// The entry's own path bytes: a name that is not valid UTF-8 cannot make the
// round trip through the text shown.
constexpr int kPathRole = Qt::UserRole;

constexpr std::string_view kOpenFolderText = "フォルダを開く";

// The URL of the folder holding the file, built from the path's bytes so
// that a name that is not valid UTF-8 still reaches the file manager; an
// empty URL when the path cannot be made absolute.
QUrl FolderUrl(const std::string& filePath)
{
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(filePath, error);
    if (error)
        return {};
    const QByteArray folder = QByteArray::fromStdString(file.parent_path().string());
    return QUrl::fromEncoded("file://" + folder.toPercentEncoding("/"));
}

// The log keeps Windows line ends; the edit shows them as plain line breaks,
// and a line's own control characters (a newline in a name) visibly.
QString LogForDisplay(const std::string& log)
{
    QStringList lines = QString::fromStdString(log).split(QStringLiteral("\r\n"));
    for (QString& line : lines)
        line = OnOneLine(line);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

CResultDlg::CResultDlg(QWidget* parent)
    : CDialog(kResultDialogId, parent)
{
}

CResultDlg::~CResultDlg()
{
    // The sound belongs to the device: it goes first.
    m_pSound.reset();
    m_pDevice.reset();
}

void CResultDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_listOutputs = DlgItem<CListBox>(kOutputList);
    SetDlgItemText(kLogEdit, LogForDisplay(m_log));
    FillOutputList();
    AddOpenFolderAction();

    if (m_listOutputs != nullptr)
        connect(m_listOutputs, &CListBox::DoubleClicked, this, &CResultDlg::OnPlay);
    if (auto* play = DlgItem<QAbstractButton>(kPlayButton))
        connect(play, &QAbstractButton::clicked, this, &CResultDlg::OnPlay);
    if (auto* stop = DlgItem<QAbstractButton>(kStopButton))
        connect(stop, &QAbstractButton::clicked, this, &CResultDlg::OnStop);

    m_pDevice.reset(new (std::nothrow) CSoundDevice);
    m_bSoundReady = m_pDevice && m_pDevice->Init(this);
    if (!m_bSoundReady)
        Message(QStringLiteral("DirectSoundが初期化できなかったんで、再生できないです"));
}

void CResultDlg::FillOutputList()
{
    if (m_listOutputs == nullptr)
        return;
    for (const std::string& path : m_outputs) {
        const int index = m_listOutputs->AddString(OnOneLine(FromFileSystemBytes(path)));
        m_listOutputs->item(index)->setData(kPathRole, QByteArray::fromStdString(path));
    }
}

void CResultDlg::AddOpenFolderAction()
{
    if (m_listOutputs == nullptr)
        return;
    auto* openFolder = new QAction(ProgramQString(kOpenFolderText), m_listOutputs);
    openFolder->setEnabled(false);
    connect(openFolder, &QAction::triggered, this, &CResultDlg::OnOpenFolder);
    connect(m_listOutputs, &QListWidget::itemSelectionChanged, openFolder,
            [this, openFolder] { openFolder->setEnabled(!SelectedPath().empty()); });
    m_listOutputs->addAction(openFolder);
    m_listOutputs->setContextMenuPolicy(Qt::ActionsContextMenu);
}

std::string CResultDlg::SelectedPath() const
{
    const int selected = m_listOutputs != nullptr ? m_listOutputs->GetCurSel() : -1;
    if (selected < 0)
        return {};
    return m_listOutputs->item(selected)->data(kPathRole).toByteArray().toStdString();
}

void CResultDlg::OnPlay()
{
    // Every play request first ends the sound that was playing.
    m_pSound.reset();
    if (!m_bSoundReady) {
        Message(QStringLiteral("DirectSoundが初期化されていません"));
        return;
    }
    const int selected = m_listOutputs != nullptr ? m_listOutputs->GetCurSel() : -1;
    if (selected < 0) {
        Message(QStringLiteral("何が選ばれているのかわかりませんでした"));
        return;
    }
    const QListWidgetItem* entry = m_listOutputs->item(selected);
    const std::string path = entry->data(kPathRole).toByteArray().toStdString();

    m_pSound.reset(new (std::nothrow) CSoundBuffer);
    if (!m_pSound) {
        Message(QStringLiteral("メモリが足りません"));
        return;
    }
    // A path beyond the file system's limit (PATH_MAX) is refused by the open.
    if (!m_pSound->Load(path)) {
        Message(ProgramQString("%1の読み込み失敗").arg(entry->text()));
        return;
    }
    m_pSound->Play(IsDlgButtonChecked(kLoopCheck));
}

void CResultDlg::OnOpenFolder()
{
    const std::string path = SelectedPath();
    if (!path.empty())
        QDesktopServices::openUrl(FolderUrl(path));
}

void CResultDlg::OnStop()
{
    if (m_pSound)
        m_pSound->Stop();
}

void CResultDlg::Message(const QString& text)
{
    // A box shown while this dialog opens, not yet placed on screen, is
    // centred over the window that opened it instead of a screen corner.
    QWidget* owner = !isVisible() && parentWidget() != nullptr ? parentWidget() : this;
    ShowMessageBox(owner, text.toStdString(), {}, QMessageBox::NoIcon);
}

} // namespace tarnwick
