// Times the main dialog's list over a folder of many WAV files, every open
// slowed as on a share when asked: the drop of the folder until every row is
// in the list, with the longest stretch in which the dialog's event loop ran
// nothing meanwhile, then one header click (sort by "Size") until the list
// has painted again:
//   bench_file_list <folder> [ms per open]
// Prints: <seconds to the whole list> <rows> <longest stall in ms> <seconds to sort and paint>
#include "bench/event_loop_stall.h"
#include "bench/slow_storage.h"
#include "res/main_dlg_controls.h"
#include "tests/support/drop_events.h"
#include "ui/file_list/background_listing.h"
#include "ui/file_list/file_list_ctrl.h"
#include "ui/main_dialog/main_dlg.h"

#include <QApplication>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    using namespace tarnwick;
    using Clock = std::chrono::steady_clock;
    QApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <folder> [ms per open]\n", argv[0]);
        return 2;
    }
    const auto perOpen = std::chrono::microseconds(argc > 2 ? std::lround(std::strtod(argv[2], nullptr) * 1000) : 0);
    QTemporaryDir settings;
    CMainDlg dlg(nullptr, OneSettingsFile(settings.filePath(QStringLiteral("Tarnwick.ini")).toStdString()));
    dlg.SetListingAccess(SlowStorage(perOpen));
    dlg.show();
    auto& list = *dlg.DlgItem<CFileListCtrl>(MainDlgControl::kFileList);
    list.grab();

    EventLoopStallMeter stalls;
    const Clock::time_point start = Clock::now();
    stalls.Restart();
    if (!Drop(list, {QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1]))})) {
        std::fprintf(stderr, "the list took no drop\n");
        return 1;
    }
    while (list.Listing().IsListing())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const std::chrono::duration<double> listed = Clock::now() - start;
    const double longestStall = stalls.LongestMs();

    const Clock::time_point sortStart = Clock::now();
    emit list.header()->sectionClicked(kColumnSize);
    list.grab();
    const std::chrono::duration<double> sorted = Clock::now() - sortStart;
    std::printf("%.3f %zu %.0f %.3f\n", listed.count(), list.Rows().size(), longestStall, sorted.count());
    return 0;
}
