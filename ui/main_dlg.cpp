#include "ui/main_dlg.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>

#include "engine/batch.h"
#include "engine/quality.h"
#include "i18n/program_text.h"
#include "playback/result_dialog.h"
#include "res/icons.h"
#include "res/strings.h"
#include "ui/dialog_batch_reporter.h"
#include "ui/file_list_ctrl.h"
#include "ui/folder_browser.h"
#include "ui/folder_edit.h"
#include "ui/main_dlg_controls.h"
#include "ui/quality_text.h"
#include "ui/settings.h"
#include "winsys/attention.h"
#include "winsys/resource_icon.h"

namespace {

// The platform's path limit stands in for the 260 characters of a path area.
constexpr int kFolderTextLimit = 4096;
constexpr int kQualityTickInterval = 10;
constexpr int kQualityPageStep = 10;
constexpr int kQualityLineStep = 1;

constexpr std::string_view kBrowseTitle = "出力先フォルダ";

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Texts that become parts of file names go to the file system as its bytes.
std::string FileSystemBytes(const QString& text)
{
    return QFile::encodeName(text).toStdString();
}

QString FromFileSystemBytes(const std::string& bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

}  // namespace

CMainDlg::CMainDlg(QWidget* parent, std::string iniPath)
    : CDialog(kMainDialogId, parent), m_hIcon(LoadResourceIcon(kProgramIconId)), m_strIniPath(std::move(iniPath))
{
}

QWidget* CMainDlg::CreateCustomControl(const ControlTemplate& control, QWidget* parent)
{
    if (control.id == MainDlgControl::kFileList)
        return m_fileList = new CFileListCtrl(parent);
    if (control.id == MainDlgControl::kFolderEdit)
        return m_folderEdit = new CFolderEdit(parent);
    return nullptr;
}

void CMainDlg::AddPaths(const std::vector<std::string>& paths)
{
    // The list exists only once CreateCustomControl has run, and OnInitDialog tells it whether to
    // search subfolders, so the dialog is created before any path goes in.
    Create();
    m_fileList->AddPaths(paths);
}

void CMainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_slider = DlgItem<QSlider>(MainDlgControl::kQualitySlider);
    m_progress = DlgItem<QProgressBar>(MainDlgControl::kProgress);
    setWindowIcon(m_hIcon);
    // The status line is barely one line of text tall: centred, its text
    // stays readable where a top-aligned line would be cut in half.
    if (auto* status = DlgItem<QLabel>(MainDlgControl::kStatusText)) {
        status->setWordWrap(false);
        status->setAlignment(Qt::AlignCenter);
    }

    const Settings settings = LoadSettings(m_strIniPath);
    m_bEnableSub = settings.enableSub;
    m_bEnablePath = settings.enablePath;

    CheckDlgButton(MainDlgControl::kEnableSubCheck, m_bEnableSub != 0);
    CheckDlgButton(MainDlgControl::kEnablePathCheck, m_bEnablePath != 0);
    m_fileList->SetSearchSub(m_bEnableSub != 0);
    EnableDlgItem(MainDlgControl::kFolderEdit, m_bEnablePath != 0);
    EnableDlgItem(MainDlgControl::kBrowseButton, m_bEnablePath != 0);
    m_folderEdit->setMaxLength(kFolderTextLimit);

    // The slider brings a loaded position into its range.
    m_slider->setRange(kQualitySliderMin, kQualitySliderMax);
    m_slider->setValue(settings.quality);
    m_slider->setTickInterval(kQualityTickInterval);
    m_slider->setPageStep(kQualityPageStep);
    m_slider->setSingleStep(kQualityLineStep);

    m_folderEdit->setText(FromFileSystemBytes(settings.path));
    SetDlgItemText(MainDlgControl::kAddStringEdit, FromFileSystemBytes(settings.addString));
    UpdateQualityText();
    setWindowTitle(FromUtf8(LoadResourceString(kCaptionStringId)));

    // Mouse, keyboard and a dragged thumb all change the value.
    connect(m_slider, &QSlider::valueChanged, this, &CMainDlg::UpdateQualityText);
    ConnectClicked(MainDlgControl::kBrowseButton, &CMainDlg::OnBrowse);
    ConnectClicked(MainDlgControl::kEnableSubCheck, &CMainDlg::OnEnableSub);
    ConnectClicked(MainDlgControl::kClearButton, &CMainDlg::OnClear);
    ConnectClicked(MainDlgControl::kDeleteButton, &CMainDlg::OnDelete);
    ConnectClicked(MainDlgControl::kEnablePathCheck, &CMainDlg::OnEnablePath);
    ConnectClicked(MainDlgControl::kConvertButton, &CMainDlg::OnConvert);
}

void CMainDlg::ConnectClicked(int id, void (CMainDlg::*handler)())
{
    // An id without a button is passed over, leaving nothing connected.
    if (auto* button = DlgItem<QAbstractButton>(id))
        connect(button, &QAbstractButton::clicked, this, handler);
}

void CMainDlg::OnCancel()
{
    SaveSettings();
    CDialog::OnCancel();
}

void CMainDlg::OnClose()
{
    SaveSettings();
    CDialog::OnClose();
}

void CMainDlg::OnBrowse()
{
    CFolderBrowser browser(m_folderEdit->text());
    // When Browse returns false, the typed folder stays as it was.
    if (browser.Browse(this, ProgramQString(kBrowseTitle)))
        m_folderEdit->setText(browser.m_strPath);
}

void CMainDlg::OnEnableSub()
{
    // Flips the stored value instead of asking the check box. OnInitDialog sets both from one
    // setting and a click toggles both, so they stay in step; a loaded 2 goes to 0, then to 1.
    m_bEnableSub = m_bEnableSub == 0 ? 1 : 0;
    m_fileList->SetSearchSub(m_bEnableSub != 0);
}

// Switching the folder off only disables its two controls; the text stays, and SaveSettings still
// saves it.
void CMainDlg::OnEnablePath()
{
    m_bEnablePath = m_bEnablePath == 0 ? 1 : 0;
    EnableDlgItem(MainDlgControl::kFolderEdit, m_bEnablePath != 0);
    EnableDlgItem(MainDlgControl::kBrowseButton, m_bEnablePath != 0);
}

void CMainDlg::OnClear()
{
    m_fileList->ClearAll();
}

void CMainDlg::OnDelete()
{
    m_fileList->DeleteSelected();
}

void CMainDlg::OnConvert()
{
    BatchOptions options;
    options.m_bEnablePath = m_bEnablePath != 0;
    options.m_strPath = FileSystemBytes(m_folderEdit->text());
    options.m_strAddString = FileSystemBytes(GetDlgItemText(MainDlgControl::kAddStringEdit));
    options.quality = QualityOfSliderPosition(m_slider->value());
    // One row after the other, so each row's messages come while it runs.
    options.jobs = 1;

    // The rows as they stand now: a later change of the list cannot reach
    // the batch.
    const std::vector<FileRow> rows = m_fileList->Rows();
    DialogBatchReporter reporter(this, DlgItem<QLabel>(MainDlgControl::kStatusText), m_progress);
    BatchResult result = RunBatch(rows, options, reporter);
    AlertIfInactive();
    if (result.outcome != BatchOutcome::Converted)
        return;

    CResultDlg resultDlg(this);
    resultDlg.m_outputs = std::move(result.m_outputs);
    resultDlg.m_log = std::move(result.m_log);
    resultDlg.DoModal();
}

// A batch that ends while the user works in another window asks for
// attention, so that its results are not left waiting unseen.
void CMainDlg::AlertIfInactive()
{
    if (!isActiveWindow())
        RequestAttention(*this);
}

void CMainDlg::UpdateQualityText()
{
    SetDlgItemText(MainDlgControl::kQualityText, FromUtf8(QualityText(m_slider->value())));
}

void CMainDlg::SaveSettings()
{
    Settings settings;
    settings.enableSub = m_bEnableSub;
    settings.enablePath = m_bEnablePath;
    settings.path = FileSystemBytes(m_folderEdit->text());
    settings.addString = FileSystemBytes(GetDlgItemText(MainDlgControl::kAddStringEdit));
    settings.quality = m_slider->value();
    ::SaveSettings(m_strIniPath, settings);
}
