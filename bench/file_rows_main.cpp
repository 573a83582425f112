// Fills a folder with copies of one WAV file and times building the source
// list's rows for it, as a drop of that folder does; prints the best of
// three runs in seconds and the row count:
//   bench_file_rows <template.wav> <folder> <count>
#include "engine/rows/file_rows.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    using namespace tarnwick;
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <template.wav> <folder> <count>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    const unsigned long count = std::strtoul(argv[3], nullptr, 10);
    std::filesystem::create_directories(folder);
    for (unsigned long i = 0; i < count; ++i)
        std::filesystem::copy_file(argv[1], folder / ("take" + std::to_string(i) + ".wav"),
                                   std::filesystem::copy_options::overwrite_existing);

    double best = 0;
    size_t rows = 0;
    for (int run = 0; run < 3; ++run) {
        FileRowModel model;
        model.SetSearchSub(true);
        const auto start = std::chrono::steady_clock::now();
        rows = model.AddDroppedPath(folder.string());
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (run == 0 || elapsed.count() < best)
            best = elapsed.count();
    }
    std::printf("%.3f %zu\n", best, rows);
    return 0;
}
