// Importing the largest ASCII STL file a user mesh holds (21,845 triangles,
// 65,535 vertices) beside a plain loop over the same file that reads each
// line with fgets and parses its numbers with std::from_chars, nothing else.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "shapes/Custom.h"
#include "shapes/CustomImport.h"

namespace {

constexpr int kTriangles = 21845;

// The file, written once, removed when the program ends.
class StlFile {
public:
    StlFile() : path_((std::filesystem::temp_directory_path() / "armivo-stl-bench.stl").string()) {
        std::FILE* out = std::fopen(path_.c_str(), "w");
        if (!out) return;
        std::fputs("solid bench\n", out);
        for (int i = 0; i < kTriangles; ++i) {
            const double x = i * 0.013, y = -i * 0.0071, z = 2.5 + i * 0.0003;
            std::fprintf(out, "  facet normal %.6e %.6e %.6e\n    outer loop\n", 0.0, 0.0, i % 2 ? 1.0 : -1.0);
            std::fprintf(out, "      vertex %.6e %.6e %.6e\n", x, y, z);
            std::fprintf(out, "      vertex %.6e %.6e %.6e\n", x + 1.25, y, z);
            std::fprintf(out, "      vertex %.6e %.6e %.6e\n", x, y + 0.75, z);
            std::fputs("    endloop\n  endfacet\n", out);
        }
        std::fputs("endsolid bench\n", out);
        std::fclose(out);
    }
    ~StlFile() {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    StlFile(const StlFile&) = delete;
    StlFile& operator=(const StlFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

const std::string& BenchFile() {
    static const StlFile file;
    return file.Path();
}

void BM_StlImportLargestUserMesh(benchmark::State& state) {
    const std::string& path = BenchFile();
    for (auto _ : state) {
        auto shape = std::make_unique<Custom>();
        if (!ImportStlFile(*shape, path)) state.SkipWithError("the import failed");
        benchmark::DoNotOptimize(shape->facets.size());
        // The import is measured, not the freeing of the mesh it built.
        state.PauseTiming();
        shape.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTriangles);
}
BENCHMARK(BM_StlImportLargestUserMesh)->Unit(benchmark::kMillisecond);

// The reference: every line through fgets, the three numbers after a
// "facet normal" or a vertex word through from_chars.
void BM_StlPlainFgetsFromChars(benchmark::State& state) {
    const std::string& path = BenchFile();
    char line[512];
    for (auto _ : state) {
        std::FILE* in = std::fopen(path.c_str(), "r");
        if (!in) {
            state.SkipWithError("no file");
            break;
        }
        double sum = 0;
        while (std::fgets(line, sizeof line, in)) {
            const char* p = std::strstr(line, "facet normal");
            if (p)
                p += 12;
            else if ((p = std::strstr(line, "vertex")))
                p += 6;
            else
                continue;
            const char* end = line + std::strlen(line);
            for (int k = 0; k < 3; ++k) {
                while (p < end && (*p == ' ' || *p == '\t')) ++p;
                float v = 0;
                const auto result = std::from_chars(p, end, v);
                if (result.ec != std::errc()) break;
                sum += v;
                p = result.ptr;
            }
        }
        std::fclose(in);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTriangles);
}
BENCHMARK(BM_StlPlainFgetsFromChars)->Unit(benchmark::kMillisecond);

}  // namespace
