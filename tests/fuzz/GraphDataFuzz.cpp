// Feeds arbitrary data to the joint-motion graph: the bytes give a joint
// count, via points of joint values and times, limits, a sample count, the
// graph's quantity, ticks and margins, and the device the plot is laid out
// on, each a finite number within what a window or the robot could give. The trajectory is timed and sampled as the robot does it, the graph
// takes its rows, bounds and drawing from it, and every drawn point must
// have been mapped from the data (the sanitizers catch overflows on the way).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "foundation/FloatArray.h"
#include "motion_tools/GraphPlot.h"
#include "robot/Trajectory.h"

namespace {

using fuzz::Require;

// Reads the input front to back; past its end every value is 0.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    float Float() {
        std::uint8_t b[4] = {Byte(), Byte(), Byte(), Byte()};
        float f;
        std::memcpy(&f, b, 4);
        return f;
    }
    // A finite value within [lo, hi]: what the windows and the robot hand
    // the graph is never other.
    float Within(float lo, float hi) {
        const float f = Float();
        return std::isfinite(f) ? std::fmin(std::fmax(f, lo), hi) : lo;
    }
    int IntWithin(int lo, int hi) { return static_cast<int>(Within(float(lo), float(hi))); }
    bool Done() const { return at_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

class Limits : public TrajectoryLimits {
public:
    int joints = 1;
    float velocity = 90.0f;
    float acceleration = 40.0f;
    int JointCount() const override { return joints; }
    float VelocityLimit(int) const override { return velocity; }
    float AccelerationLimit(int) const override { return acceleration; }
};

std::string Bytes(const std::vector<float>& floats, const std::vector<std::uint8_t>& head) {
    std::string out(head.begin(), head.end());
    for (float f : floats) out.append(reinterpret_cast<const char*>(&f), 4);
    return out;
}

void WriteSeeds(const std::string& dir) {
    // joints, via count, quantity, samples; limits; ticks and margins; device; then via points.
    const std::vector<std::uint8_t> head2 = {2, 3, 0, 8};
    fuzz::WriteSeed(dir, "two-joints", Bytes({90, 40, 10, 10, 30, 30, 640, 480, 8, 16, 0, 10, 0, 20, -5, 1, 5, 15, 1.5f},
                                             head2));
    const std::vector<std::uint8_t> head6 = {6, 4, 5, 0};
    fuzz::WriteSeed(dir, "six-joints", Bytes({45, 20, 4, 25, 10, 50, 1024, 300, 7, 12, 0, 0, 0, 0, 0, 0, 0, 10, 20, 30,
                                              40, 50, 60, 2, -10, 0, 10, -20, 30, 5, 3, 1, 1, 1, 1, 1, 1, 4},
                                             head6));
}

}  // namespace

ARMIVO_FUZZ_INITIALIZE(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Host().Reset();
    Input in(data, size);
    Limits limits;
    limits.joints = 1 + in.Byte() % 12;
    const int vias = in.Byte() % 16;
    GraphPlot plot;
    plot.quantity = in.Byte() % 16;
    const int samples = in.Byte();
    limits.velocity = in.Within(1e-3f, 1e6f);
    limits.acceleration = in.Within(1e-3f, 1e6f);
    plot.xTicks = in.IntWithin(-100, 1000);
    plot.yTicks = in.IntWithin(-100, 1000);
    plot.margin = Vector2D(in.Within(0, 500), in.Within(0, 500));
    const int width = in.IntWithin(-10, 10000);
    const int height = in.IntWithin(-10, 10000);
    const int cw = in.IntWithin(0, 100);
    const int ch = in.IntWithin(0, 100);

    Trajectory trajectory;
    trajectory.SetRobot(&limits);
    for (int v = 0; v < vias && !in.Done(); ++v) {
        auto joints = std::make_unique<FloatArray>();
        for (int j = 0; j < limits.joints; ++j) joints->SetAtGrow(j, in.Within(-1e6f, 1e6f));
        trajectory.AddViaPoint(std::move(joints), in.Within(0, 1e4f));
    }
    trajectory.TimeIfNeeded();
    trajectory.Sample(samples, 0.0f);
    plot.LoadGraphData(trajectory);
    Require(plot.rows.GetSize() == plot.times.GetSize());
    plot.ComputeBounds();
    const GraphDrawing drawing = plot.DrawGraph(width, height, cw, ch);
    for (const GraphCurve& curve : drawing.curves) Require(curve.points.size() <= std::size_t(plot.times.GetSize()));
    return 0;
}
