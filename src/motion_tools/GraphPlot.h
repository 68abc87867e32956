// The joint-motion graph without a window: a copy of the trajectory's samples
// as rows of plotted values, their bounds and scaling, and the drawing of the
// plot (title, axes, ticks, legend, curves) as device-space primitives that a
// screen or printer view paints. Flags and colours are only read inside their
// tables: series past the sixth have no flag and are always shown.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/FloatArray.h"
#include "foundation/FloatArrayArray.h"
#include "foundation/Vector2D.h"

class Trajectory;

struct GraphPoint {
    int x = 0;
    int y = 0;
    bool operator==(const GraphPoint&) const = default;
};

// Colour with red, green and blue in the low, middle and high byte.
using GraphColour = std::uint32_t;

struct GraphLine {
    GraphPoint from;
    GraphPoint to;
    int width = 1;
    GraphColour colour = 0;
};

// Where a text's anchor point sits on the text's box.
enum class GraphTextAlign { LeftTop, RightTop, CentreTop };

struct GraphText {
    GraphPoint at;
    std::string text;
    GraphTextAlign align = GraphTextAlign::LeftTop;
    GraphColour colour = 0;
};

struct GraphCurve {
    int series = 0;  // 0-based index of the value in each row
    GraphColour colour = 0;
    std::vector<GraphPoint> points;
};

// Painted in this order: lines, texts, curves.
struct GraphDrawing {
    std::vector<GraphLine> lines;
    std::vector<GraphText> texts;
    std::vector<GraphCurve> curves;
    bool IsEmpty() const { return lines.empty() && texts.empty() && curves.empty(); }
};

class GraphPlot {
public:
    static constexpr int kFlaggedSeries = 6;
    static constexpr int kColourCount = 12;
    // The colour of the axes and ticks (entry 7 of the series colours).
    static constexpr GraphColour kAxisColour = 0x000000;

    GraphPlot() = default;
    GraphPlot(const GraphPlot&) = delete;
    GraphPlot& operator=(const GraphPlot&) = delete;

    // Series colour entry k (0-based); k wraps around the twelve entries.
    static GraphColour SeriesColour(int k);

    // Copies the trajectory's current samples into rows for the quantity:
    // 0, 1, 2 all joints' positions, velocities or accelerations; 3 + j the
    // position, velocity and acceleration of joint j + 1 (j clamped to the
    // last joint, and the quantity with it). Shows every series again.
    void LoadGraphData(const Trajectory& trajectory);
    // Time and value bounds of the visible series, and their range.
    void ComputeBounds();
    // Device point of (time, value) under the current origin and scale; a
    // point that is not a finite number or lies far off any device is (0, 0).
    GraphPoint MapPoint(float t, float v) const;
    // The same, false (out unchanged) for a point that has no device position.
    bool TryMapPoint(float t, float v, GraphPoint& out) const;
    // Lays the plot out on a device of width × height pixels whose text "0"
    // is cw × ch pixels, and returns what to paint; nothing for fewer than
    // two samples.
    GraphDrawing DrawGraph(int width, int height, int cw, int ch);

    // The title of the current quantity.
    std::string Title() const;
    // Whether the 0-based series is drawn (series past the flags always are).
    bool IsSeriesVisible(int series) const;

    FloatArrayArray rows;
    FloatArray times;
    Vector2D plotSize;
    std::int32_t xTicks = 10;
    std::int32_t yTicks = 10;
    Vector2D margin{30.0f, 30.0f};
    Vector2D origin;
    Vector2D scale;
    Vector2D maximum;
    Vector2D minimum;
    Vector2D range;
    std::array<std::uint8_t, kFlaggedSeries> visible{1, 1, 1, 1, 1, 1};
    std::int32_t quantity = 0;

private:
    // Values in the row of sample i (0 for a missing row).
    int RowSize(int i) const;
};
