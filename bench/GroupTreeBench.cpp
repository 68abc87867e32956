// The group tree at scale: opening a model of 60,000 groups and updating it
// after its first group moved. The groups form a tree listed children
// before their parents, with a box on every hundredth group.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "document/CKovDoc.h"
#include "shapes/Box.h"

namespace {

constexpr std::size_t kGroups = 60000;

void BuildGroupTree(CKovDoc& doc) {
    doc.OnNewDocument();
    for (std::size_t g = 1; g <= kGroups; ++g) {
        auto group = std::make_unique<Group>();
        group->name = "Group " + std::to_string(g);
        // Groups near the end of the list are the roots of the tree: each
        // group hangs below one listed after it.
        const std::size_t parent = g + 1 + (g * 7919) % 5;
        group->parent = parent <= kGroups ? static_cast<std::uint16_t>(parent) : 0;
        group->relativeTransform = Transform(0.0f, 0.0f, 1.0f);
        group->relativeTransform.SetPosition(Vector(0.01f, 0.0f, 0.0f));
        doc.groups.push_back(std::move(group));
    }
    for (std::size_t g = 1; g <= kGroups; g += 100) {
        auto box = std::make_unique<Box>();
        box->parentGroup = static_cast<std::uint16_t>(g);
        box->Regenerate();
        doc.groups[g]->members.push_back(static_cast<std::uint16_t>(doc.objects.size()));
        doc.objects.push_back(std::move(box));
    }
    for (std::size_t g = 1; g <= kGroups; ++g) doc.groups[g]->changed = 1;
    doc.UpdateRobot();
}

std::string ModelPath() {
    return (std::filesystem::temp_directory_path() / ("armivo-group-tree-" + std::to_string(::getpid()) + ".kov"))
        .string();
}

void BM_OpenModelOf60000Groups(benchmark::State& state) {
    const std::string path = ModelPath();
    {
        CKovDoc source;
        BuildGroupTree(source);
        if (!source.OnSaveDocument(path)) {
            state.SkipWithError("the model could not be saved");
            return;
        }
    }
    CKovDoc doc;
    for (auto _ : state) {
        if (!doc.OnOpenDocument(path)) {
            state.SkipWithError("the model did not open");
            break;
        }
        benchmark::DoNotOptimize(doc.groups.data());
    }
    state.counters["groups"] = static_cast<double>(doc.groups.size() - 1);
    std::filesystem::remove(path);
}
BENCHMARK(BM_OpenModelOf60000Groups)->Unit(benchmark::kMillisecond);

void BM_UpdateModelOf60000Groups(benchmark::State& state) {
    CKovDoc doc;
    BuildGroupTree(doc);
    for (auto _ : state) {
        doc.groups[1]->changed = 1;
        doc.UpdateRobot();
        benchmark::DoNotOptimize(doc.groups[1]->worldTransform.m[0][3]);
    }
    state.counters["groups"] = static_cast<double>(doc.groups.size() - 1);
}
BENCHMARK(BM_UpdateModelOf60000Groups)->Unit(benchmark::kMillisecond);

}  // namespace
