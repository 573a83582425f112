// Times the main dialog's batch, driven through its real controls from the
// click on 変換 to the result dialog, against the engine's batch with one
// job over the same rows, and measures the longest stretch in which the
// dialog's event loop processed nothing meanwhile:
//   bench_dialog_batch <folder of WAV files>
// Prints: <one-job seconds> <dialog seconds> <longest stall in ms>
// Outputs are written beside the inputs.
#include "bench/event_loop_stall.h"
#include "engine/batch/batch.h"
#include "res/main_dlg_controls.h"
#include "tests/support/drop_events.h"
#include "ui/file_list/background_listing.h"
#include "ui/file_list/file_list_ctrl.h"
#include "ui/main_dialog/main_dlg.h"
#include "ui/result_dialog/result_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>
#include <cstdio>

namespace tarnwick {

namespace {

using Clock = std::chrono::steady_clock;

class SilentObserver final : public BatchObserver {
public:
    void SetStatusText(const std::string&) override {}
    void SetProgressRange(size_t) override {}
    void SetProgressPos(size_t) override {}
    void OutputWritten(const std::string&) override {}
    void LogLineAdded(const std::string&) override {}
    void MessageBox(const std::string& text, const std::string&, MessageIcon) override
    {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
};

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

} // namespace

} // namespace tarnwick

int main(int argc, char** argv)
{
    using namespace tarnwick;
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    QTemporaryDir settings;
    CMainDlg dlg(nullptr, OneSettingsFile(settings.filePath(QStringLiteral("Tarnwick.ini")).toStdString()));
    dlg.show();
    if (dlg.IsDlgButtonChecked(MainDlgControl::kEnablePathCheck))
        dlg.DlgItem<QAbstractButton>(MainDlgControl::kEnablePathCheck)->click();
    auto* list = dlg.DlgItem<CFileListCtrl>(MainDlgControl::kFileList);
    if (!Drop(*list, {QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1]))})) {
        std::fprintf(stderr, "the list took no drop\n");
        return 1;
    }
    while (list->Listing().IsListing())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    BatchOptions oneJob;
    SilentObserver observer;
    const Clock::time_point engineStart = Clock::now();
    RunBatch(list->Rows(), oneJob, observer, SegmentedFileWork(oneJob.jobs));
    const double engineSeconds = Seconds(Clock::now() - engineStart);

    bool resultShown = false;
    EventLoopStallMeter stalls([&] {
        if (auto* result = qobject_cast<CResultDlg*>(QApplication::activeModalWidget())) {
            resultShown = true;
            result->reject();
        }
    });
    const Clock::time_point dialogStart = Clock::now();
    stalls.Restart();
    dlg.DlgItem<QAbstractButton>(MainDlgControl::kConvertButton)->click();
    while (!resultShown)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double dialogSeconds = Seconds(Clock::now() - dialogStart);

    std::printf("%.3f %.3f %.0f\n", engineSeconds, dialogSeconds, stalls.LongestMs());
    return 0;
}
