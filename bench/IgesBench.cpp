// Reading and writing an IGES file of 200,000 line entities (about 65 MB:
// two D and two P records per line).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "iges/IgesFile.h"

namespace {

constexpr int kLines = 200000;

void AddLines(IgesFile& file) {
    for (int i = 0; i < kLines; ++i) {
        const float t = static_cast<float>(i);
        file.AddLine(t * 0.5f, -t * 0.25f, 1.5f, t + 1.0f, 2.0f, -3.0f - t * 0.125f);
    }
}

// A scratch folder for this program, removed when it ends. It is never
// destroyed itself, so the exit handler still finds it.
const std::filesystem::path& BenchFolder() {
    static const std::filesystem::path* const folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "armivo-iges-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return new std::filesystem::path(pattern);
    }();
    static const bool removeAtExit = std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(*folder, ec);
    }) == 0;
    (void)removeAtExit;
    return *folder;
}

// The file the read benchmark reads, written once by the writer.
const std::string& LinesFile() {
    static const std::string path = [] {
        IgesFile file;
        file.path = (BenchFolder() / "lines.igs").string();
        AddLines(file);
        if (file.Write() != 1) std::abort();
        return file.path;
    }();
    return path;
}

void BM_IgesReadLines(benchmark::State& state) {
    const std::string& path = LinesFile();
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    for (auto _ : state) {
        IgesFile file;
        file.path = path;
        if (file.Read() != 1 || file.Entities().size() != kLines) state.SkipWithError("the read failed");
        benchmark::DoNotOptimize(file.Entities().data());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_IgesReadLines)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IgesWriteLines(benchmark::State& state) {
    IgesFile file;
    file.path = (BenchFolder() / "written.igs").string();
    AddLines(file);
    for (auto _ : state) {
        if (file.Write() != 1) state.SkipWithError("the write failed");
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(file.path)));
}
BENCHMARK(BM_IgesWriteLines)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
