/*
 * Implements the helpers that press the convert button and record what the dialog does. ConvertRun
 * listens in two ways: an interceptor notes each message box, and a short timer finds the result
 * dialog, copies its contents and closes it. Both work from construction on, so the object must
 * exist before the batch starts. The free functions prepare sources and options and stop a batch
 * in a chosen way.
 */
#include "tests/ui/convert_run.h"

#include "res/main_dlg_controls.h"
#include "res/result_dialog_controls.h"
#include "tests/support/pcm_signals.h"
#include "ui/batch/dialog_batch_observer.h"
#include "ui/file_list/file_list_ctrl.h"
#include "ui/result_dialog/result_dialog.h"
#include "winsys/list_box.h"

#include <QApplication>
#include <QtTest>

namespace tarnwick {

void WriteSource(const std::filesystem::path& folder, const Source& source)
{
    // The tone needs one sample per channel and frame: the 4410 frames of kStereo take 8820
    // samples, a tenth of a second.
    const auto samples = Tone(source.frames * source.format.channels, 440, source.format.sampleRate, 8000);
    WriteFile(folder / source.name, CommonWav(source.format, samples));
}

ConvertRun::ConvertRun(MainDlgSession& session)
    : m_session(session)
    , m_interceptor([this](const MessageRecord& record) {
        // The division drops the part of a row in progress, so one and a half rows give 1. The
        // entry is stored before the callback runs, because the callback may press buttons and
        // change the status.
        messages.push_back({record, Status(), Progress().value() / Units(1)});
        if (onMessage)
            onMessage();
    })
{
    // When a result dialog opens, records it and closes it.
    m_resultWatch.setInterval(5);
    QObject::connect(&m_resultWatch, &QTimer::timeout, [this] {
        auto* dialog = qobject_cast<CResultDlg*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        auto* list = dialog->DlgItem<CListBox>(ResultDlgControl::kOutputList);
        // All is copied before reject, so nothing read later depends on the dialog still being
        // there.
        SeenResult seen {dialog->m_outputs, dialog->m_log, {}, dialog->GetDlgItemText(ResultDlgControl::kLogEdit)};
        for (int i = 0; i < list->count(); ++i)
            seen.listed << list->GetText(i);
        result = seen;
        dialog->reject();
    });
    m_resultWatch.start();
}

bool ConvertRun::Press()
{
    Click();
    return WaitForEnd();
}

void ConvertRun::Click() const
{
    QTest::mouseClick(Button(), Qt::LeftButton);
}

bool ConvertRun::WaitForEnd() const
{
    // True at once when no batch is running, false when the time runs out first.
    return QTest::qWaitFor([this] { return !m_session.dlg().IsBatchRunning(); }, kBatchTimeoutMs);
}

QWidget* ConvertRun::Button() const
{
    return m_session.dlg().GetDlgItem(MainDlgControl::kConvertButton);
}

QString ConvertRun::ButtonText() const
{
    return m_session.dlg().GetDlgItemText(MainDlgControl::kConvertButton);
}

QProgressBar& ConvertRun::Progress() const
{
    return *m_session.Item<QProgressBar>(MainDlgControl::kProgress);
}

QString ConvertRun::Status() const
{
    return m_session.dlg().GetDlgItemText(MainDlgControl::kStatusText);
}

int ConvertRun::Units(int rows) const
{
    return rows * ProgressUnitsPerRow(static_cast<size_t>(m_session.ColumnTexts(0).size()));
}

void SetOutputFolder(MainDlgSession& session, bool enabled, const QString& folder)
{
    // A click toggles the box, so it is made only when the state differs.
    if (session.dlg().IsDlgButtonChecked(MainDlgControl::kEnablePathCheck) != enabled)
        QTest::mouseClick(session.dlg().GetDlgItem(MainDlgControl::kEnablePathCheck), Qt::LeftButton);
    session.dlg().SetDlgItemText(MainDlgControl::kFolderEdit, folder);
}

void AddStopWays()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("the stop button") << "button";
    QTest::newRow("the 終了 button") << "quit";
    QTest::newRow("Esc in the list") << "escape";
    QTest::newRow("the close box") << "close";
}

void StopBy(const QString& way, MainDlgSession& session)
{
    // The convert button doubles as the stop button while a batch runs. A word not named here
    // falls through to closing the dialog.
    CMainDlg& dlg = session.dlg();
    if (way == QLatin1String("button"))
        QTest::mouseClick(dlg.GetDlgItem(MainDlgControl::kConvertButton), Qt::LeftButton);
    else if (way == QLatin1String("quit"))
        QTest::mouseClick(dlg.GetDlgItem(IDCANCEL), Qt::LeftButton);
    else if (way == QLatin1String("escape"))
        QTest::keyClick(&session.List(), Qt::Key_Escape);
    else
        dlg.close();
}

} // namespace tarnwick
