/*
 * Turns a trajectory's samples into a list of lines, texts and curves in pixel coordinates,
 * without painting anything itself. LoadGraphData copies the chosen quantity into one row per
 * sample, where each column is a series. DrawGraph then calls ComputeBounds for the visible data,
 * derives scale and origin from it, and sends the ticks and curve points through MapPoint.
 * MapPoint depends on that state, so its results hold only for the bounds and scale last set.
 */
#include "motion_tools/GraphPlot.h"

#include <algorithm>
#include <cmath>

#include "platform/NumberText.h"
#include "robot/Trajectory.h"

namespace {

// Red sits in the lowest byte and blue in the third, so 0x0000FF is red and 0xFF0000 is blue.
constexpr std::array<GraphColour, GraphPlot::kColourCount> kColours = {
    0x0000FF,  // (255, 0, 0)
    0x00FF00,  // (0, 255, 0)
    0xFF0000,  // (0, 0, 255)
    0x800080,  // (128, 0, 128)
    0x00FFFF,  // (255, 255, 0)
    0xFF00FF,  // (255, 0, 255)
    0xFFFF00,  // (0, 255, 255)
    0x000000,  // (0, 0, 0)
    0x808080,  // (128, 128, 128)
    0x008080,  // (128, 128, 0)
    0x00FFFF,  // (255, 255, 0)
    0x808000,  // (0, 128, 128)
};

constexpr float kSmallestRange = 0.00001f;

// A missing or short row reads as 0, so one joint's three values can be stored even when a sample
// lacks some of them.
float ValueOr0(const FloatArray* row, int i) { return row && i < row->GetSize() ? (*row)[i] : 0.0f; }

}  // namespace

GraphColour GraphPlot::SeriesColour(int k) {
    const int n = static_cast<int>(kColours.size());
    // The remainder of a negative k is negative in C++, so n is added and the remainder taken
    // again: with 12 colours, -1 gives 11 and 13 gives 1.
    return kColours[static_cast<std::size_t>(((k % n) + n) % n)];
}

bool GraphPlot::IsSeriesVisible(int series) const {
    if (series < 0) return false;
    // Series from kFlaggedSeries upwards have no flag and always show; testing that first also
    // keeps the index inside the array.
    return series >= kFlaggedSeries || visible[static_cast<std::size_t>(series)] != 0;
}

int GraphPlot::RowSize(int i) const {
    const FloatArray* row = rows.GetAt(i);
    return row ? row->GetSize() : 0;
}

void GraphPlot::LoadGraphData(const Trajectory& trajectory) {
    DeleteAll(rows);
    times.SetSize(0);
    const FloatArray& sampleTimes = trajectory.SampleTimes();
    const FloatArrayArray& positions = trajectory.SamplePositions();
    const FloatArrayArray& velocities = trajectory.SampleVelocities();
    const FloatArrayArray& accelerations = trajectory.SampleAccelerations();
    // The shortest of the four arrays sets the count, so one index is valid in all of them.
    const int count = std::min({sampleTimes.GetSize(), positions.GetSize(), velocities.GetSize(),
                                accelerations.GetSize()});
    // Sized once: growing by one sample at a time copies the arrays over and
    // over, which a long motion's 65535 samples turn into seconds.
    times.SetSize(count);
    rows.SetSize(count);
    for (int i = 0; i < count; ++i) {
        times.SetAtGrow(i, sampleTimes[i]);
        const FloatArray* p = positions.GetAt(i);
        const FloatArray* v = velocities.GetAt(i);
        const FloatArray* a = accelerations.GetAt(i);
        auto row = std::make_unique<FloatArray>();
        if (quantity >= 0 && quantity <= 2) {
            const FloatArray* source = quantity == 0 ? p : quantity == 1 ? v : a;
            if (source) Trajectory::CopyArray(*source, *row);
        } else if (quantity > 2) {
            const int joints = p ? p->GetSize() : 0;
            if (joints > 0) {
                int j = quantity - 3;
                // A joint number past the last one is pulled back, and quantity with it, so that
                // Title names the joint really shown. With six joints, quantity 12 gives j = 9,
                // which becomes 5; quantity becomes 8 and the title reads "Joint 6".
                if (j > joints - 1) {
                    j = joints - 1;
                    quantity = 3 + j;
                }
                // In single-joint mode the columns are no longer joints: series 0, 1 and 2 are
                // that joint's position, velocity and acceleration.
                row->SetAtGrow(0, ValueOr0(p, j));
                row->SetAtGrow(1, ValueOr0(v, j));
                row->SetAtGrow(2, ValueOr0(a, j));
            }
        }
        // The row passes to the array as a raw pointer, which is why a new load begins with
        // DeleteAll. A row is stored even when it is empty, to keep rows and times in step.
        rows.SetAtGrow(i, row.release());
    }
    // Loading shows all series again, whatever was hidden before.
    visible.fill(1);
}

void GraphPlot::ComputeBounds() {
    // The limits start inside out, so the first value compared replaces both.
    maximum = Vector2D(-1e9f, -1e9f);
    minimum = Vector2D(1e9f, 1e9f);
    const int count = std::min(times.GetSize(), rows.GetSize());
    for (int i = 0; i < count; ++i) {
        maximum.x = std::max(maximum.x, times[i]);
        minimum.x = std::min(minimum.x, times[i]);
        const FloatArray* row = rows.GetAt(i);
        for (int j = 0; j < RowSize(i); ++j) {
            // Hidden series do not count, so hiding a large one lets the others fill the height.
            if (!IsSeriesVisible(j)) continue;
            maximum.y = std::max(maximum.y, (*row)[j]);
            minimum.y = std::min(minimum.y, (*row)[j]);
        }
    }
    range = Vector2D(std::fabs(maximum.x - minimum.x), std::fabs(maximum.y - minimum.y));
}

// Pixel y grows downwards, so the value's distance from the minimum is subtracted from the origin.
// With origin (60, 200), scale (10, 20) and both minimums 0, the point (2, 3) maps to (80, 140).
// Distances are taken as absolute, so a value below the minimum would be mirrored above it.
GraphPoint GraphPlot::MapPoint(float t, float v) const {
    const double x = std::fabs(double(t) - double(minimum.x)) * double(scale.x) + double(origin.x);
    const double y = double(origin.y) - std::fabs(double(v) - double(minimum.y)) * double(scale.y);
    return GraphPoint{static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y))};
}

std::string GraphPlot::Title() const {
    switch (quantity) {
        case 0: return "Joint Positions";
        case 1: return "Joint Velocities";
        case 2: return "Joint Accelerations";
        default: return "Joint " + platform::Format("%d", quantity - 2);
    }
}

GraphDrawing GraphPlot::DrawGraph(int width, int height, int cw, int ch) {
    GraphDrawing drawing;
    const int count = std::min(times.GetSize(), rows.GetSize());
    if (count < 2) return drawing;

    ComputeBounds();
    const float leftGutter = float(9 * cw);
    const float bottomGutter = float(3 * ch);
    plotSize = Vector2D(float(width) - 2.0f * margin.x - leftGutter, float(height) - 2.0f * margin.y - bottomGutter);
    // A constant curve has no height and would make the scale divide by zero. With the floor it
    // gets a finite scale and lies along the bottom axis.
    range.x = std::max(range.x, kSmallestRange);
    range.y = std::max(range.y, kSmallestRange);
    scale = Vector2D(plotSize.x / range.x, plotSize.y / range.y);
    // The origin is the lower left corner of the plot area, where the smallest time and value
    // meet, not the place of value 0.
    origin = Vector2D(leftGutter + margin.x, float(height) - margin.y - bottomGutter);

    const int ox = int(origin.x);
    const int oy = int(origin.y);
    const int right = int(float(width) - margin.x);

    drawing.texts.push_back({{width / 2, int(margin.y / 2.0f)}, Title(), GraphTextAlign::LeftTop, kAxisColour});

    drawing.lines.push_back({{ox, oy}, {ox, int(margin.y)}, 3, kAxisColour});
    drawing.lines.push_back({{ox, oy}, {right, oy}, 3, kAxisColour});
    // The product is negative only when the values reach both sides of zero; otherwise the zero
    // line would lie outside the plot or on its edge.
    if (maximum.y * minimum.y < 0.0f) {
        const GraphPoint zero = MapPoint(minimum.x, 0.0f);
        drawing.lines.push_back({zero, {right, zero.y}, 3, kAxisColour});
    }

    // One tick would make the step divide by zero; it then stands at the minimum.
    const float yStep = yTicks > 1 ? range.y / float(yTicks - 1) : 0.0f;
    for (int k = 0; k < yTicks; ++k) {
        // With a minimum of -1, a range of 4 and five ticks the step is 1, giving labels from -1
        // to 3, so the first and last ticks stand at the two limits.
        const float value = minimum.y + float(k) * yStep;
        const GraphPoint at = MapPoint(minimum.x, value);
        drawing.lines.push_back({at, {at.x - cw, at.y}, 3, kAxisColour});
        drawing.texts.push_back(
            {{at.x - 2 * cw, at.y - ch}, platform::Format("%6.3f", double(value)), GraphTextAlign::RightTop, kAxisColour});
    }
    const float xStep = xTicks > 1 ? range.x / float(xTicks - 1) : 0.0f;
    for (int k = 0; k < xTicks; ++k) {
        const float time = minimum.x + float(k) * xStep;
        const GraphPoint at = MapPoint(time, minimum.y);
        drawing.lines.push_back({at, {at.x, at.y + cw}, 3, kAxisColour});
        drawing.texts.push_back(
            {{at.x, at.y + 2 * cw}, platform::Format("%6.3f", double(time)), GraphTextAlign::CentreTop, kAxisColour});
    }

    // The first sample decides how many series there are; extra columns in later rows are not
    // drawn.
    const int series = RowSize(0);
    float legendX = plotSize.x / 2.0f;
    const int legendY = int(origin.y + float(4 * cw));
    int shown = 0;
    for (int j = 0; j < series; ++j) {
        if (!IsSeriesVisible(j)) continue;
        drawing.texts.push_back(
            {{int(legendX), legendY}, platform::Format("%d", j + 1), GraphTextAlign::CentreTop, SeriesColour(shown)});
        // The legend starts at half the plot width and advances by a twelfth of it: for a width of
        // 600, at 300, 350, 400 and so on.
        legendX += plotSize.x / 2.0f / 6.0f;
        ++shown;
    }

    // Counting starts again so that each curve gets the colour of its legend number. Only visible
    // series are counted, so hiding one shifts the colours of those after it.
    shown = 0;
    for (int j = 0; j < series; ++j) {
        if (!IsSeriesVisible(j)) continue;
        GraphCurve curve;
        curve.series = j;
        curve.colour = SeriesColour(shown++);
        for (int i = 0; i < count; ++i) {
            // A sample without this column is left out of the curve, and its neighbours follow
            // each other directly.
            if (j < RowSize(i)) curve.points.push_back(MapPoint(times[i], (*rows.GetAt(i))[j]));
        }
        drawing.curves.push_back(std::move(curve));
    }
    return drawing;
}
