// The longest stretch in which the result dialog's event loop processed
// nothing, from the click on its play button until five seconds of the
// chosen output have played (run it on OpenAL Soft's null backend, which
// plays in real time):
//   bench_result_dialog_play <file.ogg>
// Prints: <longest stall in ms>
#include "bench/event_loop_stall.h"
#include "res/result_dialog_controls.h"
#include "ui/result_dialog/result_dialog.h"
#include "winsys/list_box.h"
#include "winsys/message_box.h"

#include <QAbstractButton>
#include <QApplication>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    using namespace tarnwick;
    using Clock = std::chrono::steady_clock;
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.ogg>\n", argv[0]);
        return 2;
    }
    // A message (no device, a file that does not load) fails the figure
    // instead of waiting for a click.
    bool failed = false;
    const ScopedMessageInterceptor messages([&failed](const MessageRecord& message) {
        std::fprintf(stderr, "%s\n", message.text.c_str());
        failed = true;
    });
    CResultDlg dialog;
    dialog.m_outputs = {argv[1]};
    dialog.show();
    dialog.DlgItem<CListBox>(ResultDlgControl::kOutputList)->setCurrentRow(0);
    // The first paint of the window is not the play button's doing.
    const Clock::time_point shown = Clock::now();
    while (Clock::now() - shown < std::chrono::milliseconds(500))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    EventLoopStallMeter stalls;
    const Clock::time_point click = Clock::now();
    stalls.Restart();
    dialog.DlgItem<QAbstractButton>(ResultDlgControl::kPlayButton)->click();
    while (!failed && Clock::now() - click < std::chrono::seconds(5))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (failed)
        return 1;
    std::printf("%.1f\n", stalls.LongestMs());
    return 0;
}
