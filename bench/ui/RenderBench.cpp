// The full redraw of a model view against a minimal draw of the same
// triangles in the same context. The scene has about a million triangles in
// a thousand cylinders; the view draws it in advanced shading, reading the
// document afresh every frame and each object's corners from its buffer.
// The reference draws the triangles, gathered once beforehand into one
// static vertex buffer, in one call with one material.
// Run under a display, e.g. xvfb-run -a -s "-screen 0 1280x1024x24" armivo_ui_bench.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QElapsedTimer>
#include <clocale>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/CKovDoc.h"
#include "platform/RecordingHost.h"
#include "shapes/Cylinder.h"
#include "view/SceneDrawList.h"
#include "view/ui/CKovView.h"

namespace {

constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr int kSides = 250;  // 4 × 250 − 4 = 996 triangles a cylinder

struct Scene {
    platform::RecordingHost host;
    std::unique_ptr<platform::ScopedHost> scopedHost;
    std::unique_ptr<CKovDoc> doc;
    std::unique_ptr<CKovView> view;
    SceneDrawList reference;  // the same triangles, gathered once

    Scene() {
        scopedHost = std::make_unique<platform::ScopedHost>(host);
        doc = std::make_unique<CKovDoc>();
        doc->OnNewDocument();
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                auto cylinder = std::make_unique<Cylinder>();
                cylinder->diameter = 8;
                cylinder->length = 10 + (r * kColumns + c) % 7;
                cylinder->facetCount = kSides;
                cylinder->position = Vector(c * 10.0f, r * 10.0f, 0.0f);
                cylinder->material = static_cast<std::uint16_t>((r + c) % doc->materials.size());
                cylinder->Regenerate();
                doc->objects.push_back(std::move(cylinder));
            }
        doc->PlaceObjects();
        view = std::make_unique<CKovView>(doc.get());
        view->OnInitialUpdate();
        view->resize(800, 600);
        view->show();
        // Until the window is up and the view has its context.
        QElapsedTimer wait;
        wait.start();
        while (!view->isValid() && wait.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
        view->RenderAndPresent();  // fits the view to the model
        reference.Build(*doc, view->RenderMode, false);
    }
};

std::unique_ptr<Scene> theScene;

Scene& TheScene() {
    if (!theScene) theScene = std::make_unique<Scene>();
    return *theScene;
}


void BM_FullRedraw(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) scene.view->RenderAndPresent();
    state.counters["triangles"] = static_cast<double>(scene.reference.triangles.size() / 18);
}

void BM_ReferenceVertexBuffer(benchmark::State& state) {
    Scene& scene = TheScene();
    CKovView& view = *scene.view;
    view.makeCurrent();
    auto* gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(view.context());
    const ViewCamera::Frame frame = view.Camera().PrepareFrame(*scene.doc, view.width(), view.height(), nullptr);
    const SceneDrawList& list = scene.reference;
    const SceneDrawList::MaterialTerms& m = list.items.front().material;
    const SceneDrawList::LightTerms& light = list.lights[0];
    gl->glViewport(0, 0, view.width(), view.height());
    gl->glEnable(GL_DEPTH_TEST);
    gl->glEnable(GL_LIGHTING);
    gl->glShadeModel(GL_SMOOTH);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glLoadIdentity();
    gl->glEnable(GL_LIGHT0);
    gl->glLightfv(GL_LIGHT0, GL_AMBIENT, light.ambient);
    gl->glLightfv(GL_LIGHT0, GL_DIFFUSE, light.diffuse);
    gl->glLightfv(GL_LIGHT0, GL_SPECULAR, light.specular);
    gl->glLightfv(GL_LIGHT0, GL_POSITION, light.position);
    gl->glMatrixMode(GL_PROJECTION);
    gl->glLoadMatrixd(frame.projection.m);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glLoadMatrixd(frame.modelView.m);
    gl->glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, m.ambientDiffuse);
    gl->glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular);
    gl->glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.shininess);
    gl->glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m.emission);
    GLuint buffer = 0;
    gl->glGenBuffers(1, &buffer);
    gl->glBindBuffer(GL_ARRAY_BUFFER, buffer);
    gl->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.triangles.size() * sizeof(float)),
                     list.triangles.data(), GL_STATIC_DRAW);
    gl->glInterleavedArrays(GL_N3F_V3F, 0, nullptr);
    const GLsizei corners = static_cast<GLsizei>(list.triangles.size() / 6);
    for (auto _ : state) {
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl->glDrawArrays(GL_TRIANGLES, 0, corners);
        gl->glFinish();
    }
    gl->glDisableClientState(GL_VERTEX_ARRAY);
    gl->glDisableClientState(GL_NORMAL_ARRAY);
    gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl->glDeleteBuffers(1, &buffer);
    view.doneCurrent();
}

BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReferenceVertexBuffer)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The console report, plus the ratio of the two medians at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name == "median") medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatio() const {
        const auto full = medians_.find("BM_FullRedraw");
        const auto reference = medians_.find("BM_ReferenceVertexBuffer");
        if (full == medians_.end() || reference == medians_.end() || reference->second <= 0.0) return;
        std::printf("median full redraw %.2f ms, median reference %.2f ms, ratio %.3f\n", full->second,
                    reference->second, full->second / reference->second);
    }

private:
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // The repetitions of the two benchmarks take turns, so a change of the
    // machine's load during the run weighs on both medians alike (a flag
    // given on the command line still decides).
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    benchmark::Shutdown();
    // The view and its context go before the application.
    theScene.reset();
    return 0;
}
