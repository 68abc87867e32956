/*
 * Checks how a sampled trajectory becomes a drawing: LoadGraphData turns it into sample times and
 * rows of values, and DrawGraph turns those into lines, curves and texts in device pixels. The
 * tests of loading compare the rows with the trajectory's own evaluation, while most tests of
 * drawing fill the times and rows by hand so that pixels can be worked out on paper. DrawGraph
 * also leaves its bounds, scale and origin in the plot, and MapPoint and TryMapPoint rely on them,
 * so they are called after it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "motion_tools/GraphPlot.h"
#include "robot/Trajectory.h"

namespace {

// Limits that give smooth blends, so velocities and accelerations are non-trivial.
class TwoJointLimits : public TrajectoryLimits {
public:
    // Has to equal the number of values in the via points the fixture adds.
    int JointCount() const override { return 2; }
    float VelocityLimit(int) const override { return 50.0f; }
    float AccelerationLimit(int) const override { return 40.0f; }
};

std::unique_ptr<FloatArray> Joints(std::vector<float> values) {
    // The caller gets ownership: via points take the pointer as it is, while Fill releases it into
    // a plot.
    auto a = std::make_unique<FloatArray>();
    for (int i = 0; i < int(values.size()); ++i) a->SetAtGrow(i, values[std::size_t(i)]);
    return a;
}

struct GraphTrajectory : ::testing::Test {
    // Declared before the trajectory, which is given its address, so that it is destroyed after
    // it.
    TwoJointLimits limits;
    Trajectory trajectory;
    void SetUp() override {
        trajectory.SetRobot(&limits);
        trajectory.AddViaPoint(Joints({0.0f, 10.0f}), 0.0f);
        trajectory.AddViaPoint(Joints({20.0f, -5.0f}), 1.0f);
        trajectory.AddViaPoint(Joints({5.0f, 15.0f}), 1.5f);
        // Timing comes after the last via point and before sampling, since the sample times depend
        // on it.
        trajectory.TimeIfNeeded();
        trajectory.Sample(8, 0.0f);
    }
};

// Fills the plot with rows of given values at the given times.
void Fill(GraphPlot& plot, const std::vector<float>& times, const std::vector<std::vector<float>>& rows) {
    // The plot's rows are raw pointers to arrays it owns, so old ones are deleted before new ones
    // go in; release below hands each new array over.
    DeleteAll(plot.rows);
    plot.times.SetSize(0);
    for (int i = 0; i < int(times.size()); ++i) {
        plot.times.SetAtGrow(i, times[std::size_t(i)]);
        plot.rows.SetAtGrow(i, Joints(rows[std::size_t(i)]).release());
    }
}

std::vector<std::string> TextsOf(const GraphDrawing& d) {
    std::vector<std::string> texts;
    for (const GraphText& t : d.texts) texts.push_back(t.text);
    return texts;
}

}  // namespace

TEST_F(GraphTrajectory, RowsHoldTheSampledQuantityOfEveryJointAtEachSampleTime) {
    ASSERT_GT(trajectory.SampleTimes().GetSize(), 2);
    for (int quantity = 0; quantity < 3; ++quantity) {
        GraphPlot plot;
        plot.quantity = quantity;
        // All flags are switched off first so that the check at the end proves loading switches
        // them on again.
        plot.visible.fill(0);
        plot.LoadGraphData(trajectory);
        ASSERT_EQ(plot.times.GetSize(), trajectory.SampleTimes().GetSize());
        ASSERT_EQ(plot.rows.GetSize(), plot.times.GetSize());
        for (int i = 0; i < plot.times.GetSize(); ++i) {
            FloatArray p, v, a;
            trajectory.Evaluate(plot.times[i], &p, &v, &a);
            // Quantities 0, 1 and 2 are position, velocity and acceleration, with one column per
            // joint.
            const FloatArray& expected = quantity == 0 ? p : quantity == 1 ? v : a;
            const FloatArray& row = *plot.rows.GetAt(i);
            ASSERT_EQ(row.GetSize(), 2) << "sample " << i;
            for (int j = 0; j < 2; ++j)
                EXPECT_NEAR(row[j], expected[j], 1e-4f) << "quantity " << quantity << " sample " << i << " joint " << j;
        }
        for (int s = 0; s < GraphPlot::kFlaggedSeries; ++s) EXPECT_TRUE(plot.IsSeriesVisible(s));
    }
}

TEST_F(GraphTrajectory, OneJointQuantityIsClampedToTheLastJoint) {
    struct Case {
        int quantity;
        int joint;
        int shown;
        std::string title;
    };
    // From 3 on, the quantity selects a single joint, as 3 plus its index. Quantity 8 means index
    // 5, which this two-joint trajectory lacks, so loading falls back to index 1 and writes 4 back
    // into the plot.
    const Case cases[] = {{3, 0, 3, "Joint 1"}, {4, 1, 4, "Joint 2"}, {8, 1, 4, "Joint 2"}};
    for (const Case& c : cases) {
        GraphPlot plot;
        plot.quantity = c.quantity;
        plot.LoadGraphData(trajectory);
        EXPECT_EQ(plot.quantity, c.shown);
        EXPECT_EQ(plot.Title(), c.title);
        for (int i = 0; i < plot.times.GetSize(); ++i) {
            FloatArray p, v, a;
            trajectory.Evaluate(plot.times[i], &p, &v, &a);
            const FloatArray& row = *plot.rows.GetAt(i);
            // In this mode the columns are no longer joints but the position, velocity and
            // acceleration of the one joint.
            ASSERT_EQ(row.GetSize(), 3);
            EXPECT_NEAR(row[0], p[c.joint], 1e-4f);
            EXPECT_NEAR(row[1], v[c.joint], 1e-4f);
            EXPECT_NEAR(row[2], a[c.joint], 1e-4f);
        }
    }
}

TEST(GraphPlot, TitlesOfTheQuantities) {
    // No data is loaded here, so nothing limits the joint and 8 keeps its title of Joint 6.
    const std::pair<int, std::string> cases[] = {
        {0, "Joint Positions"}, {1, "Joint Velocities"}, {2, "Joint Accelerations"}, {3, "Joint 1"}, {8, "Joint 6"}};
    for (const auto& [q, title] : cases) {
        GraphPlot plot;
        plot.quantity = q;
        EXPECT_EQ(plot.Title(), title);
    }
}

TEST(GraphPlot, ScalingTicksAndTextsOfAKnownPlot) {
    GraphPlot plot;
    Fill(plot, {0.0f, 1.0f, 2.0f}, {{-1.0f, 0.5f}, {2.0f, 0.0f}, {1.0f, 1.5f}});
    // 400 × 300 device, "0" is 8 × 16: gutters 72 and 48.
    const GraphDrawing d = plot.DrawGraph(400, 300, 8, 16);

    EXPECT_FLOAT_EQ(plot.minimum.x, 0.0f);
    EXPECT_FLOAT_EQ(plot.maximum.x, 2.0f);
    EXPECT_FLOAT_EQ(plot.minimum.y, -1.0f);
    EXPECT_FLOAT_EQ(plot.maximum.y, 2.0f);
    // The 60 is a margin of 30 on both sides, and the gutter for labels comes off as well: 400 -
    // 60 - 72 = 268 pixels for the times.
    EXPECT_FLOAT_EQ(plot.plotSize.x, 400.0f - 60.0f - 72.0f);
    EXPECT_FLOAT_EQ(plot.plotSize.y, 300.0f - 60.0f - 48.0f);
    EXPECT_FLOAT_EQ(plot.scale.x, 268.0f / 2.0f);
    EXPECT_FLOAT_EQ(plot.scale.y, 192.0f / 3.0f);
    EXPECT_FLOAT_EQ(plot.origin.x, 102.0f);
    // Device Y grows downwards, so the origin is the bottom left corner of the plot: 300 - 30 - 48
    // = 222.
    EXPECT_FLOAT_EQ(plot.origin.y, 222.0f);

    const struct {
        float t, v;
        GraphPoint p;
    } mapped[] = {{0.0f, -1.0f, {102, 222}}, {2.0f, 2.0f, {370, 30}}, {1.0f, 0.0f, {236, 158}}, {0.5f, 1.0f, {169, 94}}};
    for (const auto& m : mapped) EXPECT_EQ(plot.MapPoint(m.t, m.v), m.p) << m.t << ", " << m.v;

    // Ten ticks span nine intervals, so values advance by 3 / 9 and times by 2 / 9. Positive
    // numbers carry a space where the minus sign would be. The order matters to the index checks
    // below: title at 0, values from 1, times from 11, legend from 21.
    const std::vector<std::string> expected = {
        "Joint Positions",
        "-1.000", "-0.667", "-0.333", " 0.000", " 0.333", " 0.667", " 1.000", " 1.333", " 1.667", " 2.000",
        " 0.000", " 0.222", " 0.444", " 0.667", " 0.889", " 1.111", " 1.333", " 1.556", " 1.778", " 2.000",
        "1", "2"};
    EXPECT_EQ(TextsOf(d), expected);

    // Title, first value tick label, first time tick label, legend.
    EXPECT_EQ(d.texts[0].at, (GraphPoint{200, 15}));
    EXPECT_EQ(d.texts[1].at, (GraphPoint{102 - 16, 222 - 16}));
    EXPECT_EQ(d.texts[1].align, GraphTextAlign::RightTop);
    EXPECT_EQ(d.texts[11].at, (GraphPoint{102, 222 + 16}));
    EXPECT_EQ(d.texts[11].align, GraphTextAlign::CentreTop);
    EXPECT_EQ(d.texts[21].at, (GraphPoint{134, 222 + 32}));
    // Legend entries are a twelfth of the plot width apart, and the position is cut to whole
    // pixels: 134 + 22.33 gives 156.
    EXPECT_EQ(d.texts[22].at.x, int(134.0f + 268.0f / 12.0f));
    EXPECT_EQ(d.texts[21].colour, GraphPlot::SeriesColour(0));
    EXPECT_EQ(d.texts[22].colour, GraphPlot::SeriesColour(1));

    // Axes, the zero line, then 10 + 10 ticks, all black and 3 wide.
    ASSERT_EQ(d.lines.size(), 23u);
    EXPECT_EQ(d.lines[0].from, (GraphPoint{102, 222}));
    EXPECT_EQ(d.lines[0].to, (GraphPoint{102, 30}));
    EXPECT_EQ(d.lines[1].to, (GraphPoint{370, 222}));
    EXPECT_EQ(d.lines[2].from, (GraphPoint{102, 158}));
    EXPECT_EQ(d.lines[2].to, (GraphPoint{370, 158}));
    EXPECT_EQ(d.lines[3].to, (GraphPoint{94, 222}));
    EXPECT_EQ(d.lines[13].to, (GraphPoint{102, 230}));
    for (const GraphLine& l : d.lines) {
        EXPECT_EQ(l.width, 3);
        EXPECT_EQ(l.colour, GraphPlot::kAxisColour);
    }

    ASSERT_EQ(d.curves.size(), 2u);
    // With 64 pixels per unit above -1, the values -1, 2 and 1 come to 222, 30 and 94.
    EXPECT_EQ(d.curves[0].points, (std::vector<GraphPoint>{{102, 222}, {236, 30}, {370, 94}}));
    EXPECT_EQ(d.curves[1].points, (std::vector<GraphPoint>{{102, 126}, {236, 158}, {370, 62}}));
}

TEST(GraphPlot, ZeroLineOnlyWhenTheValuesSpanZero) {
    const struct {
        float low, high;
        bool zeroLine;
    } cases[] = {{-1.0f, 2.0f, true}, {1.0f, 2.0f, false}, {-2.0f, -1.0f, false}, {0.0f, 2.0f, false}};
    // A lowest value of exactly 0 gets no extra line, because the time axis already lies there.
    // The counts are two axes and twenty ticks, plus one when zero is strictly inside the range.
    for (const auto& c : cases) {
        GraphPlot plot;
        Fill(plot, {0.0f, 1.0f}, {{c.low}, {c.high}});
        const GraphDrawing d = plot.DrawGraph(400, 300, 8, 16);
        EXPECT_EQ(d.lines.size(), c.zeroLine ? 23u : 22u) << c.low << " .. " << c.high;
    }
}

TEST(GraphPlot, ConstantValuesLieOnTheTimeAxis) {
    GraphPlot plot;
    Fill(plot, {0.0f, 0.5f, 1.0f}, {{3.0f, 3.0f}, {3.0f, 3.0f}, {3.0f, 3.0f}});
    const GraphDrawing d = plot.DrawGraph(400, 300, 8, 16);
    // A range of zero would make the scale a division by zero, so a tiny range replaces it. The
    // values still sit at distance 0 from the minimum and map to the bottom line, however large
    // the scale.
    EXPECT_FLOAT_EQ(plot.range.y, 0.00001f);
    EXPECT_FLOAT_EQ(plot.scale.y, 192.0f / 0.00001f);
    for (const GraphCurve& c : d.curves)
        for (const GraphPoint& p : c.points) EXPECT_EQ(p.y, 222);
}

TEST(GraphPlot, ValuesThatAreNotFiniteOrFarOffAreSkippedNotCast) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    GraphPlot plot;
    // Converting a float that an int can't hold is undefined behaviour, so such points have to be
    // dropped before the cast. The rows mix infinity, NaN, a huge finite value and a NaN time.
    Fill(plot, {0.0f, 0.5f, 1.0f, nan}, {{1.0f, inf}, {nan, 2.0f}, {3.0f, 3.0e38f}, {1.0f, 1.0f}});
    const GraphDrawing d = plot.DrawGraph(400, 300, 8, 16);
    EXPECT_FLOAT_EQ(plot.minimum.y, 1.0f);
    // The huge value is finite and therefore counts in the bounds, unlike infinity.
    EXPECT_FLOAT_EQ(plot.maximum.y, 3.0e38f);
    ASSERT_EQ(d.curves.size(), 2u);
    EXPECT_EQ(d.curves[0].points.size(), 2u);  // the NaN value and the NaN time drop out
    // 3e38 spans the plot; the values beside it lie where an int holds them.
    for (const GraphCurve& c : d.curves)
        for (const GraphPoint& p : c.points) EXPECT_LT(std::abs(p.y), 100000);
    // The odd starting value shows that a failed mapping leaves its output untouched.
    GraphPoint out{7, 7};
    EXPECT_FALSE(plot.TryMapPoint(0.0f, inf, out));
    EXPECT_EQ(out, (GraphPoint{7, 7}));
}

TEST(GraphPlot, HiddenSeriesShiftTheColoursOfTheLaterOnes) {
    GraphPlot plot;
    Fill(plot, {0.0f, 1.0f}, {{1, 2, 3, 4, 5, 6, 7, 8}, {2, 3, 4, 5, 6, 7, 8, 9}});
    // Flags exist for the first six series; the seventh and eighth have none and are drawn
    // regardless.
    plot.visible = {0, 1, 1, 0, 1, 1};
    const GraphDrawing d = plot.DrawGraph(640, 480, 8, 16);
    const std::vector<int> shownSeries = {1, 2, 4, 5, 6, 7};
    ASSERT_EQ(d.curves.size(), shownSeries.size());
    std::vector<std::string> legend;
    for (std::size_t k = 0; k < shownSeries.size(); ++k) {
        EXPECT_EQ(d.curves[k].series, shownSeries[k]);
        // Colours follow the place among the shown series, whereas the label keeps the series' own
        // number. Series index 4 is third in line, so it takes colour 2 but is labelled 5.
        EXPECT_EQ(d.curves[k].colour, GraphPlot::SeriesColour(int(k)));
        // Legend texts come last in the drawing, so they are addressed from the end.
        const GraphText& label = d.texts[d.texts.size() - shownSeries.size() + k];
        EXPECT_EQ(label.text, std::to_string(shownSeries[k] + 1));
        EXPECT_EQ(label.colour, GraphPlot::SeriesColour(int(k)));
    }
    EXPECT_EQ(d.curves[0].colour, 0x0000FFu);  // red
    // Hidden series do not count in the value bounds.
    EXPECT_FLOAT_EQ(plot.minimum.y, 2.0f);
    EXPECT_FLOAT_EQ(plot.maximum.y, 9.0f);
}

TEST(GraphPlot, SeriesColoursTable) {
    const GraphColour expected[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x800080, 0x00FFFF, 0xFF00FF,
                                    0xFFFF00, 0x000000, 0x808080, 0x008080, 0x00FFFF, 0x808000};
    for (int k = 0; k < GraphPlot::kColourCount; ++k) {
        EXPECT_EQ(GraphPlot::SeriesColour(k), expected[k]) << k;
        // One full turn past the table gives the same colour again, so more series than colours is
        // allowed.
        EXPECT_EQ(GraphPlot::SeriesColour(k + GraphPlot::kColourCount), expected[k]) << k;
    }
}

TEST(GraphPlot, FewerThanTwoSamplesDrawNothing) {
    Trajectory empty;
    // No via points and no robot limits were given, so sampling has to cope with a trajectory that
    // has nothing in it.
    empty.Sample(8, 0.0f);
    GraphPlot fromEmpty;
    fromEmpty.LoadGraphData(empty);
    EXPECT_EQ(fromEmpty.times.GetSize(), 0);
    EXPECT_TRUE(fromEmpty.DrawGraph(400, 300, 8, 16).IsEmpty());

    GraphPlot single;
    // A single sample spans no time, so there is no curve to draw and no time scale to derive.
    Fill(single, {0.0f}, {{1.0f, 2.0f}});
    EXPECT_TRUE(single.DrawGraph(400, 300, 8, 16).IsEmpty());

    GraphPlot quantityOnEmpty;
    // Asks for a single joint when there is none to fall back to; loading must still end in an
    // empty plot.
    quantityOnEmpty.quantity = 5;
    quantityOnEmpty.LoadGraphData(empty);
    EXPECT_TRUE(quantityOnEmpty.DrawGraph(400, 300, 8, 16).IsEmpty());
}
