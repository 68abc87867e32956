// The model file and the update pipeline: saving and loading a model of
// 100,000 facets (one hundred 998-sided cylinders; loading rebuilds every
// mesh), loading ten full user meshes and a model of 1,000 catalogue shapes
// (each load first frees the model loaded before), and the group-tree resolution and full robot update of the sample
// robot cell in samples/.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/CKovDoc.h"
#include "foundation/FloatArray.h"
#include "platform/Archive.h"
#include "shapes/Custom.h"
#include "shapes/Cylinder.h"
#include "shapes/ShapeCatalogue.h"

namespace {

constexpr int kCylinders = 100;
constexpr std::uint16_t kSides = 998;  // 998 sides and two caps: 1000 facets each

void BuildFacetModel(CKovDoc& doc) {
    doc.OnNewDocument();
    for (int i = 0; i < kCylinders; ++i) {
        auto can = std::make_unique<Cylinder>();
        can->facetCount = kSides;
        can->position = Vector(static_cast<float>(i % 10) * 12.0f, static_cast<float>(i / 10) * 12.0f, 0.0f);
        can->Regenerate();
        doc.objects.push_back(std::move(can));
    }
    doc.UpdateRobot();
}

std::size_t FacetCount(const CKovDoc& doc) {
    std::size_t n = 0;
    for (const auto& object : doc.objects) n += object->facets.size();
    return n;
}

std::vector<std::uint8_t> Saved(CKovDoc& doc) {
    platform::Archive ar;
    doc.Serialize(ar);
    return ar.Bytes();
}

void BM_SaveModel(benchmark::State& state) {
    CKovDoc doc;
    BuildFacetModel(doc);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> saved = Saved(doc);
        bytes = saved.size();
        benchmark::DoNotOptimize(saved.data());
    }
    state.counters["facets"] = static_cast<double>(FacetCount(doc));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveModel)->Unit(benchmark::kMillisecond);

void BM_LoadModel(benchmark::State& state) {
    CKovDoc source;
    BuildFacetModel(source);
    const std::vector<std::uint8_t> bytes = Saved(source);
    CKovDoc doc;
    for (auto _ : state) {
        doc.DeleteContents();
        platform::Archive ar(bytes);
        doc.Serialize(ar);
        benchmark::DoNotOptimize(doc.objects.data());
    }
    state.counters["facets"] = static_cast<double>(FacetCount(doc));
}
BENCHMARK(BM_LoadModel)->Unit(benchmark::kMillisecond);

// Loads the saved bytes again and again into one document, freeing the
// previous load each time, as opening a model over another does.
void LoadRepeatedly(benchmark::State& state, CKovDoc& source) {
    const std::vector<std::uint8_t> bytes = Saved(source);
    CKovDoc doc;
    for (auto _ : state) {
        doc.DeleteContents();
        platform::Archive ar(bytes);
        doc.Serialize(ar);
        benchmark::DoNotOptimize(doc.objects.data());
    }
    state.counters["objects"] = static_cast<double>(doc.objects.size());
    state.counters["facets"] = static_cast<double>(FacetCount(doc));
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

// Ten user meshes, each as full as a mesh can be: 21,845 triangles with
// points of their own (65,535 points), in a wavy sheet.
void BM_LoadUserMeshes(benchmark::State& state) {
    CKovDoc source;
    source.OnNewDocument();
    constexpr int kMeshes = 10;
    constexpr int kTriangles = 21845;
    for (int k = 0; k < kMeshes; ++k) {
        auto mesh = std::make_unique<Custom>();
        std::vector<std::unique_ptr<Vector>> triangle(3);
        for (int t = 0; t < kTriangles; ++t) {
            const float u = static_cast<float>(t % 150), v = static_cast<float>(t / 150);
            const float flip = static_cast<float>(t & 1);
            triangle[0] = std::make_unique<Vector>(u, v, 0.1f * u);
            triangle[1] = std::make_unique<Vector>(u + 1.0f, v + flip, 0.1f * v);
            triangle[2] = std::make_unique<Vector>(u + 1.0f - flip, v + 1.0f, 0.1f * (u + v));
            mesh->AddPolygon(triangle);
        }
        mesh->position = Vector(static_cast<float>(k) * 200.0f, 0.0f, 0.0f);
        mesh->Regenerate();
        source.objects.push_back(std::move(mesh));
    }
    source.UpdateRobot();
    LoadRepeatedly(state, source);
}
BENCHMARK(BM_LoadUserMeshes)->Unit(benchmark::kMillisecond);

// 1,000 shapes with their default parameters, every parametric kind of the
// catalogue in turn (the user-defined kinds have no mesh of their own).
void BM_LoadShapeModel(benchmark::State& state) {
    CKovDoc source;
    source.OnNewDocument();
    std::vector<const ShapeCatalogueEntry*> kinds;
    for (const ShapeCatalogueEntry& row : ShapeCatalogue())
        if (std::string(row.subMenu) != "User Defined") kinds.push_back(&row);
    for (int i = 0; i < 1000; ++i) {
        std::unique_ptr<Blob> shape = kinds[static_cast<std::size_t>(i) % kinds.size()]->create();
        shape->position = Vector(static_cast<float>(i % 40) * 30.0f, static_cast<float>(i / 40) * 30.0f, 0.0f);
        shape->Regenerate();
        source.objects.push_back(std::move(shape));
    }
    source.UpdateRobot();
    LoadRepeatedly(state, source);
}
BENCHMARK(BM_LoadShapeModel)->Unit(benchmark::kMillisecond);

std::string SamplePath() {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "samples" / "robot-cell.kov").string();
}

bool OpenSample(benchmark::State& state, CKovDoc& doc) {
    if (!doc.OnOpenDocument(SamplePath())) {
        state.SkipWithError("the sample model samples/robot-cell.kov could not be opened");
        return false;
    }
    return true;
}

// The whole robot moves: its base group changes at every resolution.
void BM_ResolveGroupTable(benchmark::State& state) {
    CKovDoc doc;
    if (!OpenSample(state, doc)) return;
    Group& base = *doc.groups[doc.robot.baseGroup];
    for (auto _ : state) {
        base.changed = 1;
        doc.ResolveGroupTable();
    }
    state.counters["groups"] = static_cast<double>(doc.groups.size());
    state.counters["objects"] = static_cast<double>(doc.objects.size());
}
BENCHMARK(BM_ResolveGroupTable)->Unit(benchmark::kMicrosecond);

// Every joint moves at every update.
void BM_UpdateRobot(benchmark::State& state) {
    CKovDoc doc;
    if (!OpenSample(state, doc)) return;
    FloatArray joints[2];
    for (int i = 0; i < doc.robot.LinkCount(); ++i) {
        joints[0].SetAtGrow(i, 10.0f);
        joints[1].SetAtGrow(i, -20.0f);
    }
    int step = 0;
    for (auto _ : state) {
        doc.robot.SetJoints(joints[step++ & 1]);
        doc.UpdateRobot();
    }
    state.counters["links"] = static_cast<double>(doc.robot.LinkCount());
}
BENCHMARK(BM_UpdateRobot)->Unit(benchmark::kMicrosecond);

}  // namespace
