// Fills a folder with copies of one WAV file, spread over subfolders when
// asked, and times building the source list's rows for it, as a drop of
// that folder does, with every open slowed as on a share when asked; prints
// the best of three runs in seconds and the row count:
//   bench_file_rows <template.wav> <folder> <count> [subfolders [ms per open [probes in flight]]]
// 0 probes in flight is the walk probing each file itself, one after the
// other.
#include "bench/slow_storage.h"
#include "engine/rows/file_listing.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    using namespace tarnwick;
    if (argc < 4 || argc > 7) {
        std::fprintf(stderr, "usage: %s <template.wav> <folder> <count> [subfolders [ms per open [probes]]]\n",
                     argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    const unsigned long count = std::strtoul(argv[3], nullptr, 10);
    const unsigned long subfolders = argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 0;
    const auto perOpen = std::chrono::microseconds(argc > 5 ? std::lround(std::strtod(argv[5], nullptr) * 1000) : 0);
    const unsigned probes = argc > 6 ? unsigned(std::strtoul(argv[6], nullptr, 10)) : FileListing::kProbesInFlight;
    for (unsigned long i = 0; i < count; ++i) {
        const std::filesystem::path sub = subfolders == 0 ? folder : folder / ("disc" + std::to_string(i % subfolders));
        std::filesystem::create_directories(sub);
        std::filesystem::copy_file(argv[1], sub / ("take" + std::to_string(i) + ".wav"),
                                   std::filesystem::copy_options::skip_existing);
    }

    ListingRequest request;
    request.paths = {folder.string()};
    double best = 0;
    size_t rows = 0;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        rows = ListFiles(request, SlowStorage(perOpen), probes).size();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (run == 0 || elapsed.count() < best)
            best = elapsed.count();
    }
    std::printf("%.3f %zu\n", best, rows);
    return 0;
}
