// Times the source list's view over a folder of many WAV files: the drop of
// the folder until the list has painted its rows, then one header click
// (sort by "Size") until it has painted again. Prints the best of three runs
// of drop + sort in seconds, and the row count:
//   bench_file_list <folder>
#include <QApplication>
#include <QHeaderView>
#include <QUrl>

#include <chrono>
#include <cstdio>

#include "tests/support/drop_events.h"
#include "ui/file_list_ctrl.h"

int main(int argc, char** argv)
{
    using namespace tarnwick;
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QList<QUrl> dropped {QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1]))};

    double best = 0;
    size_t rows = 0;
    for (int run = 0; run < 3; ++run) {
        CFileListCtrl list;
        // As the dialog's template makes it.
        list.setAcceptDrops(true);
        list.resize(600, 400);
        list.show();
        const auto start = std::chrono::steady_clock::now();
        if (!Drop(list, dropped)) {
            std::fprintf(stderr, "the list took no drop\n");
            return 1;
        }
        list.grab();
        emit list.header()->sectionClicked(kColumnSize);
        list.grab();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (run == 0 || elapsed.count() < best)
            best = elapsed.count();
        rows = list.Rows().size();
    }
    std::printf("%.3f %zu\n", best, rows);
    return 0;
}
