/*
 * Runs the main dialog: OnInitDialog loads the settings into flags and controls, the click
 * handlers keep the two in step, and closing writes them back. A conversion is idle, waiting for a
 * listing (m_convertPending) or running in m_batch. OnConvert leaves the idle state,
 * OnListingFinished turns a waiting command into a batch, and OnBatchFinished shows the results.
 * EnterBatchState and LeaveBatchState bracket waiting and running alike, and during both the
 * convert, cancel and close commands stop the work instead of doing their usual job.
 */
#include "ui/main_dialog/main_dlg.h"

#include "engine/batch/usable_cpus.h"
#include "engine/vorbis/quality.h"
#include "i18n/failure_text.h"
#include "i18n/program_text.h"
#include "res/icons.h"
#include "res/main_dlg_controls.h"
#include "res/main_dlg_tooltips.h"
#include "res/strings.h"
#include "ui/batch/background_batch.h"
#include "ui/batch/batch_input_guard.h"
#include "ui/batch/batch_log_text.h"
#include "ui/file_list/background_listing.h"
#include "ui/file_list/file_list_ctrl.h"
#include "ui/folder/folder_browser.h"
#include "ui/folder/folder_edit.h"
#include "ui/main_dialog/quality_text.h"
#include "ui/result_dialog/result_dialog.h"
#include "ui/settings/settings.h"
#include "ui/widgets/status_line.h"
#include "winsys/attention.h"
#include "winsys/file_system_text.h"
#include "winsys/resource_icon.h"

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>

namespace tarnwick {

namespace {

// The platform's path limit stands in for the 260 characters of a path area.
constexpr int kFolderTextLimit = 4096;
constexpr int kQualityTickInterval = 10;
constexpr int kQualityPageStep = 10;
constexpr int kQualityLineStep = 1;

constexpr std::string_view kBrowseTitle = "出力先フォルダ";
constexpr std::string_view kStopText = "中止";
// ShowListingStatus fills %1 in this text and the next with the number of files found.
constexpr std::string_view kListingStatus = "ファイルをリストアップしています (%1)";
constexpr std::string_view kListingBeforeConvertStatus = "リストアップが終わると変換します (%1)";

// The length is passed along because a string_view need not end in a null character.
QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// m_makeWork is built from m_batchJobs, so the class must declare m_batchJobs first: members are
// initialised in the order of their declaration, not of this list.
CMainDlg::CMainDlg(QWidget* parent, SettingsFiles settingsFiles)
    : CDialog(kMainDialogId, parent)
    , m_hIcon(LoadResourceIcon(kProgramIconId))
    , m_strIniPath(std::move(settingsFiles.saved))
    , m_iniReadPath(std::move(settingsFiles.read))
    , m_batchJobs(UsableCpuCount())
    , m_makeWork(SegmentedFileWork(m_batchJobs))
{
}

// The batch's thread reports to the controls: it ends before they go.
CMainDlg::~CMainDlg() = default;

// StartBatch reads both values, so they count from the next batch on. They belong together, as in
// the constructor, where the factory is built for the same number of jobs.
void CMainDlg::SetBatchWork(RowWorkFactory makeWork, unsigned jobs)
{
    m_makeWork = std::move(makeWork);
    m_batchJobs = jobs;
}

bool CMainDlg::IsBatchRunning() const
{
    // m_batch stays null until the first StartBatch and is then kept for later batches, so its
    // existence alone does not mean that one is running.
    return m_batch != nullptr && m_batch->IsRunning();
}

// The pointers saved here are used elsewhere without a null check. This is why the functions that
// can reach the list before the dialog is shown call Create first.
QWidget* CMainDlg::CreateCustomControl(const ControlTemplate& control, QWidget* parent)
{
    if (control.id == MainDlgControl::kFileList)
        return m_fileList = new CFileListCtrl(parent);
    if (control.id == MainDlgControl::kFolderEdit)
        return m_folderEdit = new CFolderEdit(parent);
    if (control.id == MainDlgControl::kStatusText)
        return m_status = new StatusLine(parent);
    return nullptr;
}

void CMainDlg::AddPaths(const std::vector<std::string>& paths, UnreadablePathHandler unreadable)
{
    Create();
    m_fileList->AddPaths(paths, std::move(unreadable));
}

void CMainDlg::AddStartPaths(const std::vector<std::string>& paths, UnreadablePathHandler unreadable)
{
    Create();
    // Told on a listing thread; the box waits for the listing's end, which
    // comes after every path has been tried.
    m_fileList->AddPaths(paths, [this, paths, unreadable = std::move(unreadable)](size_t index, int reason) {
        unreadable(index, reason);
        // Queued to the dialog's thread, so m_unreadableStartPaths is touched there alone and
        // needs no lock. The path and reason are captured by value because the queued call runs
        // after this handler has returned.
        QMetaObject::invokeMethod(
            this,
            [this, path = paths[index], reason] {
                m_unreadableStartPaths.push_back({path, SystemErrorText(reason)});
            },
            Qt::QueuedConnection);
    });
}

void CMainDlg::SetListingAccess(ListingAccess access)
{
    Create();
    m_fileList->SetListingAccess(std::move(access));
}

void CMainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_slider = DlgItem<QSlider>(MainDlgControl::kQualitySlider);
    m_progress = DlgItem<QProgressBar>(MainDlgControl::kProgress);
    setWindowIcon(m_hIcon);
    m_status->FitTextHeight();

    // An installed program's user starts from the file beside it until
    // their own file exists.
    const Settings settings = LoadSettings(m_iniReadPath);
    m_bEnableSub = settings.enableSub;
    m_bEnablePath = settings.enablePath;
    m_bKeepTags = settings.keepTags;
    m_bKeepTree = settings.keepTree;
    m_bSkipExisting = settings.skipExisting;

    // The boxes are set from the flags before the clicks are connected. The handlers later flip
    // the flags without reading the boxes, so the two must agree from the start.
    CheckDlgButton(MainDlgControl::kEnableSubCheck, m_bEnableSub != 0);
    CheckDlgButton(MainDlgControl::kEnablePathCheck, m_bEnablePath != 0);
    CheckDlgButton(MainDlgControl::kKeepTagsCheck, m_bKeepTags != 0);
    CheckDlgButton(MainDlgControl::kKeepTreeCheck, m_bKeepTree != 0);
    CheckDlgButton(MainDlgControl::kSkipExistingCheck, m_bSkipExisting != 0);
    m_fileList->SetSearchSub(m_bEnableSub != 0);
    EnableDlgItem(MainDlgControl::kFolderEdit, m_bEnablePath != 0);
    EnableDlgItem(MainDlgControl::kBrowseButton, m_bEnablePath != 0);
    EnableDlgItem(MainDlgControl::kKeepTreeCheck, m_bEnablePath != 0);
    m_folderEdit->setMaxLength(kFolderTextLimit);

    // The slider brings a loaded position into its range.
    m_slider->setRange(kQualitySliderMin, kQualitySliderMax);
    // Set before the range, a position above 99 would be cut to the slider's default maximum.
    m_slider->setValue(settings.quality);
    m_slider->setTickInterval(kQualityTickInterval);
    m_slider->setPageStep(kQualityPageStep);
    m_slider->setSingleStep(kQualityLineStep);

    m_folderEdit->setText(FromFileSystemBytes(settings.path));
    SetDlgItemText(MainDlgControl::kAddStringEdit, FromFileSystemBytes(settings.addString));
    // Called by hand, since valueChanged is not connected yet and the loaded position would
    // otherwise show no text.
    UpdateQualityText();
    setWindowTitle(FromUtf8(LoadResourceString(kCaptionStringId)));
    for (const ControlTooltip& tooltip : kMainDlgTooltips)
        GetDlgItem(tooltip.id)->setToolTip(ProgramQString(tooltip.text));

    // Mouse, keyboard and a dragged thumb all change the value.
    connect(m_slider, &QSlider::valueChanged, this, &CMainDlg::UpdateQualityText);
    ConnectClicked(MainDlgControl::kBrowseButton, &CMainDlg::OnBrowse);
    ConnectClicked(MainDlgControl::kEnableSubCheck, &CMainDlg::OnEnableSub);
    ConnectClicked(MainDlgControl::kClearButton, &CMainDlg::OnClear);
    ConnectClicked(MainDlgControl::kDeleteButton, &CMainDlg::OnDelete);
    ConnectClicked(MainDlgControl::kEnablePathCheck, &CMainDlg::OnEnablePath);
    ConnectClicked(MainDlgControl::kKeepTagsCheck, &CMainDlg::OnKeepTags);
    ConnectClicked(MainDlgControl::kKeepTreeCheck, &CMainDlg::OnKeepTree);
    ConnectClicked(MainDlgControl::kSkipExistingCheck, &CMainDlg::OnSkipExisting);
    ConnectClicked(MainDlgControl::kConvertButton, &CMainDlg::OnConvert);
    const BackgroundListing* listing = &m_fileList->Listing();
    connect(listing, &BackgroundListing::Started, this, &CMainDlg::OnListingStarted);
    connect(listing, &BackgroundListing::Progress, this, &CMainDlg::ShowListingStatus);
    connect(listing, &BackgroundListing::Finished, this, &CMainDlg::OnListingFinished);
}

// An id without a button behind it is passed over and gets no connection.
void CMainDlg::ConnectClicked(int id, void (CMainDlg::*handler)())
{
    if (auto* button = DlgItem<QAbstractButton>(id))
        connect(button, &QAbstractButton::clicked, this, handler);
}

// Enter ends nothing here: a keystroke meant to confirm a typed path would
// close the program and lose what was typed.
void CMainDlg::OnOK()
{
}

void CMainDlg::OnCancel()
{
    // While a conversion waits or runs, this stops it and leaves the dialog open; a second cancel,
    // once it has ended, closes. The settings are saved before the base class closes the dialog,
    // as they are read from its controls.
    if (IsBatchRunning() || m_convertPending) {
        StopConvert();
        return;
    }
    SaveSettings();
    CDialog::OnCancel();
}

// Closing the window follows the same rule as OnCancel: stop first, save and close only when idle.
void CMainDlg::OnClose()
{
    if (IsBatchRunning() || m_convertPending) {
        StopConvert();
        return;
    }
    SaveSettings();
    CDialog::OnClose();
}

void CMainDlg::OnBrowse()
{
    // The browser starts from the text in the box, typed or chosen, and the box changes only when
    // a folder was chosen.
    CFolderBrowser browser(m_folderEdit->text());
    if (browser.Browse(this, ProgramQString(kBrowseTitle)))
        m_folderEdit->setText(browser.m_strPath);
}

void CMainDlg::OnEnableSub()
{
    // Any nonzero value becomes 0 and 0 becomes 1; the other check box handlers flip their flags
    // the same way.
    m_bEnableSub = m_bEnableSub == 0 ? 1 : 0;
    m_fileList->SetSearchSub(m_bEnableSub != 0);
}

void CMainDlg::OnEnablePath()
{
    m_bEnablePath = m_bEnablePath == 0 ? 1 : 0;
    EnableDlgItem(MainDlgControl::kFolderEdit, m_bEnablePath != 0);
    EnableDlgItem(MainDlgControl::kBrowseButton, m_bEnablePath != 0);
    // The tree is made in the output folder alone.
    EnableDlgItem(MainDlgControl::kKeepTreeCheck, m_bEnablePath != 0);
}

void CMainDlg::OnKeepTags()
{
    m_bKeepTags = m_bKeepTags == 0 ? 1 : 0;
}

void CMainDlg::OnKeepTree()
{
    m_bKeepTree = m_bKeepTree == 0 ? 1 : 0;
}

void CMainDlg::OnSkipExisting()
{
    m_bSkipExisting = m_bSkipExisting == 0 ? 1 : 0;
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
    if (IsBatchRunning() || m_convertPending) {
        StopConvert();
    } else if (m_fileList->Listing().IsListing()) {
        // Set before ShowListingStatus, which picks its text by this flag. The batch itself starts
        // in OnListingFinished, so files still being found are converted too.
        m_convertPending = true;
        EnterBatchState();
        ShowListingStatus(m_fileList->Listing().Found());
    } else {
        StartBatch();
    }
}

void CMainDlg::StartBatch()
{
    // The rows as they stand now: a later change of the list cannot reach
    // the batch.
    std::vector<FileRow> rows = m_fileList->Rows();
    // After a wait for the listing the batch state has already been entered and must be left again
    // here. After a plain click it has not, and LeaveBatchState does nothing.
    if (rows.empty()) {
        LeaveBatchState();
        return;
    }
    // All the batch needs is read from the controls here, on the dialog's thread, and handed over
    // as plain values.
    BatchOptions options;
    options.m_bEnablePath = m_bEnablePath != 0;
    options.outputFolder = FileSystemBytes(m_folderEdit->text());
    options.appendedText = FileSystemBytes(GetDlgItemText(MainDlgControl::kAddStringEdit));
    options.quality = QualityOfSliderPosition(m_slider->value());
    options.keepTags = m_bKeepTags != 0;
    options.keepTree = m_bKeepTree != 0;
    options.skipExisting = m_bSkipExisting != 0;
    options.jobs = m_batchJobs;

    EnterBatchState();
    // Made once and used again by later batches; the callback is therefore the same for each of
    // them.
    if (m_batch == nullptr) {
        m_batch = std::make_unique<BackgroundBatch>(this, DlgItem<QLabel>(MainDlgControl::kStatusText), m_progress,
                                                    [this](BatchResult result) { OnBatchFinished(std::move(result)); });
    }
    m_batch->Start(std::move(rows), std::move(options), m_makeWork);
}

// A convert command waiting for the list starts nothing; the rows listed so
// far stay.
void CMainDlg::StopConvert()
{
    // With no command waiting, the callers get here only while a batch runs, so m_batch is not
    // null.
    if (!m_convertPending) {
        m_batch->Stop();
        return;
    }
    // Cleared before the listing is stopped, so that an OnListingFinished caused by the stop finds
    // no waiting command and starts no batch.
    m_convertPending = false;
    LeaveBatchState();
    m_fileList->Listing().Stop();
}

void CMainDlg::EnterBatchState()
{
    // StartBatch calls this again after a wait. Without the test the second call would save the
    // stop text as the button's own, and LeaveBatchState would then restore the wrong one.
    if (m_batchInputGuard != nullptr)
        return;
    m_convertButtonText = GetDlgItemText(MainDlgControl::kConvertButton);
    SetDlgItemText(MainDlgControl::kConvertButton, ProgramQString(kStopText));
    // "終了" is the cancel command, which stops a running batch as Esc does.
    m_batchInputGuard = std::make_unique<BatchInputGuard>(
        this, std::vector {GetDlgItem(MainDlgControl::kConvertButton), GetDlgItem(IDCANCEL)},
        [this] { StopConvert(); });
}

void CMainDlg::LeaveBatchState()
{
    if (m_batchInputGuard == nullptr)
        return;
    // The guard also marks the batch state, so a second call returns above and leaves the button's
    // text alone.
    m_batchInputGuard.reset();
    SetDlgItemText(MainDlgControl::kConvertButton, m_convertButtonText);
}

void CMainDlg::OnListingStarted()
{
    // Kept so that OnListingFinished can put back what the status line showed before the count
    // replaced it.
    m_statusBeforeListing = GetDlgItemText(MainDlgControl::kStatusText);
    ShowListingStatus(0);
}

void CMainDlg::ShowListingStatus(size_t found)
{
    const std::string count = std::to_string(found);
    SetDlgItemText(MainDlgControl::kStatusText,
                   FromUtf8(ProgramText(m_convertPending ? kListingBeforeConvertStatus : kListingStatus, {count})));
}

void CMainDlg::OnListingFinished()
{
    SetDlgItemText(MainDlgControl::kStatusText, m_statusBeforeListing);
    ShowUnreadableStartPaths();
    if (!m_convertPending)
        return;
    // Cleared before the batch starts, so that a stop from then on reaches the batch and not the
    // listing. If the listing found nothing, StartBatch returns the dialog to idle.
    m_convertPending = false;
    StartBatch();
}

void CMainDlg::ShowUnreadableStartPaths()
{
    if (m_unreadableStartPaths.empty())
        return;
    // Taken out before the box is shown, so that a path is told once even if another listing ends
    // while the box is open.
    const std::vector<FileAndReason> files = std::exchange(m_unreadableStartPaths, {});
    ShowFilesMessageBox(this, kInputNotOpenedMessage, kErrorCaption, QMessageBox::Critical, files);
}

void CMainDlg::OnBatchFinished(BatchResult result)
{
    // Done for every outcome and before the result dialog, so that the controls are back however
    // the batch ended. Outcomes other than Converted show no results.
    LeaveBatchState();
    AlertIfInactive();
    if (result.outcome != BatchOutcome::Converted)
        return;

    CResultDlg resultDlg(this);
    resultDlg.m_outputs = std::move(result.m_outputs);
    resultDlg.m_log = BatchLogText(result.loggedRows);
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
    // The slider's position is saved, not the quality that QualityOfSliderPosition makes of it,
    // because OnInitDialog gives the value straight back to the slider.
    settings.quality = m_slider->value();
    settings.keepTags = m_bKeepTags;
    settings.keepTree = m_bKeepTree;
    settings.skipExisting = m_bSkipExisting;
    // Written to m_strIniPath, which may differ from the file read at the start. The namespace is
    // needed because the member function of the same name hides the free one.
    tarnwick::SaveSettings(m_strIniPath, settings);
}

} // namespace tarnwick
